/*
 * Connects the mediation SDK to the ads facade for four formats: banner, medium rectangle,
 * interstitial and rewarded. Awake runs Setup, which registers a start-up dependency and starts
 * the SDK; the SDK's initialised event then sets up the enabled formats, each subscribing to SDK
 * events and binding its actions to the facade. From then on requests flow from the facade through
 * the bound methods to the SDK, and results come back through the event handlers. Full-screen
 * formats keep themselves supplied: a closed or failed ad leads to another load. The initialised
 * flag is shared per World, while the ad events and SDK calls are static.
 */
#include "velmora/_Game/Vendors/Max/Mediation/MaxMediationManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/_Game/Ads/Ads.h"
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"
#include "velmora/_Game/Vendors/NotifyThenReload.h"

namespace velmora {

namespace {

using engine::AdMediationSdk;
using engine::MediationAdInfo;
using engine::MediationErrorInfo;
using AdEvent = engine::Action<const std::string&, const MediationAdInfo&>;
using ErrorEvent = engine::Action<const std::string&, const MediationErrorInfo&>;

// Kept as a world system so that the static IsInit can answer without a component instance, and so
// that a new World starts again from false.
struct MaxMediationState final : engine::WorldSystem {
    explicit MaxMediationState(engine::World&) {}
    bool IsInit = false;
};

// Needs a current World, since the system is looked up through World::Require on each call and no
// reference is cached.
MaxMediationState& State() {
    return engine::World::Require().GetSystem<MaxMediationState>();
}

// Every line of this adapter is written.
void Write(const std::string& message) {
    engine::Log::Info(message);
}

// The amount is passed on in whole dollars exactly as the SDK gives it, with no scaling: an
// info.Revenue of 0.0125 reaches the facade as 0.0125 "USD". The Google adapter differs here, as
// it reports micro-units.
AdsRevTrack Revenue(const MediationAdInfo& info) {
    // The country code is read at the moment of the callback.
    return AdsRevTrack(AdMediationSdk::GetSdkConfiguration().CountryCode, info.Revenue, "USD",
                       info.AdUnitIdentifier, info.NetworkName, info.AdFormat, info.Placement);
}

// Used for the full-screen formats only; the error code is turned into its name so that facade
// listeners need no SDK type. Banner and medium rectangle failures pass an empty AdsError instead.
Ads::AdsError Error(const std::string& adUnitId, const MediationErrorInfo& error) {
    return Ads::AdsError(adUnitId, AdMediationSdk::ErrorCodeName(error.Code), error.Message,
                         error.AdLoadFailureInfo);
}

}  // namespace

// SdkKey is the per-format id handed as the first argument to the SDK calls of that format, not a
// key for the SDK as a whole.
void MaxAdsInfo::AuthoredFields(engine::FieldList<MaxAdsInfo>& f) {
    f.Add("IsEnable", &MaxAdsInfo::IsEnable).Add("SdkKey", &MaxAdsInfo::SdkKey);
}

void MaxBannerInfo::AuthoredFields(engine::FieldList<MaxBannerInfo>& f) {
    // A pointer to an inherited member has the base class's type, even when named through the
    // derived class. The casts turn it into a member pointer of MaxBannerInfo, the type this field
    // list is for.
    f.Add("IsEnable", static_cast<bool MaxBannerInfo::*>(&MaxAdsInfo::IsEnable))
        .Add("SdkKey", static_cast<std::string MaxBannerInfo::*>(&MaxAdsInfo::SdkKey))
        .Add("BackgroundColor", &MaxBannerInfo::BackgroundColor)
        .Add("BannerPostition", &MaxBannerInfo::BannerPostition);
}

void MaxMediationManager::AuthoredFields(engine::FieldList<MaxMediationManager>& f) {
    f.Add("ShowDebugger", &MaxMediationManager::ShowDebugger)
        .Add("BannerInfo", &MaxMediationManager::BannerInfo)
        .Add("MRecInfo", &MaxMediationManager::MRecInfo)
        .Add("InterInfo", &MaxMediationManager::InterInfo)
        .Add("RewardInfo", &MaxMediationManager::RewardInfo);
}

// Turns true once the SDK has reported its initialisation; it says nothing about whether an ad is
// loaded.
bool MaxMediationManager::IsInit() {
    return State().IsInit;
}

void MaxMediationManager::Awake() {
    Setup();
}

void MaxMediationManager::Setup() {
    // IsInit is passed as a function, so the dependency reads the state whenever it asks and not
    // the value at registration.
    App::AppDependencyController().AddAppdependency(
        AppDependencyInfo("MaxMediation", false, 2.0f, engine::Func<bool>(&MaxMediationManager::IsInit)));
    // Subscribed before InitializeSdk, so an initialised event raised during that call is not
    // missed.
    AdMediationSdk::OnSdkInitializedEvent().Add(
        engine::Action<const engine::MediationSdkConfiguration&>::Bind<&MaxMediationManager::OnSdkInitialied>(
            this));
    AdMediationSdk::InitializeSdk();
}

// Marking consent done comes first because the Google adapter's Setup waits for that state before
// it initialises its own SDK. This happens even when every format here is disabled.
void MaxMediationManager::OnSdkInitialied(const engine::MediationSdkConfiguration& /*configuration*/) {
    GoogleConsentInfomation::SetDone();
    Write("MaxMediation Init Done");
    // Set before the formats are set up, so facade listeners reached from their Bind or first load
    // already see the adapter as initialised.
    State().IsInit = true;
    // A repeated initialised event must not run the set-up again: the handlers are added to static
    // events, so a second pass would report each load, close and reward twice.
    if (!_isInitAdsSdk) {
        _isInitAdsSdk = true;
        // The banner must come before the medium rectangle, whose position is computed from the
        // banner size published here.
        InitializeBanner();
        InitializeMRec();
        InitializeInter();
        InitilizeReward();
    }
    if (ShowDebugger && !App::IsProduction()) AdMediationSdk::ShowMediationDebugger();
}

// ---- banner and medium rectangle ------------------------------------------------------------------

void MaxMediationManager::InitializeBanner() {
    // A disabled format returns before it creates, subscribes or binds anything, so the facade
    // gets no "Max" binding for it.
    if (!BannerInfo.IsEnable) return;
    // The SDK works in dp and the facade layout in pixels, hence both conversions. At 3 pixels per
    // dp, a 1080 x 1920 screen gives wDp 360; an adaptive height of 50 dp then gives a size of
    // 1080 x 150 pixels at position (0, 1770).
    const float wDp = ScreenExtensions::PixelToDp(ScreenExtensions::Width());
    const float hDp = AdMediationSdk::GetAdaptiveBannerHeight(wDp);
    const float sizeX = ScreenExtensions::DpToPixel(wDp);
    const float sizeY = ScreenExtensions::DpToPixel(hDp);
    AdMediationSdk::CreateBanner(BannerInfo.SdkKey, engine::MediationBannerPosition::BottomCenter);
    AdMediationSdk::SetBannerWidth(BannerInfo.SdkKey, wDp);
    // The full screen height, not the safe area: the banner sits on the screen's lower edge.
    Ads::CollapseBanner::SetLayout(
        engine::Vector2(sizeX, sizeY),
        engine::Vector2(ScreenExtensions::Width() * 0.5f - sizeX * 0.5f, ScreenExtensions::Height() - sizeY));
    AdMediationSdk::SetBannerBackgroundColor(BannerInfo.SdkKey, BannerInfo.BackgroundColor);

    AdMediationSdk::ViewCallbacks& events = AdMediationSdk::Banner();
    events.OnAdLoadedEvent.Add(
        AdEvent([](const std::string&, const MediationAdInfo&) { Ads::CollapseBanner::OnLoaded(); }));
    // The error details are dropped and no retry is scheduled, unlike for the full-screen formats.
    events.OnAdLoadFailedEvent.Add(ErrorEvent([](const std::string&, const MediationErrorInfo&) {
        Ads::CollapseBanner::OnLoadFail(Ads::AdsError());
    }));
    events.OnAdClickedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));
    // The paid event also stands for the display: OnDisplayed is raised from here, ahead of the
    // revenue, and not when ShowBanner is called.
    events.OnAdRevenuePaidEvent.Add(AdEvent([](const std::string&, const MediationAdInfo& info) {
        Ads::CollapseBanner::OnDisplayed();
        Ads::CollapseBanner::OnReceiveRevenue(Revenue(info));
    }));
    events.OnAdExpandedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));
    events.OnAdCollapsedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));

    using engine::Action;
    Ads::CollapseBanner::Bind("Max", Action<>::Bind<&MaxMediationManager::ShowBanner>(this),
                              Action<>::Bind<&MaxMediationManager::HideBanner>(this),
                              Action<>::Bind<&MaxMediationManager::LoadBanner>(this));
}

void MaxMediationManager::InitializeMRec() {
    if (!MRecInfo.IsEnable) return;
    const float sizeX = ScreenExtensions::DpToPixel(300);
    const float sizeY = ScreenExtensions::DpToPixel(250);
    // Worked case at 3 pixels per dp, width 1080, safe height 1800 and a 150 pixel banner: the
    // size is 900 x 750, x is 540 - 450 = 90 and y is 1800 - 750 - 150 - 30 = 870. The SDK then
    // receives 30 and 290 dp.
    const float x = ScreenExtensions::Width() * 0.5f - sizeX * 0.5f;
    // Above the banner as published just before (0 when the banner is off), 30 pixels clear of it.
    const float y = ScreenExtensions::SafeArea::SafeHeight() - sizeY - Ads::CollapseBanner::Size().y - 30;
    Ads::Mrec::SetLayout(engine::Vector2(sizeX, sizeY), engine::Vector2(x, y));
    AdMediationSdk::CreateMRec(MRecInfo.SdkKey, ScreenExtensions::PixelToDp(x),
                               ScreenExtensions::PixelToDp(y));

    AdMediationSdk::ViewCallbacks& events = AdMediationSdk::MRec();
    events.OnAdLoadedEvent.Add(
        AdEvent([](const std::string&, const MediationAdInfo&) { Ads::Mrec::OnLoaded(); }));
    events.OnAdLoadFailedEvent.Add(ErrorEvent(
        [](const std::string&, const MediationErrorInfo&) { Ads::Mrec::OnLoadFail(Ads::AdsError()); }));
    events.OnAdClickedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));
    events.OnAdRevenuePaidEvent.Add(AdEvent([](const std::string&, const MediationAdInfo& info) {
        Ads::Mrec::OnDisplayed();
        Ads::Mrec::OnReceiveRevenue(Revenue(info));
    }));
    events.OnAdExpandedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));
    events.OnAdCollapsedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {}));

    using engine::Action;
    Ads::Mrec::Bind("Max", Action<>::Bind<&MaxMediationManager::ShowMRec>(this),
                    Action<>::Bind<&MaxMediationManager::HideMRec>(this),
                    Action<>::Bind<&MaxMediationManager::LoadMrec>(this));
}

// The enable check is repeated because a disabled banner was never created in the SDK.
void MaxMediationManager::ShowBanner() {
    if (!BannerInfo.IsEnable) return;
    AdMediationSdk::ShowBanner(BannerInfo.SdkKey);
}
void MaxMediationManager::HideBanner() {
    if (!BannerInfo.IsEnable) return;
    AdMediationSdk::HideBanner(BannerInfo.SdkKey);
}
// Bound as the facade's load action but deliberately without effect: the view made by CreateBanner
// is the source of the loaded and failed events.
void MaxMediationManager::LoadBanner() {}

void MaxMediationManager::ShowMRec() {
    if (!MRecInfo.IsEnable) return;
    AdMediationSdk::ShowMRec(MRecInfo.SdkKey);
}
void MaxMediationManager::HideMRec() {
    if (!MRecInfo.IsEnable) return;
    AdMediationSdk::HideMRec(MRecInfo.SdkKey);
}
void MaxMediationManager::LoadMrec() {}

// ---- interstitial and rewarded -------------------------------------------------------------------

void MaxMediationManager::RetryRealTime(void (MaxMediationManager::*load)()) {
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) return;
    engine::Handle<MaxMediationManager> self(this);
    // Waits 1.0 s of real time, so a load that fails at 10 s is asked for again at 11 s. There is
    // no limit on attempts, since a new failure comes back here. The handle is resolved when the
    // timer fires, so a component destroyed meanwhile is skipped.
    scheduler->ScheduleRealTime(this, 1.0f, engine::Action<>([self, load] {
                                    if (MaxMediationManager* m = self.Get()) (m->*load)();
                                }));
}

void MaxMediationManager::InitializeInter() {
    if (!InterInfo.IsEnable) return;
    // The SDK events are static and can outlive this component, so handlers that call back into it
    // hold a handle and test it, not a raw this.
    engine::Handle<MaxMediationManager> self(this);
    AdMediationSdk::FullScreenCallbacks& events = AdMediationSdk::Interstitial();
    events.OnAdLoadedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {
        Write("MaxInterLoaded");
        Ads::Inter::OnLoaded();
    }));
    events.OnAdLoadFailedEvent.Add(
        ErrorEvent([self](const std::string& adUnitId, const MediationErrorInfo& error) {
            Write("MaxInterLoadFail");
            // The first closure borrows adUnitId and error by reference, so it is valid only while
            // this handler runs; the second copies the handle. The retry is delayed, whereas a
            // close or display failure reloads at once.
            NotifyThenReload([&] { Ads::Inter::OnLoadFail(Error(adUnitId, error)); },
                             [self] {
                                 if (self) self->RetryRealTime(&MaxMediationManager::LoadInterstitial);
                             });
        }));
    events.OnAdDisplayedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {
        Write("MaxInterDisplayed");
        Ads::Inter::OnDisplayed();
    }));
    events.OnAdClickedEvent.Add(AdEvent([](const std::string&, const MediationAdInfo&) {
        Write("MaxInterClicked");
        Ads::Inter::OnClicked();
    }));
    events.OnAdHiddenEvent.Add(AdEvent([self](const std::string&, const MediationAdInfo&) {
        Write("MaxInterClosed");
        NotifyThenReload([] { Ads::Inter::OnClosed(); },
                         [self] {
                             if (self) self->LoadInterstitial();
                         });
    }));
    // The reload is requested before the failure is reported, so a facade listener that throws
    // cannot prevent it.
    events.OnAdDisplayFailedEvent.Add(
        engine::Action<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
            [self](const std::string& adUnitId, const MediationErrorInfo& error, const MediationAdInfo&) {
                Write("MaxInterFailToDisplay");
                if (self) self->LoadInterstitial();
                Ads::Inter::OnFailToDisplay(Error(adUnitId, error));
            }));
    events.OnAdRevenuePaidEvent.Add(AdEvent([](const std::string&, const MediationAdInfo& info) {
        Write("MaxInterRevenuePaidEvent");
        Ads::Inter::OnReceiveRevenue(Revenue(info));
    }));
    Ads::Inter::Bind("Max", engine::Action<>::Bind<&MaxMediationManager::ShowInter>(this),
                     engine::Action<>::Bind<&MaxMediationManager::LoadInterstitial>(this),
                     engine::Func<bool>::Bind<&MaxMediationManager::IsInterReady>(this));
    // Comes last, so a result raised during the first load already finds its handlers and the
    // facade binding in place.
    LoadInterstitial();
    Write("Inter initialize init done");
}

void MaxMediationManager::InitilizeReward() {
    if (!RewardInfo.IsEnable) return;
    engine::Handle<MaxMediationManager> self(this);
    AdMediationSdk::FullScreenCallbacks& events = AdMediationSdk::Rewarded();
    events.OnAdLoadedEvent.Add(
        AdEvent([](const std::string&, const MediationAdInfo&) { Ads::Reward::OnLoaded(); }));
    events.OnAdLoadFailedEvent.Add(
        ErrorEvent([self](const std::string& adUnitId, const MediationErrorInfo& error) {
            NotifyThenReload([&] { Ads::Reward::OnLoadFail(Error(adUnitId, error)); },
                             [self] {
                                 if (self) self->RetryRealTime(&MaxMediationManager::LoadReward);
                             });
        }));
    events.OnAdDisplayedEvent.Add(
        AdEvent([](const std::string&, const MediationAdInfo&) { Ads::Reward::OnDisplayed(); }));
    events.OnAdClickedEvent.Add(
        AdEvent([](const std::string&, const MediationAdInfo&) { Ads::Reward::OnClicked(); }));
    events.OnAdRevenuePaidEvent.Add(AdEvent([](const std::string&, const MediationAdInfo& info) {
        Ads::Reward::OnReceiveRevenue(Revenue(info));
    }));
    events.OnAdHiddenEvent.Add(AdEvent([self](const std::string&, const MediationAdInfo&) {
        // The next load is asked for before the close is reported.
        if (self) self->LoadReward();
        Ads::Reward::OnClosed();
    }));
    // Same order as in the close handler: the next load does not depend on what the facade's
    // listeners do.
    events.OnAdDisplayFailedEvent.Add(
        engine::Action<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
            [self](const std::string& adUnitId, const MediationErrorInfo& error, const MediationAdInfo&) {
                if (self) self->LoadReward();
                Ads::Reward::OnFailToDisplay(Error(adUnitId, error));
            }));
    // The reward is reported independently of the close, in whatever order the SDK raises the two
    // events. The SDK's reward label and amount are ignored, so the facade learns only that a
    // reward was earned.
    events.OnAdReceivedRewardEvent.Add(
        engine::Action<const std::string&, const engine::MediationReward&, const MediationAdInfo&>(
            [](const std::string&, const engine::MediationReward&, const MediationAdInfo&) {
                Ads::Reward::OnReceiveRewarded();
            }));
    Ads::Reward::Bind("Max", engine::Action<>::Bind<&MaxMediationManager::ShowReward>(this),
                      engine::Action<>::Bind<&MaxMediationManager::LoadReward>(this),
                      engine::Func<bool>::Bind<&MaxMediationManager::IsRewardReady>(this));
    LoadReward();
    Write("Reward initialize init done");
}

// The placement is read from the facade at the moment of the show. Readiness is not checked here;
// the facade has IsInterReady for that.
void MaxMediationManager::ShowInter() {
    AdMediationSdk::ShowInterstitial(InterInfo.SdkKey, Ads::Inter::PlaceMent(), "");
}

void MaxMediationManager::LoadInterstitial() {
    Write("MaxInter Try to load");
    AdMediationSdk::LoadInterstitial(InterInfo.SdkKey);
}

// Asks the SDK each time and keeps no copy of the answer; every call also writes a log line, so
// polling it each frame fills the log.
bool MaxMediationManager::IsInterReady() {
    const bool ready = AdMediationSdk::IsInterstitialReady(InterInfo.SdkKey);
    Write(std::string("Max Inter Ready ") + (ready ? "True" : "False"));
    return ready;
}

// Sends an empty placement, unlike the interstitial, which passes the facade's.
void MaxMediationManager::ShowReward() {
    AdMediationSdk::ShowRewardedAd(RewardInfo.SdkKey, "", "");
}

void MaxMediationManager::LoadReward() {
    AdMediationSdk::LoadRewardedAd(RewardInfo.SdkKey);
}

bool MaxMediationManager::IsRewardReady() {
    return AdMediationSdk::IsRewardedAdReady(RewardInfo.SdkKey);
}

}  // namespace velmora
