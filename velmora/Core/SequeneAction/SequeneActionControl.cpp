/*
 * Runs queued actions one after another from a coroutine. Callers change the shared list at any
 * time through AddAction, RemoveAction and ClearActions, while IeExecuteActions sorts it, starts
 * the front action and waits for it to finish or leave the list. The running action stays listed
 * until then, so IsContainAction holds for it too.
 */
#include "velmora/Core/SequeneAction/SequeneActionControl.h"

#include <algorithm>

namespace velmora {

void SequeneActionControl::AddAction(std::shared_ptr<SequeneAction> sequeneAction) {
    _priorityActions.push_back(std::move(sequeneAction));
}

bool SequeneActionControl::IsContainAction(const std::shared_ptr<SequeneAction>& sequeneAction) const {
    return std::find(_priorityActions.begin(), _priorityActions.end(), sequeneAction) !=
           _priorityActions.end();
}

// Erases only the first match, so an object added twice stays listed once and runs again.
void SequeneActionControl::RemoveAction(const std::shared_ptr<SequeneAction>& sequeneAction) {
    auto it = std::find(_priorityActions.begin(), _priorityActions.end(), sequeneAction);
    if (it != _priorityActions.end()) _priorityActions.erase(it);
}

void SequeneActionControl::SortActions() {
    // key = position * 0.00001 + Priority (single precision), descending and stable. The position
    // term grows along the list, so each sort reverses a run of equal priorities: A, B, C, D of one
    // priority run D, A, C, B.
    std::vector<std::pair<float, std::shared_ptr<SequeneAction>>> keyed;
    keyed.reserve(_priorityActions.size());
    for (std::size_t i = 0; i < _priorityActions.size(); ++i)
        keyed.emplace_back(
            static_cast<float>(i) * 0.00001f + static_cast<float>(_priorityActions[i]->Priority),
            _priorityActions[i]);
    // Stability matters once rounding makes keys equal: near priority 1000 neighbouring floats lie
    // about 0.00006 apart, so positions 0 and 1 share a key and keep their order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) _priorityActions[i] = std::move(keyed[i].second);
}

engine::Routine SequeneActionControl::IeExecuteActions() {
    for (;;) {
        _isInvoking = true;
        while (_priorityActions.empty()) {
            _isInvoking = false;
            co_await engine::NextFrame{};
            _isInvoking = true;
        }
        SortActions();
        // A copy of the pointer, not a reference into the list: the action may remove itself,
        // clear the list or add to it while it runs.
        std::shared_ptr<SequeneAction> current = _priorityActions.front();
        if (current->Action) current->Action();
        // The membership test lets RemoveAction or ClearActions release the wait even if the
        // checker would never hold.
        co_await engine::WaitUntil([this, &current] {
            return !current->FinishChecker || current->FinishChecker() || !IsContainAction(current);
        });
        // Does nothing if the action was already taken out during the wait.
        RemoveAction(current);
    }
}

}  // namespace velmora
