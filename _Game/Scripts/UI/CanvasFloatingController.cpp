/*
 * Links the coin effect to the release of the coins in flight, and the settings button to the ad
 * policy, with a direct path for each when the effect or the policy is absent.
 */
#include "_Game/Scripts/UI/CanvasFloatingController.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void CanvasFloatingController::Awake() {
    if (engine::UIParticleEffect* effect = _moneyParticle.Get())
        effect->OnFirstParticleArrived().Add(engine::Action<>(&UICoinController::ResetCurrency));
}

void CanvasFloatingController::PlayMoneyParticle() {
    if (engine::UIParticleEffect* effect = _moneyParticle.Get()) {
        // Returning here leaves the release to the arrival subscription made in Awake; falling
        // through would release the coins before they land.
        effect->Play();
        return;
    }
    UICoinController::ResetCurrency();
}

void CanvasFloatingController::ButtonSetting() {
    const auto open = engine::Action<>::Bind<&CanvasFloatingController::OpenSettings>(this);
    if (AdsManager* ads = AdsManager::Ins.Get()) {
        ads->TryShowInterWhenPlaying("button_setting", open);
        // The policy now owns the decision when to run the action; without this return the panel
        // would also open at once.
        return;
    }
    open();
}

void CanvasFloatingController::OpenSettings() {
    velmora::Obj::EnableSingle<CanvasSettingController>(true);
}

}  // namespace game
