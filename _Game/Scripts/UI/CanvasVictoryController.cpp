#include "_Game/Scripts/UI/CanvasVictoryController.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "_Game/Scripts/UI/PanelCoins.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/scene/GameObject.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void CanvasVictoryController::OnEnable() {
    ++_opening;
    _claimed = false;
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowMrec("victory");
}

void CanvasVictoryController::OnDisable() {
    ++_opening;
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->HideMrec();
}

void CanvasVictoryController::OnSpawn() {
    velmora::Obj::DisableSingle<CanvasSettingController>(false);
}

engine::Action<> CanvasVictoryController::Claim(bool x5) {
    const engine::Handle<CanvasVictoryController> self(this);
    const std::uint32_t opening = _opening;
    return engine::Action<>([self, opening, x5] {
        CanvasVictoryController* panel = self.Get();
        if (!panel || panel->_opening != opening || panel->_claimed) return;
        panel->_claimed = true;
        if (x5) GrantPanelCoins(X5Coins, "x5");
        panel->OnClaim();
    });
}

void CanvasVictoryController::ButtonClaim() {
    if (AdsManager* ads = AdsManager::Ins.Get())
        ads->ShowInter("level_win", Claim(false));
    else
        Claim(false)();
}

void CanvasVictoryController::ButtonClaimX5() {
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowReward("victory_x5_reward", Claim(true));
}

void CanvasVictoryController::OnClaim() {
    UserManager* user = UserManager::Ins.Get();
    if (user && user->UserData().WeaponStorageData.IsAllWeaponUnlocked()) {
        if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ToHome();
        return;
    }
    if (auto* floating = velmora::Obj::GetSingle<CanvasFloatingController>(true))
        floating->PlayMoneyParticle();
    velmora::Obj::EnableSingle<CanvasBowProgressController>(true);
    velmora::Obj::Disable(&GetGameObject(), true);
}

}  // namespace game
