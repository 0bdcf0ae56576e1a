/*
 * Runs the panel that shows the progress towards the next bow and offers that bow for coins or a
 * rewarded ad. OnEnable resets the state of the opening and OnSpawn fills in the looks. Each route
 * home first passes TakeWayOn, so one opening leads home at most once.
 */
#include "_Game/Scripts/UI/CanvasBowProgressController.h"

#include <memory>

#include <string>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/PanelCoins.h"
#include "_Game/Scripts/User/UserManager.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

namespace {
void ToHome() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ToHome();
}
}  // namespace

void CanvasBowProgressController::OnEnable() {
    _opening.Start();
    _wentOn = false;
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowMrec("bowprogress");
}

void CanvasBowProgressController::OnDisable() {
    // Started anew on closing too, so a reward requested while the panel was open belongs to an
    // opening that has ended.
    _opening.Start();
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->HideMrec();
}

void CanvasBowProgressController::OnSpawn() {
    WeaponManager* weapons = WeaponManager::Ins.Get();
    UserManager* user = UserManager::Ins.Get();
    // This call can itself draw a new suggestion, so it is made once and its bow is used for every
    // picture.
    const std::shared_ptr<WeaponDataSO> bow = weapons ? weapons->GetNextWeaponData() : nullptr;
    engine::GameObject* first = _first.Get();
    engine::GameObject* second = _second.Get();
    velmora::Obj::SetActive(first, false, false);
    velmora::Obj::SetActive(second, false, false);
    const std::int32_t p = user ? user->UserData().WeaponStorageData.CurrentPercent : 0;
    engine::Image* fill = _fillImage.Get();
    // Values of 100 and above take the other branch, so the fill never goes negative.
    if (p < 100) {
        // The fill is the share still missing: 30 percent of progress gives 0.7.
        if (fill) fill->SetFillAmount(static_cast<float>(100 - p) / 100.0f);
        velmora::Obj::SetActive(first, true, false);
    } else {
        velmora::Obj::SetActive(second, true, false);
        if (fill) fill->SetFillAmount(0);
    }
    for (const auto& image : _renderImgs)
        if (engine::Image* render = image.Get()) render->SetSprite(bow ? bow->RenderSprite() : nullptr);
    if (engine::Text* text = _percentText.Get()) text->SetText(std::to_string(p) + "%");
    if (ButtonController* close = _buttonClose.Get()) {
        velmora::Obj::SetActive(&close->GetGameObject(), false, false);
        if (ScheduleManager* scheduler = ScheduleManager::Ins.Get())
            scheduler->ScheduleRealTime(
                this, CloseButtonSeconds,
                engine::Action<>::Bind<&CanvasBowProgressController::ShowCloseButton>(this));
    }
}

void CanvasBowProgressController::ShowCloseButton() {
    if (ButtonController* close = _buttonClose.Get())
        velmora::Obj::SetActive(&close->GetGameObject(), true, false);
}

// Takes the single exit of this opening: true for the first caller, false for later ones until
// OnEnable clears the flag.
bool CanvasBowProgressController::TakeWayOn() {
    if (_wentOn) return false;
    _wentOn = true;
    return true;
}

void CanvasBowProgressController::GoOn() {
    if (TakeWayOn()) ToHome();
}

void CanvasBowProgressController::ButtonClaimByCoin() {
    // Checked before buying, because a second press after leaving would pay another 500 coins for
    // the next suggestion. A refused purchase leaves the panel open with the exit untaken.
    if (_wentOn) return;
    WeaponManager* weapons = WeaponManager::Ins.Get();
    if (weapons && weapons->TryBuySuggestBow()) GoOn();
}

void CanvasBowProgressController::ButtonClaimByAds() {
    AdsManager* ads = AdsManager::Ins.Get();
    if (!ads || _wentOn) return;
    ads->ShowReward("claim_bow", PanelOpening::Once(*this, &CanvasBowProgressController::_opening,
                                                    [](CanvasBowProgressController& panel) {
                                                        // Another button may have led on since the ad was
                                                        // requested; the exit is taken before the unlock, so
                                                        // in that case no bow is given.
                                                        if (!panel.TakeWayOn()) return;
                                                        if (WeaponManager* weapons = WeaponManager::Ins.Get())
                                                            weapons->UnlockSuggestWeapon();
                                                        // Called directly, since the exit is already taken
                                                        // and GoOn would do nothing.
                                                        ToHome();
                                                    }));
}

void CanvasBowProgressController::ButtonNoThanks() {
    GoOn();
}

void CanvasBowProgressController::ButtonWatchAdsToReceiveCoin() {
    // Does not take the exit here, so the player can still buy, claim or leave afterwards.
    ShowRewardForPanelCoins(*this, &CanvasBowProgressController::_opening,
                            "button_watch_ads_receive_coin_bow_progress", AdCoins);
}

}  // namespace game
