/*
 * Connects the ad facade to the mobile-ads SDK for app-open, banner, interstitial and rewarded
 * ads. Setup() waits for consent, then initialises the SDK, and OnSdkInitialized() binds each
 * enabled format to the facade. From then on the facade calls the show, hide and load methods,
 * while SDK events travel back through the handlers that the Register methods attach. A
 * full-screen format keeps at most one loaded ad, and closing it or failing to display it leads to
 * a new load. Delayed retries go through the ScheduleManager, so without one they do not happen.
 */
#include "velmora/_Game/Vendors/Google/Mediation/GoogleMediationManager.h"

#include <cstdint>
#include <utility>

#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/_Game/Ads/Ads.h"
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"
#include "velmora/_Game/Vendors/NotifyThenReload.h"

namespace velmora {

namespace {

using engine::MobileAdErrorPtr;
using engine::MobileAdValue;
using engine::MobileFullScreenAd;
using engine::MobileFullScreenAdPtr;

// Kept per World and not in the component, so the static IsInit() can answer without an instance.
struct GoogleMediationState final : engine::WorldSystem {
    explicit GoogleMediationState(engine::World&) {}
    bool IsInit = false;
};

GoogleMediationState& State() {
    return engine::World::Require().GetSystem<GoogleMediationState>();
}

void Trace(const std::string& message) {
    DebugExtensions::Log(message, false);
}

// The SDK error's text, or a note that the SDK gave none.
std::string ErrorText(const MobileAdErrorPtr& error) {
    return error ? error->ToString() : "(no error reported)";
}

// The response info may be absent; the text is then empty, so callers can append it without a
// check.
std::string ResponseText(const std::shared_ptr<const engine::MobileResponseInfo>& info) {
    return info ? info->ToString() : std::string();
}

// A load failure as the facade takes it; a report without an error object gives the all-"UnDefined"
// record instead of reading through nothing.
Ads::AdsError LoadError(const MobileAdErrorPtr& error) {
    if (!error) return Ads::AdsError();
    return Ads::AdsError(error->GetDomain(), error->GetCode(), error->GetMessage(),
                         ResponseText(error->GetResponseInfo()));
}

// The last field of the record carries the text of the error's cause, and only when withCause is
// set and a cause exists. The app-open format asks for it; interstitial and rewarded pass false
// and leave the field empty.
Ads::AdsError DisplayError(const MobileAdErrorPtr& error, bool withCause) {
    if (!error) return Ads::AdsError();
    std::string response;
    if (withCause && error->GetCause()) response = error->GetCause()->ToString();
    return Ads::AdsError(error->GetDomain(), error->GetCode(), error->GetMessage(), response);
}

// The ad pointer may be null, because callers obtain it from a weak pointer that may have expired;
// the configured unit then stands in for the ad's own.
AdsRevTrack Revenue(const MobileFullScreenAd* ad, const std::string& fallbackUnit,
                    const MobileAdValue& value) {
    // Micro-units as the SDK reports them, converted without scaling.
    return AdsRevTrack("US", static_cast<double>(value.Value), value.CurrencyCode,
                       ad ? ad->GetAdUnitID() : fallbackUnit, "google_ads", "UnDefined", "UnDefined");
}

// The head must end with a space, as nothing is added between it and the number: "Google Banner
// view paid " with 1200 and USD gives "Google Banner view paid 1200 USD."
std::string PaidText(const char* head, const MobileAdValue& value) {
    return std::string(head) + std::to_string(value.Value) + " " + value.CurrencyCode + ".";
}

}  // namespace

// Pairs each authored name with the member it fills; the text is separate from the C++ name, so
// renaming a member does not change it.
void GGAppOpenInfo::AuthoredFields(engine::FieldList<GGAppOpenInfo>& f) {
    f.Add("IsEnable", &GGAppOpenInfo::IsEnable).Add("SdkKey", &GGAppOpenInfo::SdkKey);
}
void GGBannerInfo::AuthoredFields(engine::FieldList<GGBannerInfo>& f) {
    f.Add("IsEnable", &GGBannerInfo::IsEnable)
        .Add("SdkKey", &GGBannerInfo::SdkKey)
        .Add("BannerHeightInDp", &GGBannerInfo::BannerHeightInDp);
}
void GGInterInfo::AuthoredFields(engine::FieldList<GGInterInfo>& f) {
    f.Add("IsEnable", &GGInterInfo::IsEnable).Add("SdkKey", &GGInterInfo::SdkKey);
}
void GGRewardInfo::AuthoredFields(engine::FieldList<GGRewardInfo>& f) {
    f.Add("IsEnable", &GGRewardInfo::IsEnable).Add("SdkKey", &GGRewardInfo::SdkKey);
}

// The four format blocks are added as whole members, and their own AuthoredFields() functions list
// what is inside them.
void GoogleMediationManager::AuthoredFields(engine::FieldList<GoogleMediationManager>& f) {
    f.Add("_selfSetUp", &GoogleMediationManager::_selfSetUp)
        .Add("GGAppOpenInfo", &GoogleMediationManager::GGAppOpenInfo)
        .Add("GGBannerInfo", &GoogleMediationManager::GGBannerInfo)
        .Add("GGInterInfo", &GoogleMediationManager::GGInterInfo)
        .Add("GGRewardInfo", &GoogleMediationManager::GGRewardInfo);
}

bool GoogleMediationManager::IsInit() {
    return State().IsInit;
}

void GoogleMediationManager::Awake() {
    // Before Setup: with consent already marked, the scheduler starts the SDK inside Setup, and every
    // callback of a request made before this option would come off the main thread.
    engine::MobileAdsSdk::SetRaiseAdEventsOnMainThread(true);
    // With _selfSetUp off, Awake() only sets the threading option: no dependency is registered and
    // no SDK start is scheduled until Setup() is called.
    if (_selfSetUp) Setup();
}

void GoogleMediationManager::Setup() {
    // Registered before the scheduler is looked up, so the start-up list has the entry even if the
    // method returns early below.
    App::AppDependencyController().AddAppdependency(AppDependencyInfo(
        "GoogleMediation", false, 2.0f, engine::Func<bool>(&GoogleMediationManager::IsInit)));
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    // Without a scheduler nothing waits for consent, so the SDK is not initialised from here and
    // IsInit stays false.
    if (!scheduler) return;
    engine::Handle<GoogleMediationManager> self(this);
    // Consent is the gate for the SDK: the action runs once IsDone() is true, which may be much
    // later, so it holds a handle and tests it before using the component.
    scheduler->Schedule(
        this, engine::Func<bool>(&GoogleConsentInfomation::IsDone), engine::Action<>([self] {
            if (!self) return;
            engine::MobileAdsSdk::Initialize(engine::Action<const engine::MobileAdsInitStatus&>::Bind<
                                             &GoogleMediationManager::OnSdkInitialized>(self.Get()));
        }));
}

void GoogleMediationManager::OnSdkInitialized(const engine::MobileAdsInitStatus& /*status*/) {
    // Set before the formats are bound and loaded, so code that those steps call already sees the
    // SDK as initialised.
    State().IsInit = true;
    Trace("Google Debug.Mediation Init Done");
    // Each format is switched on by itself; a disabled one is neither bound to the facade nor
    // loaded here.
    if (GGAppOpenInfo.IsEnable) InitlizeAppOpen();
    if (GGBannerInfo.IsEnable) InitializeBanner();
    if (GGInterInfo.IsEnable) InitializeInter();
    if (GGRewardInfo.IsEnable) InitializeRewarded();
}

// The callbacks go in the order show, hide, load, ready. All of them are bound to this component
// by raw pointer.
void GoogleMediationManager::InitlizeAppOpen() {
    using engine::Action;
    Ads::AppOpen::Bind("gg", Action<>::Bind<&GoogleMediationManager::ShowAppOpenAd>(this),
                       Action<>::Bind<&GoogleMediationManager::HideAppOpen>(this),
                       Action<>::Bind<&GoogleMediationManager::LoadAppOpenAd>(this),
                       engine::Func<bool>::Bind<&GoogleMediationManager::IsAppOpenReady>(this));
    // Loaded whether or not the bind was accepted.
    LoadAppOpenAd();
}

// No ad is requested here: the third callback only creates the view, and the request is made in
// ShowBanner().
void GoogleMediationManager::InitializeBanner() {
    using engine::Action;
    Ads::CollapseBanner::Bind("Google", Action<>::Bind<&GoogleMediationManager::ShowBanner>(this),
                              Action<>::Bind<&GoogleMediationManager::HideBanner>(this),
                              Action<>::Bind<&GoogleMediationManager::TryCreateBannerView>(this));
}

void GoogleMediationManager::InitializeInter() {
    if (!GGInterInfo.IsEnable) return;
    using engine::Action;
    Ads::Inter::Bind("Google", Action<>::Bind<&GoogleMediationManager::ShowInterstitialAd>(this),
                     Action<>::Bind<&GoogleMediationManager::LoadInterstitialAd>(this),
                     engine::Func<bool>::Bind<&GoogleMediationManager::CouldShowInter>(this));
    // Requested at once, because a full-screen ad must be loaded before it can be shown;
    // ShowInterstitialAd() refuses until then.
    LoadInterstitialAd();
}

void GoogleMediationManager::InitializeRewarded() {
    using engine::Action;
    Ads::Reward::Bind("Google", Action<>::Bind<&GoogleMediationManager::ShowReward>(this),
                      Action<>::Bind<&GoogleMediationManager::LoadReward>(this),
                      engine::Func<bool>::Bind<&GoogleMediationManager::CouldShowReward>(this));
    // Loads the first ad ahead of any request, since ShowReward() can only show one that has
    // already arrived.
    LoadReward();
}

// Holding an ad is not enough: the SDK can refuse to show one that did load, so its own answer is
// needed as well.
bool GoogleMediationManager::IsAppOpenReady() {
    return appOpenAd && appOpenAd->CanShowAd();
}

bool GoogleMediationManager::IsAdAvailable() {
    return IsAppOpenReady();
}

// ---- app-open -----------------------------------------------------------------------------------

void GoogleMediationManager::LoadAppOpenAd() {
    // The old ad is destroyed before the new request. The slot is then empty until
    // OnAppOpenLoaded() fills it, and IsAppOpenReady() gives false in between.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Trace("Google Debug.Loading the app open ad.");
    using Callback = engine::MobileAdLoadCallback;
    engine::MobileAdsSdk::Load(engine::MobileAdFormat::AppOpen, GGAppOpenInfo.SdkKey,
                               engine::MobileAdRequest{},
                               Callback::Bind<&GoogleMediationManager::OnAppOpenLoaded>(this));
}

void GoogleMediationManager::OnAppOpenLoaded(const MobileFullScreenAdPtr& ad, const MobileAdErrorPtr& error) {
    // Counts as a failure when the ad is missing or an error is present, so an ad that comes
    // together with an error is not used.
    if (!ad || error) {
        DebugExtensions::LogError("Google Debug.app open ad failed to load an ad with error : " +
                                  ErrorText(error));
        // The first callable reports to the facade and the second arranges the reload. The
        // reference captures point at this callback's arguments, so they hold only while the
        // callback runs.
        NotifyThenReload([&] { Ads::AppOpen::OnLoadFail(LoadError(error)); },
                         [&] {
                             // Tries again after one second of real time, and since a further
                             // failure comes back here, attempts go on until a load succeeds.
                             if (ScheduleManager* scheduler = ScheduleManager::Ins.Get())
                                 scheduler->ScheduleRealTime(
                                     this, 1.0f,
                                     engine::Action<>::Bind<&GoogleMediationManager::LoadAppOpenAd>(this));
                         });
        return;
    }
    Trace("Google Debug.App open ad loaded with response : " + ResponseText(ad->GetResponseInfo()));
    // Stored and given its handlers before OnLoaded() is reported, so a listener that shows the ad
    // at once finds it ready and its events are heard.
    appOpenAd = ad;
    RegisterAppOpenEvents(*ad);
    Ads::AppOpen::OnLoaded();
    // Serves a show request that came too early: ShowAppOpenAd() without an ad leaves the flag
    // true, the load completes, and this call shows the ad and clears the flag.
    if (isRequestLoadAds) ShowAppOpenAd();
}

void GoogleMediationManager::ShowAppOpenAd() {
    // Raised before the readiness test, so that the early return below leaves the request pending
    // for OnAppOpenLoaded().
    isRequestLoadAds = true;
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        DebugExtensions::LogError("Google Debug.App open ad is not ready yet.");
        return;
    }
    Trace("Google Debug.Showing app open ad.");
    appOpenAd->Show();
    isRequestLoadAds = false;
}

void GoogleMediationManager::HideAppOpen() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    // Withdraws a pending request too; otherwise an ad still loading would appear by itself after
    // the hide.
    isRequestLoadAds = false;
}

void GoogleMediationManager::DestroyAppOpen() {
    HideAppOpen();
}

void GoogleMediationManager::RegisterAppOpenEvents(MobileFullScreenAd& ad) {
    // The ad's handlers can be called after this component is gone, so those that need it go
    // through a handle.
    engine::Handle<GoogleMediationManager> self(this);
    ad.OnAdPaid.Add(engine::Action<const MobileAdValue&>(
        [](const MobileAdValue& value) { Trace(PaidText("Google App open ad paid ", value)); }));
    ad.OnAdImpressionRecorded.Add(
        engine::Action<>([] { Trace("Google App open ad recorded an impression."); }));
    ad.OnAdClicked.Add(engine::Action<>([] {
        Trace("Google App open ad was clicked.");
        Ads::AppOpen::OnClicked();
    }));
    ad.OnAdFullScreenContentOpened.Add(engine::Action<>([] {
        Trace("Google App open ad full screen content opened.");
        Ads::AppOpen::OnDisplayed();
    }));
    ad.OnAdFullScreenContentClosed.Add(engine::Action<>([self] {
        GoogleMediationManager* m = self.Get();
        if (!m) return;
        // Clears a request made while the ad was on screen; otherwise the ad loaded next would
        // open by itself as soon as it arrives.
        m->isRequestLoadAds = false;
        Trace("Google App open ad full screen content closed.");
        // Asks for the next ad straight away, whereas a failed load waits a second first.
        NotifyThenReload([] { Ads::AppOpen::OnClosed(); }, [m] { m->LoadAppOpenAd(); });
    }));
    ad.OnAdFullScreenContentFailed.Add(
        engine::Action<const MobileAdErrorPtr&>([self](const MobileAdErrorPtr& error) {
            GoogleMediationManager* m = self.Get();
            if (!m) return;
            DebugExtensions::LogError("Google App open ad failed to open full screen content with error : " +
                                      ErrorText(error));
            NotifyThenReload([&] { Ads::AppOpen::OnFailToDisplay(DisplayError(error, true)); },
                             [m] { m->LoadAppOpenAd(); });
        }));
}

// ---- banner ------------------------------------------------------------------------------------------

void GoogleMediationManager::TryCreateBannerView() {
    // Makes the call repeatable: a second one keeps the existing view, so handlers are not
    // attached twice. ShowBanner() relies on this.
    if (bannerView) return;
    bannerView = engine::MobileAdsSdk::CreateBannerView(GGBannerInfo.SdkKey, engine::MobileAdSize::Banner(),
                                                        engine::MobileAdPosition::Bottom);
    // Attached before any LoadAd() call, so the outcome of the first request is not missed.
    RegisterBannerEvents(*bannerView);
}

void GoogleMediationManager::ShowBanner() {
    // HideBanner() drops the view, so each show must be ready to create it again.
    TryCreateBannerView();
    engine::MobileAdRequest request;
    // Asked at each request, so a change of the collapse setting takes effect at the next load.
    // The value "bottom" matches the position the view is created with.
    if (Ads::CollapseBanner::IsCollapse()) request.AddExtra("collapsible", "bottom");
    bannerView->LoadAd(request);
}

void GoogleMediationManager::HideBanner() {
    if (!bannerView) return;
    // Hiding destroys the view instead of keeping it out of sight, so the next ShowBanner() builds
    // a new one and requests a new ad.
    bannerView->Destroy();
    bannerView.reset();
}

void GoogleMediationManager::RegisterBannerEvents(engine::MobileBannerView& view) {
    engine::Handle<GoogleMediationManager> self(this);
    // The view owns the handlers added below, so a shared pointer captured in one would keep the
    // view alive through itself. The weak pointer avoids that cycle.
    std::weak_ptr<engine::MobileBannerView> weak = view.weak_from_this();
    view.OnBannerAdLoaded.Add(engine::Action<>([weak] {
        auto shown = weak.lock();
        Trace("Google Banner view loaded an ad with response : " +
              (shown ? ResponseText(shown->GetResponseInfo()) : std::string()));
        // Reported even if the view has already gone; only the response text in the trace is then
        // empty.
        Ads::CollapseBanner::OnLoaded();
    }));
    view.OnBannerAdLoadFailed.Add(
        engine::Action<const MobileAdErrorPtr&>::Bind<&GoogleMediationManager::OnBannerLoadFailed>(this));
    view.OnAdPaid.Add(engine::Action<const MobileAdValue&>([](const MobileAdValue& value) {
        Trace(PaidText("Google Banner view paid ", value));
        // The facade's displayed report comes from the paid event for this format; the impression
        // event below is only traced.
        Ads::CollapseBanner::OnDisplayed();
    }));
    view.OnAdImpressionRecorded.Add(
        engine::Action<>([] { Trace("Google Banner view recorded an impression."); }));
    view.OnAdClicked.Add(engine::Action<>([] { Trace("Google Banner view was clicked."); }));
    view.OnAdFullScreenContentOpened.Add(
        engine::Action<>([] { Trace("Google Banner view full screen content opened."); }));
    view.OnAdFullScreenContentClosed.Add(
        engine::Action<>([] { Trace("Google Banner view full screen content closed."); }));
}

void GoogleMediationManager::OnBannerLoadFailed(const MobileAdErrorPtr& error) {
    DebugExtensions::LogError("Google Banner view failed to load an ad with error : " + ErrorText(error));
    NotifyThenReload([&] { Ads::CollapseBanner::OnLoadFail(LoadError(error)); },
                     [this] {
                         ScheduleManager* scheduler = ScheduleManager::Ins.Get();
                         if (!scheduler) return;
                         engine::Handle<GoogleMediationManager> self(this);
                         // Scaled time: the retry waits while the game is paused.
                         scheduler->Schedule(this, 3.0f, engine::Action<>([self] {
                                                 // Tested when the three seconds are over, not when
                                                 // the retry is scheduled, so a banner hidden in the
                                                 // meantime is not brought back. If the view still
                                                 // exists, ShowBanner() reuses it and only sends a
                                                 // new request.
                                                 if (self && Ads::CollapseBanner::IsShowing())
                                                     self->ShowBanner();
                                             }));
                     });
}

// ---- interstitial --------------------------------------------------------------------------------------

void GoogleMediationManager::LoadInterstitialAd() {
    // Empties the slot before the request, so CouldShowInter() gives false until OnInterLoaded()
    // stores the next ad.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    Trace("Google Loading the interstitial ad.");
    using Callback = engine::MobileAdLoadCallback;
    engine::MobileAdsSdk::Load(engine::MobileAdFormat::Interstitial, GGInterInfo.SdkKey,
                               engine::MobileAdRequest{},
                               Callback::Bind<&GoogleMediationManager::OnInterLoaded>(this));
}

void GoogleMediationManager::OnInterLoaded(const MobileFullScreenAdPtr& ad, const MobileAdErrorPtr& error) {
    if (!ad || error) {
        DebugExtensions::LogError("Google interstitial ad failed to load an ad with error : " +
                                  ErrorText(error));
        // The retry goes through RetryLoadAdsInter(), so it waits two seconds and replaces a retry
        // that is already pending.
        NotifyThenReload([&] { Ads::Inter::OnLoadFail(LoadError(error)); }, [this] { RetryLoadAdsInter(); });
        return;
    }
    Trace("Google Interstitial ad loaded with response : " + ResponseText(ad->GetResponseInfo()));
    // Stored before OnLoaded(), so a listener that asks CouldShowInter() gets the new ad's answer.
    // Unlike the app-open ad, it is not shown from here.
    _interstitialAd = ad;
    RegisterInterEvents(*ad);
    Ads::Inter::OnLoaded();
}

bool GoogleMediationManager::CouldShowInter() {
    return _interstitialAd && _interstitialAd->CanShowAd();
}

void GoogleMediationManager::ShowInterstitialAd() {
    if (CouldShowInter()) {
        Trace("Google Showing interstitial ad.");
        _interstitialAd->Show();
        return;
    }
    // The request is not remembered: a new load is scheduled, and the caller has to ask again once
    // an ad is ready.
    DebugExtensions::LogError("Google Interstitial ad is not ready yet.");
    RetryLoadAdsInter();
}

void GoogleMediationManager::RetryLoadAdsInter() {
    // Stopping the pending retry merges several triggers into one load: calls at 0 s and 1.5 s
    // lead to a single load at 3.5 s, not to loads at 2 s and 3.5 s.
    MonoExtension::Stop(loadInterAdsCoroutine, engine::Handle<engine::Behaviour>(this));
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) return;
    loadInterAdsCoroutine = scheduler->ScheduleRealTime(
        this, 2.0f, engine::Action<>::Bind<&GoogleMediationManager::LoadInterstitialAd>(this));
}

void GoogleMediationManager::RegisterInterEvents(MobileFullScreenAd& ad) {
    engine::Handle<GoogleMediationManager> self(this);
    // Weak for the same reason as in the banner: the ad owns these handlers, and a shared pointer
    // in them would keep it from being released.
    std::weak_ptr<MobileFullScreenAd> weak = ad.weak_from_this();
    ad.OnAdPaid.Add(engine::Action<const MobileAdValue&>([self, weak](const MobileAdValue& value) {
        Trace(PaidText("Google Interstitial ad paid ", value));
        // Used only when the ad itself has gone; with the component gone as well, the unit is left
        // empty and the revenue is still reported.
        const std::string unit = self ? self->GGInterInfo.SdkKey : std::string();
        Ads::Inter::OnReceiveRevenue(Revenue(weak.lock().get(), unit, value));
    }));
    ad.OnAdImpressionRecorded.Add(
        engine::Action<>([] { Trace("Google Interstitial ad recorded an impression."); }));
    ad.OnAdClicked.Add(engine::Action<>([] { Ads::Inter::OnClicked(); }));
    ad.OnAdFullScreenContentOpened.Add(engine::Action<>([] {
        Trace("Google Interstitial ad full screen content opened.");
        Ads::Inter::OnDisplayed();
    }));
    ad.OnAdFullScreenContentClosed.Add(engine::Action<>([self] {
        Trace("Google Interstitial ad full screen content closed.");
        // The close is reported even without the component; only the reload needs it. The handle
        // is tested inside the second step, because a listener of OnClosed() may have removed the
        // component by then.
        NotifyThenReload([] { Ads::Inter::OnClosed(); },
                         [self] {
                             if (self) self->RetryLoadAdsInter();
                         });
    }));
    ad.OnAdFullScreenContentFailed.Add(
        engine::Action<const MobileAdErrorPtr&>([self](const MobileAdErrorPtr& error) {
            DebugExtensions::LogError(
                "Google Interstitial ad failed to open full screen content with error : " + ErrorText(error));
            // Passes false, so the cause's text is left out of the facade's record; a new load
            // follows after the usual two seconds.
            NotifyThenReload([&] { Ads::Inter::OnFailToDisplay(DisplayError(error, false)); },
                             [self] {
                                 if (self) self->RetryLoadAdsInter();
                             });
        }));
}

// ---- rewarded ------------------------------------------------------------------------------------------

void GoogleMediationManager::LoadReward() {
    // Drops the previous ad first, so CouldShowReward() gives false while the new request is under
    // way.
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    Trace("Google Loading the rewarded ad.");
    using Callback = engine::MobileAdLoadCallback;
    engine::MobileAdsSdk::Load(engine::MobileAdFormat::Rewarded, GGRewardInfo.SdkKey,
                               engine::MobileAdRequest{},
                               Callback::Bind<&GoogleMediationManager::OnRewardLoaded>(this));
}

void GoogleMediationManager::OnRewardLoaded(const MobileFullScreenAdPtr& ad, const MobileAdErrorPtr& error) {
    if (!ad || error) {
        DebugExtensions::LogError("Google Rewarded ad failed to load an ad with error : " + ErrorText(error));
        // No retry: the format stays without an ad until something else loads it.
        Ads::Reward::OnLoadFail(LoadError(error));
        return;
    }
    Trace("Google Rewarded ad loaded with response : " + ResponseText(ad->GetResponseInfo()));
    // In place before OnLoaded() is reported, so a listener may call ShowReward() straight away.
    _rewardedAd = ad;
    RegisterRewardEvents(*ad);
    Ads::Reward::OnLoaded();
}

bool GoogleMediationManager::CouldShowReward() {
    return _rewardedAd && _rewardedAd->CanShowAd();
}

void GoogleMediationManager::ShowReward() {
    if (!CouldShowReward()) {
        // Without a ready ad the call only schedules a load; the facade gets no display failure
        // from here, and the caller must ask again later.
        RetryLoadReward();
        return;
    }
    // The SDK's earned report is only traced. The facade hears of the reward in the close handler,
    // so granting here as well would grant it twice.
    _rewardedAd->Show(engine::Action<const engine::MobileReward&>([](const engine::MobileReward& reward) {
        Trace("Rewarded ad rewarded the user. Type: " + reward.Type +
              ", amount: " + engine::Format::Double(reward.Amount) + ".");
    }));
}

void GoogleMediationManager::RetryLoadReward() {
    // Keeps at most one pending reload, as for the interstitial, but with a delay of one second.
    MonoExtension::Stop(loadRewardAdsCoruotine, engine::Handle<engine::Behaviour>(this));
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) return;
    loadRewardAdsCoruotine = scheduler->ScheduleRealTime(
        this, 1.0f, engine::Action<>::Bind<&GoogleMediationManager::LoadReward>(this));
}

void GoogleMediationManager::RegisterRewardEvents(MobileFullScreenAd& ad) {
    engine::Handle<GoogleMediationManager> self(this);
    std::weak_ptr<MobileFullScreenAd> weak = ad.weak_from_this();
    ad.OnAdPaid.Add(engine::Action<const MobileAdValue&>([self, weak](const MobileAdValue& value) {
        Trace(PaidText("Google Rewarded ad paid ", value));
        // A fallback for an ad that has already been released; while it lives, Revenue() takes the
        // unit from the ad.
        const std::string unit = self ? self->GGRewardInfo.SdkKey : std::string();
        Ads::Reward::OnReceiveRevenue(Revenue(weak.lock().get(), unit, value));
    }));
    ad.OnAdImpressionRecorded.Add(
        engine::Action<>([] { Trace("Google Rewarded ad recorded an impression."); }));
    ad.OnAdClicked.Add(engine::Action<>([] {
        Trace("Google Rewarded ad was clicked.");
        Ads::Reward::OnClicked();
    }));
    ad.OnAdFullScreenContentOpened.Add(engine::Action<>([] {
        Trace("Google Rewarded ad full screen content opened.");
        Ads::Reward::OnDisplayed();
    }));
    ad.OnAdFullScreenContentClosed.Add(engine::Action<>([self] {
        Trace("Google Rewarded ad full screen content closed.");
        // The reward is granted at the close, whether or not the SDK reported it earned.
        NotifyThenReload(
            [] {
                // Reported before the close, so a listener of OnClosed() can count on the reward
                // having been announced.
                Ads::Reward::OnReceiveRewarded();
                Ads::Reward::OnClosed();
            },
            [self] {
                if (self) self->RetryLoadReward();
            });
    }));
    ad.OnAdFullScreenContentFailed.Add(
        engine::Action<const MobileAdErrorPtr&>([self](const MobileAdErrorPtr& error) {
            NotifyThenReload(
                [&] {
                    Ads::Reward::OnFailToDisplay(DisplayError(error, false));
                    DebugExtensions::LogError(
                        "Google ,Rewarded ad failed to open full screen content with error : " +
                        ErrorText(error));
                },
                [self] {
                    // The handle is tested only here, so the failure above reaches the facade and
                    // the log even when the component is gone.
                    if (self) self->RetryLoadReward();
                });
        }));
}

}  // namespace velmora
