#pragma once
// A reward widget: shows the amounts of a reward bundle, one child line per reward kind it can show.
//
// Contract:
// - Each time it is enabled it runs OnSpawn(); when disabled, OnDespawn(), which does nothing. Obj's
//   hooks (Obj::Enable with invokeMethod) call OnSpawn again after the enabling one.
// - OnSpawn(): only with auto set-up (the default): rolls the bundle when one is set (SetUp, so every
//   enabling or spawning shows a fresh roll), then UpdateUI().
// - Setup(bundle): sets the bundle and runs UpdateUI() without rolling.
// - UpdateUI(): nothing without a bundle. Otherwise, for each child in order: the first bundle entry
//   whose kind is the child's BelongTo() is looked up; when found, the child's object is activated
//   (Obj::Enable, no hooks) and UpdateTxt gets the entry's Count (0 included); when not, the child's
//   object is deactivated (Obj::Disable, no hooks). Children that no longer exist are skipped.
// - The bundle is a shared asset: the roll is written into it (see RewardGroupCountSO).
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "velmora/Core/Obj/IObj.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/Core/UI/UIRewardItemChildController.h"

namespace velmora {

class UIRewardItemController : public engine::Behaviour, public IObj {
public:
    const std::shared_ptr<RewardGroupCountSO>& RewardGroupCountSo() const { return _rewardGroupCountSo; }
    const std::vector<engine::Handle<UIRewardItemChildController>>& RewardItemChildControllers() const {
        return _rewardItemChildControllers;
    }

    void OnEnable() override { OnSpawn(); }
    void OnDisable() override { OnDespawn(); }

    void OnSpawn() override;
    void OnDespawn() override {}
    virtual void UpdateUI();

    void Setup(std::shared_ptr<RewardGroupCountSO> rewardGroupCountSo);

    // Authoring: set by the template that builds the object, before it is created.
    void SetRewardGroupCountSo(std::shared_ptr<RewardGroupCountSO> bundle) {
        _rewardGroupCountSo = std::move(bundle);
    }
    void SetRewardItemChildControllers(std::vector<engine::Handle<UIRewardItemChildController>> children) {
        _rewardItemChildControllers = std::move(children);
    }
    void SetAutoSetup(bool autoSetup) { _autoSetup = autoSetup; }

private:
    std::shared_ptr<RewardGroupCountSO> _rewardGroupCountSo;
    std::vector<engine::Handle<UIRewardItemChildController>> _rewardItemChildControllers;
    bool _autoSetup = true;
};

}  // namespace velmora
