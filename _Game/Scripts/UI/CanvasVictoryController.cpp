/*
 * Each enabling begins an opening in which two buttons compete for one claim. Both get a
 * completion from Claim(), which checks the opening and the shared _claimed flag, grants the extra
 * coins for the larger claim and then runs OnClaim(). That last step leaves the panel, either
 * through the running level's ToHome() or by handing over to the bow-progress panel.
 */
#include "_Game/Scripts/UI/CanvasVictoryController.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "_Game/Scripts/UI/PanelCoins.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/scene/GameObject.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void CanvasVictoryController::OnEnable() {
    _opening.Start();
    _claimed = false;
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowMrec("victory");
}

void CanvasVictoryController::OnDisable() {
    // Counting on at closing makes pending completions stale at once: one made in the first
    // opening holds 1, finds 2 and does nothing.
    _opening.Start();
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->HideMrec();
}

void CanvasVictoryController::OnSpawn() {
    velmora::Obj::DisableSingle<CanvasSettingController>(false);
}

engine::Action<> CanvasVictoryController::Claim(bool x5) {
    return PanelOpening::Once(*this, &CanvasVictoryController::_opening,
                              [x5](CanvasVictoryController& panel) {
                                  // Once() stops only repeats of the same completion. This flag is
                                  // shared by the plain and the x5 one, so the second to arrive
                                  // stops here.
                                  if (panel._claimed) return;
                                  panel._claimed = true;
                                  if (x5) GrantPanelCoins(X5Coins, "x5");
                                  panel.OnClaim();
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
    PlayPanelCoinFlight();
    velmora::Obj::EnableSingle<CanvasBowProgressController>(true);
    velmora::Obj::Disable(&GetGameObject(), true);
}

}  // namespace game
