#pragma once
// The game's ad policy: the one place the game asks for ads (the loading screen's app-open request
// aside), wrapping the ads facade (velmora/_Game/Ads/Ads.h).
//
// Rules:
// - State: Ins, INTER_DRAG_TO_MOVE_ENABLED and MIN_LOADING_DURATION keep their values in the current
//   World (engine/scene/WorldLocal.h), so every World starts from the defaults: no policy, true, 4.
//   Reading them without a World gives the defaults; setting them needs one. The remote values live in
//   memory only.
// - At creation (Awake), in order: publishes itself in Ins; requests the bottom banner
//   (ShowBanner(false, "default"), carried out when an adapter binds); SetInterCapping(20); listens to
//   RemoteConfig's event; listens to the medium rectangle's loaded (MrecLoaded() true) and load-failed
//   (false) events; sets the app-open capping to 1 s; subscribes OnAppPause to App::EventAppPause at
//   priority 0. These listeners stay for the policy's life (bound weakly: a gone policy hears nothing).
//   Between the capping and the remote-config listener it starts the fake collapsible banner routine
//   (IeShowCollapseBanner, for the policy's life): every FakeBannerSeconds (30 s) of real time, counted
//   from its start or from the close of the panel it opened, when the medium rectangle is not
//   requested (Ads::Mrec::IsShowing), has loaded (MrecLoaded) and no CanvasFakeCollapseController is
//   active, it enables the one panel and waits until the panel is gone or its object inactive. Real
//   time: a time scale of 0 does not hold it.
// - ShowMrec(placement) counts a request and asks the facade only for the first; HideMrec() takes one
//   back and hides the medium rectangle when none is left. The count never goes below 0: a hide with
//   no request outstanding does nothing, so a stray hide cannot keep the next request from showing.
// - ShowInter(source, onComplete): during the first InterGraceSeconds (10 s) of real time since the
//   application started, or while the save record's CurrentLevel is below 0, onComplete runs at once
//   (when given) and no ad is asked for; otherwise Ads::Inter::Show(source, onComplete, onComplete,
//   -1): the same callback completes and fails, so the caller's flow goes on whether or not an ad shows
//   (the facade settles each request once, so it never runs twice).
// - TryShowInterWhenPlaying(source, onComplete): while a running level exists with its runtime data,
//   playing and not won, ShowInter("click_button_when_in_playing_mode", onComplete); otherwise
//   onComplete at once. `source` is not used.
// - ShowReward(source, onComplete): Ads::Reward::Show(source, onComplete, no failure callback): a
//   refused or failed rewarded ad calls nothing and grants nothing.
// - Remote values (OnReceiveConfig), each key under its own guard, in the map's order:
//   "drag_to_move_inter" (BoolData) -> INTER_DRAG_TO_MOVE_ENABLED, "inter_capping" (IntData) ->
//   SetInterCapping (taken unchecked: zero or negative is the operator's setting),
//   "min_loading_duration" (IntData) -> MIN_LOADING_DURATION. A value that does not convert is logged
//   as an exception and the earlier value stays; the other keys are still applied.
// - OnAppPause: only when more than SwitchAppGraceSeconds (2 s) of real time have passed since start-up
//   and App::IsSwitchAppByUser() holds (false when one of the game's own full-screen ads caused the
//   pause): once App::IsPausing() no longer holds (the scheduler, with the policy as host), if an
//   app-open ad is ready, Ads::AppOpen::Show("switch_app", none, none, -1) (the facade applies the 1 s
//   app-open capping and the shared clock).
// - A completion may arrive after its caller is gone: callers hand in delegates bound to their own
//   objects (weak), so a late completion does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    static constexpr double InterGraceSeconds = 10.0;
    static constexpr double SwitchAppGraceSeconds = 2.0;
    static constexpr std::int32_t StartInterCapping = 20;
    static constexpr float AppOpenCapping = 1.0f;
    static constexpr float FakeBannerSeconds = 30.0f;

    // The live policy and its remote-tunable values, per World.
    static inline engine::WorldHandle<AdsManager> Ins;
    static inline engine::WorldLocal<bool> INTER_DRAG_TO_MOVE_ENABLED{true};
    static inline engine::WorldLocal<std::int32_t> MIN_LOADING_DURATION{4};

    static void SetInterCapping(std::int32_t second);

    void ShowMrec(const std::string& placement);
    void HideMrec();
    void ShowInter(const std::string& source, const engine::Action<>& onComplete);
    void TryShowInterWhenPlaying(const std::string& source, const engine::Action<>& onComplete);
    void ShowReward(const std::string& source, const engine::Action<>& onComplete);

    std::int32_t MrecRequestCount() const { return _mrecRequestCount; }
    bool MrecLoaded() const { return _mrecLoaded; }

protected:
    void Awake() override;

private:
    engine::Routine IeShowCollapseBanner();
    void OnReceiveConfig(const velmora::RemoteConfigData& data);
    void OnMrecLoaded() { _mrecLoaded = true; }
    void OnMrecLoadFail() { _mrecLoaded = false; }
    void OnAppPause();
    void OnResumeAfterSwitch();

    std::int32_t _mrecRequestCount = 0;
    bool _mrecLoaded = false;
};

}  // namespace game
