#pragma once
// The mobile-ads adapter: attaches the mobile-ads SDK (engine/sdk/MobileAdsSdk.h) to the ads facade.
//
// Contract:
// - Creation (Awake): the SDK is told to raise its events on the main thread first; then, when
//   _selfSetUp holds, Setup() runs. (The option comes first because the consent wait may already
//   hold, and the scheduler then starts the SDK inside Setup itself.)
// - Setup(): registers the optional start-up dependency "GoogleMediation" (2 s, state IsInit) and
//   waits, once per frame on this component, for GoogleConsentInfomation::IsDone(); then initialises
//   the SDK. When the SDK reports its initialisation: IsInit() holds, and each enabled format is set
//   up in this order: app-open (bound as "gg"), banner, interstitial, rewarded (bound as "Google"),
//   each full-screen format loaded at once whether or not the facade accepted its bind.
// - Loads: a held ad of the format is destroyed first; a failure (no ad, or an error; a report with
//   neither an ad nor an error counts as a failure with an all-"UnDefined" AdsError) is logged as an
//   error and passed to the facade; app-open retries after 1.0 s of real time, the interstitial
//   after 2.0 s (one pending timer, restarted by every new retry), the rewarded ad not at all.
// - Shows: app-open without a showable ad stays pending until the next successful load; an
//   interstitial or rewarded show without a showable ad restarts that format's reload timer.
// - Closes: app-open reloads at once; the interstitial reloads 2.0 s and the rewarded ad 1.0 s of
//   real time later; a closed rewarded ad always reports its reward before its close. A reload or
//   retry that follows a facade notification (closed, reward, display failure, load failure) is
//   made even when that notification's listener throws; the failure then goes on to the SDK.
// - Banner: shown by loading a fresh request (extra "collapsible" = "bottom" while the facade's
//   IsCollapse holds); a failed banner load while the banner is still requested shows it again 3.0 s
//   of scaled time later. The adapter publishes no banner layout (the banner counts as 0 pixels).
// - Revenue: interstitial and rewarded paid events go to the facade in micro-units as the SDK gives
//   them ("US", the SDK's currency, the ad's unit id, "google_ads", "UnDefined", "UnDefined"); an
//   app-open paid event is only traced, a banner's marks the banner displayed.
// - IsInit() is per World (a world system); every pending timer runs on this component.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/sdk/MobileAdsSdk.h"

namespace velmora {

struct GGAppOpenInfo {
    bool IsEnable = false;
    std::string SdkKey;
    static void AuthoredFields(engine::FieldList<GGAppOpenInfo>& f);
};
struct GGBannerInfo {
    bool IsEnable = false;
    std::string SdkKey;
    float BannerHeightInDp = 50;
    static void AuthoredFields(engine::FieldList<GGBannerInfo>& f);
};
struct GGInterInfo {
    bool IsEnable = false;
    std::string SdkKey;
    static void AuthoredFields(engine::FieldList<GGInterInfo>& f);
};
struct GGRewardInfo {
    bool IsEnable = false;
    std::string SdkKey;
    static void AuthoredFields(engine::FieldList<GGRewardInfo>& f);
};

class GoogleMediationManager : public engine::Behaviour {
public:
    static bool IsInit();
    static void AuthoredFields(engine::FieldList<GoogleMediationManager>& f);

    bool _selfSetUp = true;
    struct GGAppOpenInfo GGAppOpenInfo;
    struct GGBannerInfo GGBannerInfo;
    struct GGInterInfo GGInterInfo;
    struct GGRewardInfo GGRewardInfo;

    void Awake() override;
    void Setup();
    bool IsAdAvailable();

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void HideAppOpen();
    void DestroyAppOpen();
    void TryCreateBannerView();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    bool CouldShowInter();
    void LoadReward();
    void ShowReward();
    bool CouldShowReward();
    void RetryLoadAdsInter();
    void RetryLoadReward();

    // What the adapter holds, for tests.
    const engine::MobileFullScreenAdPtr& HeldAppOpen() const { return appOpenAd; }
    const engine::MobileFullScreenAdPtr& HeldInterstitial() const { return _interstitialAd; }
    const engine::MobileFullScreenAdPtr& HeldRewarded() const { return _rewardedAd; }
    const std::shared_ptr<engine::MobileBannerView>& HeldBanner() const { return bannerView; }
    bool IsAppOpenRequested() const { return isRequestLoadAds; }
    const engine::RoutineHandle& InterRetryTimer() const { return loadInterAdsCoroutine; }
    const engine::RoutineHandle& RewardRetryTimer() const { return loadRewardAdsCoruotine; }

private:
    void OnSdkInitialized(const engine::MobileAdsInitStatus& status);
    void InitlizeAppOpen();
    void InitializeBanner();
    void InitializeInter();
    void InitializeRewarded();
    bool IsAppOpenReady();

    void OnAppOpenLoaded(const engine::MobileFullScreenAdPtr& ad, const engine::MobileAdErrorPtr& error);
    void OnInterLoaded(const engine::MobileFullScreenAdPtr& ad, const engine::MobileAdErrorPtr& error);
    void OnRewardLoaded(const engine::MobileFullScreenAdPtr& ad, const engine::MobileAdErrorPtr& error);
    void RegisterAppOpenEvents(engine::MobileFullScreenAd& ad);
    void RegisterInterEvents(engine::MobileFullScreenAd& ad);
    void RegisterRewardEvents(engine::MobileFullScreenAd& ad);
    void RegisterBannerEvents(engine::MobileBannerView& view);
    void OnBannerLoadFailed(const engine::MobileAdErrorPtr& error);

    engine::MobileFullScreenAdPtr appOpenAd;
    std::shared_ptr<engine::MobileBannerView> bannerView;
    engine::MobileFullScreenAdPtr _interstitialAd;
    engine::MobileFullScreenAdPtr _rewardedAd;
    bool isRequestLoadAds = false;
    engine::RoutineHandle loadInterAdsCoroutine;
    engine::RoutineHandle loadRewardAdsCoruotine;
};

}  // namespace velmora
