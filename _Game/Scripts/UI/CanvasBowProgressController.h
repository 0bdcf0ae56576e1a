#pragma once
// The bow-progress panel, opened (hooks on) by the victory claim while some bow is still locked: the
// progress towards the suggested bow, which the player takes for coins or for a rewarded ad, coins
// for another rewarded ad, or the way on.
//
// Rules:
// - When enabled: AdsManager::ShowMrec("bowprogress"); when disabled: AdsManager::HideMrec(). Every
//   enabling is a new opening. OnDespawn(): nothing.
// - OnSpawn(), in order: bow = WeaponManager::GetNextWeaponData() (drawn now when none is
//   suggested); "_first" and "_second" hidden; p = the record's CurrentPercent; p < 100: the fill
//   amount of "_fillImage" = (100 - p) / 100 and "_first" shown, else "_second" shown and fill 0;
//   every image of "_renderImgs" shows the bow's RenderSprite; "_percentText" = "{p}%"; the object
//   of "_buttonClose" hidden (no hooks) and shown again CloseButtonSeconds (3 s) of real time later
//   (ScheduleRealTime with this panel as host: a time scale of 0 does not hold it, and a panel closed
//   earlier never shows it; the next opening hides it again).
// - ButtonClaimByCoin(): when WeaponManager::TryBuySuggestBow() succeeds, GamePlayManager::ToHome();
//   otherwise (below 500 coins) nothing and the panel stays.
// - ButtonClaimByAds(): AdsManager::ShowReward("claim_bow", ...); when earned:
//   WeaponManager::UnlockSuggestWeapon() ("ad"), then GamePlayManager::ToHome().
// - ButtonNoThanks(): GamePlayManager::ToHome().
// - ButtonWatchAdsToReceiveCoin(): AdsManager::ShowReward("button_watch_ads_receive_coin_bow_progress",
//   ...); when earned: AdCoins through ShowRewardForPanelCoins. The
//   panel stays open.
// - Once per opening: the way on (the coin claim, the ad claim and no thanks together) happens at
//   most once. Each coin-ad request pays at most once (the panel stays open for another); a
//   completion of an opening that has ended (the panel closed, or closed and opened again) does
//   nothing. A refused or failed rewarded ad grants nothing.
// - The panel is closed at the next level's set-up, which disables every UILayer canvas: its canvas
//   carries a UILayer.
// - Authored: "_fillImage", "_renderImgs", "_first", "_second", "_percentText", "_buttonClose" (a
//   ButtonController).
#include <cstdint>
#include <vector>

#include "_Game/Scripts/UI/PanelOpening.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/Obj/IObj.h"
#include "velmora/Core/UI/ButtonController.h"

namespace game {

class CanvasBowProgressController : public engine::Behaviour, public velmora::IObj {
public:
    static constexpr float CloseButtonSeconds = 3.0f;
    static constexpr std::int32_t AdCoins = 500;

    void OnSpawn() override;
    void OnDespawn() override {}
    void ButtonClaimByCoin();
    void ButtonClaimByAds();
    void ButtonNoThanks();
    void ButtonWatchAdsToReceiveCoin();

    static void AuthoredFields(engine::FieldList<CanvasBowProgressController>& fields) {
        fields.Add("_fillImage", &CanvasBowProgressController::_fillImage)
            .Add("_renderImgs", &CanvasBowProgressController::_renderImgs)
            .Add("_first", &CanvasBowProgressController::_first)
            .Add("_second", &CanvasBowProgressController::_second)
            .Add("_percentText", &CanvasBowProgressController::_percentText)
            .Add("_buttonClose", &CanvasBowProgressController::_buttonClose);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The opening's way on, for whichever of them comes first: false once one has.
    bool TakeWayOn();
    void GoOn();
    void ShowCloseButton();

    engine::Handle<engine::Image> _fillImage;
    std::vector<engine::Handle<engine::Image>> _renderImgs;
    engine::Handle<engine::GameObject> _first;
    engine::Handle<engine::GameObject> _second;
    engine::Handle<engine::Text> _percentText;
    engine::Handle<ButtonController> _buttonClose;
    PanelOpening _opening;
    bool _wentOn = false;
};

}  // namespace game
