#pragma once
// Queued actions run one at a time, highest priority first, each until its own completion test
// holds.
//
// Contract:
// - Actions are shared objects told apart by identity: AddAction appends without a duplicate test;
//   IsContainAction and RemoveAction look for that very object.
// - IeExecuteActions is the runner, a routine that never ends by itself (its host stops it). While
//   the list is empty, IsInvoking is false and the list is looked at once per frame. Otherwise
//   IsInvoking is true; the list is sorted by key = position * 0.00001 + Priority (single precision,
//   descending, stable), the first action's Action is called (when set), and the runner waits, testing
//   at once and then once per frame, until that action's FinishChecker holds (an empty checker counts
//   as finished) or the action has left the list. Then the action is removed and the next one is
//   picked without waiting a frame. Because the sort is redone before every pick, equal priorities do
//   not run in a fixed order: A, B, C, D of one priority run D, A, C, B.
// - A failing Action or FinishChecker ends the runner (see engine/Routine.h), leaving the action listed.
// - The control must outlive the routine started from IeExecuteActions (keep both on the same host).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/Routine.h"

namespace velmora {

class SequeneAction {
public:
    SequeneAction(engine::Action<> action, engine::Func<bool> finishChecker, std::int32_t priority)
        : Action(std::move(action)), FinishChecker(std::move(finishChecker)), Priority(priority) {}

    engine::Action<> Action;           // may be empty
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
