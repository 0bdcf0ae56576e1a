/*
 * Matches a reward bundle's entries to the widget's child lines, switching lines on or off and
 * passing on the amounts. Spawning and Setup both end in UpdateUI, and only spawning rolls the
 * bundle first.
 */
#include "velmora/Core/UI/UIRewardItemController.h"

#include <algorithm>

#include "velmora/Core/Obj/Obj.h"

namespace velmora {

void UIRewardItemController::OnSpawn() {
    if (!_autoSetup) return;
    if (_rewardGroupCountSo) _rewardGroupCountSo->SetUp();
    UpdateUI();
}

void UIRewardItemController::Setup(std::shared_ptr<RewardGroupCountSO> rewardGroupCountSo) {
    _rewardGroupCountSo = std::move(rewardGroupCountSo);
    UpdateUI();
}

void UIRewardItemController::UpdateUI() {
    // Held here: a child's enabling may hand this widget another bundle.
    const std::shared_ptr<RewardGroupCountSO> bundle = _rewardGroupCountSo;
    if (!bundle) return;
    // The list is copied because enabling a child can run code that replaces the member during the
    // loop.
    const std::vector<engine::Handle<UIRewardItemChildController>> children = _rewardItemChildControllers;
    for (const auto& handle : children) {
        UIRewardItemChildController* child = handle.Get();
        if (!child) continue;
        const auto& entries = bundle->RewardCountGroups;
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& info) {
            return info.CountRewardSO == child->BelongTo();
        });
        if (entry == entries.end()) {
            Obj::Disable(&child->GetGameObject());
            continue;
        }
        // The count is read before the child is enabled, since its hooks could change the bundle's
        // entries and leave the iterator dangling.
        const std::int32_t count = entry->Count;
        Obj::Enable(&child->GetGameObject());
        // Enabling runs the child's hooks, which may tear it down.
        if (UIRewardItemChildController* live = handle.Get()) live->UpdateTxt(count);
    }
}

}  // namespace velmora
