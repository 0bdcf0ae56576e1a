#pragma once
// The victory panel, opened (hooks on) 1.5 s after a level is won. It offers two claims: a plain one
// behind the "level_win" interstitial and a five-fold one behind the "victory_x5_reward" rewarded ad.
//
// Rules:
// - When enabled: AdsManager::ShowMrec("victory"); when disabled: AdsManager::HideMrec(). Every
//   enabling is a new opening.
// - OnSpawn(): closes the settings panel (Obj::DisableSingle<CanvasSettingController>, hooks off).
//   OnDespawn(): nothing.
// - ButtonClaim(): AdsManager::ShowInter("level_win", ...); the claim (OnClaim) happens when the
//   interstitial closes or is refused. Without an ad policy it happens at once.
// - ButtonClaimX5(): AdsManager::ShowReward("victory_x5_reward", ...); when the reward is earned:
//   UICoinController::Add(X5Coins), the saved coins += X5Coins (source "x5", its change event
//   raised), then OnClaim(). A refused or failed rewarded ad does nothing.
// - One claim per opening: whichever completion of this opening comes first claims; any later one
//   (a double tap, a refused second request completing at once and then the first ad closing, a
//   reward arriving after the plain claim) does nothing, and so does a completion that arrives after
//   the opening it was asked in has ended (the panel closed, or closed and opened again).
// - OnClaim(): with every bow unlocked (WeaponStorageData::IsAllWeaponUnlocked) only
//   GamePlayManager::ToHome() (the next level; the coins in flight land at its start). Otherwise the
//   coin flight of the one CanvasFloatingController plays, the bow-progress panel opens (hooks on) and
//   this panel closes (hooks on).
// - Its buttons are ButtonControllers whose authored clicks call ButtonClaim and ButtonClaimX5, so
//   they obey the input gates.
// - ToHome() leaves the panel open: the next level's set-up closes it with every UILayer canvas, so
//   its canvas carries a UILayer.
#include <cstdint>

#include "_Game/Scripts/UI/PanelOpening.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "velmora/Core/Obj/IObj.h"

namespace game {

class CanvasVictoryController : public engine::Behaviour, public velmora::IObj {
public:
    static constexpr std::int32_t X5Coins = 400;

    void OnSpawn() override;
    void OnDespawn() override {}
    void ButtonClaim();
    void ButtonClaimX5();
    void OnClaim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A completion that claims once, and only during the opening it was asked in.
    engine::Action<> Claim(bool x5);

    PanelOpening _opening;
    bool _claimed = false;
};

}  // namespace game
