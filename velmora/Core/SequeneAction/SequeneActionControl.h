#pragma once
// Queued actions run one at a time, highest priority first, each until its own completion test
// holds. The runner is a routine that never ends by itself: its host stops it. The control must
// outlive the routine started from IeExecuteActions (keep both on the same host).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Routine.h"

namespace velmora {

class SequeneAction {
public:
    SequeneAction(engine::Action<> action, engine::Func<bool> finishChecker, std::int32_t priority)
        : Action(std::move(action)), FinishChecker(std::move(finishChecker)), Priority(priority) {}

    engine::Action<> Action;         // may be empty
    engine::Func<bool> FinishChecker;  // true once the action has finished; an empty one counts as finished
    std::int32_t Priority;
};

class SequeneActionControl {
public:
    SequeneActionControl() = default;

    void AddAction(std::shared_ptr<SequeneAction> sequeneAction);
    bool IsContainAction(const std::shared_ptr<SequeneAction>& sequeneAction) const;
    void RemoveAction(const std::shared_ptr<SequeneAction>& sequeneAction);
    void ClearActions() { _priorityActions.clear(); }
    bool IsInvoking() const { return _isInvoking; }

    engine::Routine IeExecuteActions();

private:
    void SortActions();

    std::vector<std::shared_ptr<SequeneAction>> _priorityActions;
    bool _isInvoking = false;
};

}  // namespace velmora
