#pragma once
// The ad-mediation SDK as its adapter meets it: initialisation with an initialised notification, the
// configuration's country code, the adaptive banner height for a width, a bottom-centre banner and a
// medium rectangle at a point (create, width, background colour, show, hide), interstitial and
// rewarded ads (load, is-ready, show) with their callbacks, and a mediation debugger. This stand-in
// serves no real ads; it behaves, from the adapter's side, as the real SDK does, and records what it
// was asked and what it reported.
//
// Contract:
// - State: a door to a world system of the current World (engine/scene/World.h); every call needs a
//   live World and a new World starts uninitialised, with default settings, no subscribers and an
//   empty record. Main thread only; no threads; every callback comes on the main thread.
// - Time and chance: every delay is seconds of the engine's unscaled clock, delivered by an
//   SdkTimeline (SdkTimeline.h), never inside the call that caused it; every draw comes from the
//   stand-in's own generator, seeded from Settings().Seed at the first draw (Reseed() starts again
//   from the current seed).
// - InitializeSdk(): InitDelay later the SDK is initialised and OnSdkInitializedEvent() is raised
//   with the configuration (CountryCode); when SecondInitialised holds, it is raised once more
//   InitDelay after that. A second call only records itself.
// - GetAdaptiveBannerHeight(widthDp): 50 dp below 728 dp of width, 90 dp from there on.
// - Interstitial and rewarded ads, per ad-unit id: Load starts a load unless one is in flight (then
//   it only records itself); LoadDelay later, on Chance(FillRate), the ad is ready and loaded is
//   raised; otherwise load failed with an error of code LoadFailCode (its symbolic name from
//   ErrorCodeName), a message and the ad-load-failure information. Is-ready is true only for a
//   loaded ad that has not been shown. Show takes the ad (is-ready false from the call on); when no
//   ad is ready, or on Chance(DisplayFailureRate), display failed (code AdDisplayFailed or
//   FullscreenAdNotReady) after OpenDelay. Otherwise, after OpenDelay: displayed, revenue paid
//   (Revenue whole units, with the ad information), and the application loses focus and pauses;
//   AdLength later a rewarded ad raises received reward, unless Chance(CloseBeforeEarnRate) held at
//   the show, in which case it closes at half its length without it; then the application resumes
//   and regains focus and hidden is raised. UserClick(adUnitId) on an open ad raises clicked.
// - Banner and medium rectangle: once created they load by themselves, hidden until shown: LoadDelay
//   after the creation, and every BannerRefresh seconds after that, a refresh raises loaded (on
//   Chance(FillRate)) or load failed, and a loaded view that is shown raises revenue paid at every
//   refresh; showing a loaded view raises revenue paid OpenDelay later (its impression). Width,
//   background colour, position and shown state are kept for tests (BannerView(id), MRecView(id)).
//   UserClick(adUnitId) on a shown, loaded view raises clicked and expanded, and AdLength later collapsed.
// - Records(): every call ("InitializeSdk", "CreateBanner", "SetBannerWidth",
//   "SetBannerBackgroundColor", "ShowBanner", "HideBanner", "CreateMRec", "ShowMRec", "HideMRec",
//   "LoadInterstitial", "IsInterstitialReady", "ShowInterstitial", "LoadRewardedAd",
//   "IsRewardedAdReady", "ShowRewardedAd", "ShowMediationDebugger") as Asked and every callback as
//   Reported ("SdkInitialized", "<Format>Loaded", "<Format>LoadFailed", "<Format>Displayed",
//   "<Format>DisplayFailed", "<Format>RevenuePaid", "<Format>Hidden", "<Format>Clicked",
//   "RewardedReceivedReward", "<Format>Expanded", "<Format>Collapsed", with Format one of Banner,
//   MRec, Interstitial, Rewarded); a show's detail is its placement.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/sdk/SdkTimeline.h"

namespace engine {

enum class MediationErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};

struct AdMediationSettings {
    double InitDelay = 0.5;
    bool SecondInitialised = false;
    std::string CountryCode = "US";
    double LoadDelay = 1.0;
    double FillRate = 1.0;
    MediationErrorCode LoadFailCode = MediationErrorCode::NoFill;
    double DisplayFailureRate = 0.0;
    double OpenDelay = 0.1;
    double AdLength = 5.0;
    double CloseBeforeEarnRate = 0.0;
    double BannerRefresh = 30.0;
    double Revenue = 0.002;
    std::string NetworkName = "StandInNetwork";
    std::uint64_t Seed = 1;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

struct MediationSdkConfiguration {
    std::string CountryCode;
};

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

struct MediationErrorInfo {
    MediationErrorCode Code = MediationErrorCode::Unspecified;
    std::string Message;
    std::string AdLoadFailureInfo;
};

struct MediationReward {
    std::string Label;
    int Amount = 0;
};

// What the SDK keeps about one banner or medium rectangle.
struct MediationViewState {
    std::string AdUnitId;
    MediationBannerPosition Position = MediationBannerPosition::BottomCenter;
    float XDp = 0;
    float YDp = 0;
    float WidthDp = 0;
    Color BackgroundColor;
    bool Shown = false;
    bool Loaded = false;
};

class AdMediationSdk {
public:
    AdMediationSdk() = delete;

    using AdEvent = Event<const std::string&, const MediationAdInfo&>;
    using ErrorEvent = Event<const std::string&, const MediationErrorInfo&>;

    struct ViewCallbacks {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdRevenuePaidEvent;
        AdEvent OnAdExpandedEvent;
        AdEvent OnAdCollapsedEvent;
    };
    struct FullScreenCallbacks {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdDisplayedEvent;
        Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnAdDisplayFailedEvent;
        AdEvent OnAdClickedEvent;
        AdEvent OnAdHiddenEvent;
        AdEvent OnAdRevenuePaidEvent;
        Event<const std::string&, const MediationReward&, const MediationAdInfo&> OnAdReceivedRewardEvent;
    };

    static std::string ErrorCodeName(MediationErrorCode code);

    static Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent();
    static ViewCallbacks& Banner();
    static ViewCallbacks& MRec();
    static FullScreenCallbacks& Interstitial();
    static FullScreenCallbacks& Rewarded();

    static void InitializeSdk();
    static bool IsInitialized();
    static MediationSdkConfiguration GetSdkConfiguration();
    static float GetAdaptiveBannerHeight(float widthDp);

    static void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
    static void SetBannerWidth(const std::string& adUnitId, float widthDp);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void CreateMRec(const std::string& adUnitId, float xDp, float yDp);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                 const std::string& customData);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData);
    static void ShowMediationDebugger();

    // The user taps the ad of that unit (see the contract).
    static void UserClick(const std::string& adUnitId);

    static AdMediationSettings& Settings();
    static void Reseed();
    static const std::vector<SdkRecord>& Records();
    static std::size_t Count(const std::string& name);
    static const SdkRecord* Last(const std::string& name);
    // nullptr until created.
    static const MediationViewState* BannerView(const std::string& adUnitId);
    static const MediationViewState* MRecView(const std::string& adUnitId);
};

}  // namespace engine
