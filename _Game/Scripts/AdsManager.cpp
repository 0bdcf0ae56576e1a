/*
 * Passes gameplay's ad requests on to the ads facade and answers at once those that come too
 * early. After Awake has wired the listeners, control enters from callers through the Show and
 * Hide methods, or from facade, config and pause events. The load events set a flag that the
 * banner routine reads, while the request count decides when the medium rectangle is shown or
 * hidden.
 */
#include "_Game/Scripts/AdsManager.h"

#include <exception>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/UI/CanvasFakeCollapseController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {

void AdsManager::SetInterCapping(std::int32_t second) {
    Ads::FullSceneAds::SetDefaultCapping(second);
}

void AdsManager::Awake() {
    Ins = this;
    Ads::CollapseBanner::ShowBanner(false, "default");
    SetInterCapping(StartInterCapping);
    StartRoutine(IeShowCollapseBanner());
    velmora::RemoteConfig::ReceiveConfigEvent().Add(
        engine::Action<const velmora::RemoteConfigData&>::Bind<&AdsManager::OnReceiveConfig>(this));
    Ads::Mrec::EventLoaded().Add(engine::Action<>::Bind<&AdsManager::OnMrecLoaded>(this));
    Ads::Mrec::EventLoadFail().Add(engine::Action<>::Bind<&AdsManager::OnMrecLoadFail>(this));
    Ads::AppOpen::Capping() = AppOpenCapping;
    velmora::App::EventAppPause.AddEvent(engine::Action<>::Bind<&AdsManager::OnAppPause>(this), 0);
}

engine::Routine AdsManager::IeShowCollapseBanner() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(FakeBannerSeconds);
        // A failed check goes back to the full wait: one that fails at 30 s is made again at 60 s,
        // not as soon as the condition clears.
        if (Ads::Mrec::IsShowing() || !_mrecLoaded ||
            velmora::Obj::GetSingle<CanvasFakeCollapseController>(false))
            continue;
        const engine::Handle<CanvasFakeCollapseController> panel =
            velmora::Obj::EnableSingle<CanvasFakeCollapseController>();
        if (!panel.Get()) continue;
        // The lambda keeps its own copy of the handle, because the test is repeated while the
        // routine is suspended.
        co_await engine::WaitWhile([panel] { return velmora::MonoExtension::IsValid(panel); });
    }
}

void AdsManager::ShowMrec(const std::string& placement) {
    // The old count is compared: requests for placements A and then B take it from 0 to 2, and
    // only A reaches the facade.
    if (_mrecRequestCount++ == 0) Ads::Mrec::ShowMrec(placement);
}

void AdsManager::HideMrec() {
    if (_mrecRequestCount <= 0) return;
    // The new count is compared: from 2, the first hide leaves 1 and changes nothing, the second
    // reaches 0 and hides.
    if (--_mrecRequestCount == 0) Ads::Mrec::HideMRec();
}

void AdsManager::ShowInter(const std::string& source, const engine::Action<>& onComplete) {
    const bool early = engine::Time::RealtimeSinceStartupAsDouble() < InterGraceSeconds;
    UserManager* user = UserManager::Ins.Get();
    // Without a UserManager this is false, so only the time test can hold the ad back.
    const bool beforeFirstLevel = user && user->UserData().LevelData.CurrentLevel < 0;
    if (early || beforeFirstLevel) {
        onComplete();
        return;
    }
    Ads::Inter::Show(source, onComplete, onComplete, -1);
}

void AdsManager::TryShowInterWhenPlaying(const std::string&, const engine::Action<>& onComplete) {
    GamePlayManager* level = GamePlayManager::Ins.Get();
    if (level && level->RuntimeLevelData() && level->IsPlay() && !level->IsWin())
        ShowInter("click_button_when_in_playing_mode", onComplete);
    else
        onComplete();
}

void AdsManager::ShowReward(const std::string& source, const engine::Action<>& onComplete) {
    Ads::Reward::Show(source, onComplete, {});
}

void AdsManager::OnReceiveConfig(const velmora::RemoteConfigData& data) {
    for (const auto& [key, value] : data) {
        try {
            if (key == "drag_to_move_inter")
                INTER_DRAG_TO_MOVE_ENABLED = value.BoolData();
            else if (key == "inter_capping")
                SetInterCapping(value.IntData());
            else if (key == "min_loading_duration")
                MIN_LOADING_DURATION = value.IntData();
        } catch (const std::exception& failure) {
            velmora::DebugExtensions::LogException(failure);
        }
    }
}

void AdsManager::OnAppPause() {
    // Exactly 2 s still counts as start-up.
    if (engine::Time::RealtimeSinceStartupAsDouble() <= SwitchAppGraceSeconds) return;
    if (!velmora::App::IsSwitchAppByUser()) return;
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) return;
    scheduler->Schedule(this, engine::Func<bool>([] { return !velmora::App::IsPausing(); }),
                        engine::Action<>::Bind<&AdsManager::OnResumeAfterSwitch>(this));
}

void AdsManager::OnResumeAfterSwitch() {
    // Readiness is tested after the resume, not when the pause began, so it reflects the moment of
    // showing.
    if (Ads::AppOpen::IsAdsReady()) Ads::AppOpen::Show("switch_app", {}, {}, -1);
}

}  // namespace game
