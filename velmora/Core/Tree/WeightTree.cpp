/*
 * Picks one of several actions at random in proportion to their weights. AddWeight keeps two
 * parallel lists in step, Process draws a number up to Total, and ProcessDraw maps that number to
 * an action, so a known draw gives a repeatable result.
 */
#include "velmora/Core/Tree/WeightTree.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Random.h"

namespace velmora {

void WeightTree::AddWeight(float weight, engine::Action<> action) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(weight > std::numeric_limits<float>::denorm_min())) return;
    Weights.push_back(weight);
    Actions.push_back(std::move(action));
}

float WeightTree::Total() const {
    double total = 0;
    for (float weight : Weights) total += weight;
    return static_cast<float>(total);
}

void WeightTree::Process() {
    if (Weights.empty()) return;
    ProcessDraw(engine::Random::Range(0.0f, Total()));
}

void WeightTree::ProcessDraw(float draw) {
    // A list edited by hand may pair fewer actions than weights: only whole pairs take part.
    const std::size_t count = std::min(Weights.size(), Actions.size());
    if (count == 0) return;
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += Weights[i];
        if (draw <= sum) {
            Actions[i]();
            return;
        }
    }
    // Also reached when weights outnumber actions, since Total counts the unpaired ones: weights
    // 1, 1, 2 with two actions and a draw of 3 run the second.
    Actions[count - 1]();
}

}  // namespace velmora
