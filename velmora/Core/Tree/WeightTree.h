#pragma once
// A weighted random choice among actions.
//
// Contract:
// - Weights[i] belongs to Actions[i]. AddWeight appends a pair only when the weight is above the
//   smallest positive float (so 0, negatives and NaN are refused and both lists stay as they were).
// - Process() draws r uniformly in [0, total] with both ends included (engine::Random::Range), total
//   being the sum of Weights, and runs the action r falls on (ProcessDraw(r)). Nothing runs when the
//   tree is empty. Each action's chance is its weight's share of the total.
// - ProcessDraw(r) walks the entries in order, adding each weight to a running sum in single
//   precision, and runs the action of the first entry whose running sum is at least r: a draw on a
//   boundary goes to the earlier entry, r = 0 to the first. A draw beyond the last running sum goes
//   to the last entry: the total is summed in double precision and rounded once, so r = total may
//   lie a hair above the running sum. With weights 1 and 3: r = 1 runs the first action, 1.5 and 4
//   the second.
// - An action that throws reaches the caller.
#include <vector>

#include "engine/core/Delegate.h"

namespace velmora {

class WeightTree {
public:
    std::vector<float> Weights;
    std::vector<engine::Action<>> Actions;

    void AddWeight(float weight, engine::Action<> action);
    // The sum of Weights, accumulated in double precision and rounded to float once.
    float Total() const;
    void Process();
    void ProcessDraw(float draw);
};

}  // namespace velmora
