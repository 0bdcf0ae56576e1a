#pragma once
// The ads facade: the game asks for an ad of a format at a named placement; a vendor adapter binds its
// own show, hide, load and readiness operations to the formats it serves and reports back through the
// notification operations. Global namespace, main thread only.
//
// State: every member below is a static door to the facade's state in the current World (a world
// system made on first use, see engine/scene/World.h), so a new World starts with a clean facade and
// nothing carries over. A public field of the facade is a function returning a reference to it
// (`Ads::AppOpen::Capping() = 1`); a read-only property returns a value or a const reference; an event
// returns the event to subscribe to. Needs a live World.
//
// Contract (formats AppOpen, Inter, Reward: the full-screen ones; CollapseBanner, Mrec: see below):
// - Bind(from, ...): the first binder of a format wins: it stores Source and the operations, sets the
//   bound flag and appends its readiness test. A later Bind only traces its refusal; its readiness test
//   is not appended and it is never called. There is no unbind. AppOpen's Bind shows at once when
//   IsShowing already holds. The facade stores LoadDelegate but never calls it for these three.
// - Readiness: AppOpen is ready when ANY of its tests is true, Inter and Reward only when ALL are;
//   tests run in the order appended, every time, and stop at the first that decides. A readiness test
//   only answers: it must not add or remove readiness tests. Asking allocates nothing.
// - CouldShow, in order (the first failing step answers false with its trace):
//     AppOpen: ads removed; not bound (no trace); capping. Every check that reaches the capping writes
//       two error-log lines, "capping" + the capping value and "timespan" + the elapsed interval.
//     Inter:   ads removed; not bound; not ready; capping.
//     Reward:  not bound; not ready (IsRemoveAds is never consulted, and there is no capping).
//   Capping: elapsed = DateTimeExtensions::TimeNow() - FullSceneAds::LastTimeShowFulLSceneAds() (signed:
//   a trusted clock set back below the stamp refuses capped requests until it has passed the stamp by
//   the capping); passes when elapsed seconds >= the capping. AppOpen's capping is customCapping when it
//   is > 0, else AppOpen::Capping(); Inter's is max(DefaultCapping, customCapping). The clock starts at
//   DateTimeExtensions::MinValue(), so the first full-screen ad of a run is never capped.
// - Show: Inter and Reward replace PlaceMent with every request (the analytics bridge reads it);
//   AppOpen changes nothing on a refusal. An accepted request stores its callbacks, becomes the open
//   request, raises EventCalled (App::SetSwitchAppByPopUp first: the pause the ad causes is not the
//   player's) and calls ShowDelegate; a refused one calls its own onFail at once, inside Show, and never
//   touches the callbacks of a request still open.
// - Outcome: an open request is settled at most once, whatever the binder reports twice: Inter and
//   AppOpen by their first OnClosed (OnComplete) or OnFailToDisplay (OnFail); Reward by its first
//   OnReceiveRewarded (OnComplete: the reward was earned) or OnFailToDisplay (OnFail). A rewarded ad
//   closed without a reward calls nothing back. A load failure never calls a caller. The events are
//   raised for every report; the callbacks only for the open request. The request is settled before its
//   callback runs, so a callback may start the next request.
// - Shared clock: OnDisplayed stamps LastTimeShowFulLSceneAds (and names the format in FullSceneName),
//   OnClosed stamps it again; both raise FullSceneAds' plain events.
// - Revenue: a format's OnReceiveRevenue raises Ads::Revenue::EventTrackRev() first, then the format's
//   own EventReceiveRevenue(); every listener gets the adapter's record itself.
// - The facade catches nothing: a failure raised by a listener, a readiness test, a binder operation or
//   a callback reaches the caller of the facade operation and the steps after it do not run.
//
// Banner and medium rectangle (CollapseBanner, Mrec): a request (ShowBanner / ShowMrec) always replaces
// Placement; unless the ad is already requested (IsShowing) or ads are removed it marks it requested,
// raises EventCalled and, when bound, calls ShowDelegate. A request made before any binder waits: the
// first Bind carries it out at once. IsReallyShowing is set by the first OnDisplayed after a request and
// cleared by the facade's own hide, which raises EventClosed (whether or not the ad was ever on screen)
// and calls HideDelegate when set. Size and Position are the pixel layout a binder last published with
// SetLayout ((0, 0) until then), kept across hides. Load-failure, display-failure and revenue messages
// are always written; every other message of the facade is a trace (DebugExtensions::Log with the
// release flag off).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/text/DateTime.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

class Ads {
public:
    Ads() = delete;

    // When true, app-open, interstitial, banner and medium-rectangle requests are refused; rewarded ones
    // never look at it. Nothing in the game sets it.
    static bool& IsRemoveAds();

    // One ad failure; every text "UnDefined" unless supplied.
    class AdsError {
    public:
        AdsError();
        AdsError(std::string domain, std::string errorCode, std::string errorMessage,
                 std::string errorResponse);
        // errorCode -1 gives "UnDefined", any other its decimal text.
        AdsError(std::string domain, std::int32_t errorCode, std::string errorMessage,
                 std::string errorResponse);

        std::string Domain;
        std::string ErrorCode;
        std::string ErrorMessage;
        std::string ErrorResponse;
    };

    class Revenue {
    public:
        Revenue() = delete;

        // One ad-revenue report, built by an adapter and never changed by the facade. RevValue is the
        // impression's revenue as the reporting adapter gives it (whole units of RevCode from the
        // mediation adapter, micro-units from the mobile-ads adapter).
        class AdsRevTrack {
        public:
            AdsRevTrack(std::string countryCode, double revValue, std::string revCode, std::string unitId,
                        std::string adsSource, std::string format, std::string placeMent);

            std::string CountryCode;
            double RevValue;
            std::string RevCode;
            std::string UnitId;
            std::string AdsSource;
            std::string Format;
            std::string PlaceMent;
        };

        // Raised once for every revenue report of every format, before the format's own revenue event.
        static engine::Event<const AdsRevTrack&>& EventTrackRev();
        static void OnRevenuePaid(const AdsRevTrack& adsRev);
    };

    using RevenueEvent = velmora::SequeneEventControl<const Revenue::AdsRevTrack&>;
    using ReadyTest = engine::Func<bool>;

    // The clock the three full-screen formats share for capping.
    class FullSceneAds {
    public:
        FullSceneAds() = delete;

        // Minimum spacing of interstitials in whole seconds (30 until set; taken unchecked).
        static std::int32_t DefaultCapping();
        static void SetDefaultCapping(std::int32_t cappingValue);
        // When the last full-screen ad was displayed or closed (a trusted-clock time).
        static engine::DateTime& LastTimeShowFulLSceneAds();
        static void SetLastTiemShowAppFullSceneTo(engine::DateTime dateTime);
        // "appopen", "inter" or "reward": the format displayed last ("UnDefined" before any).
        static const std::string& FullSceneName();

        static engine::Event<>& EventAdsFullScreenDisplayed();
        static engine::Event<>& EventAdsFullScreenClose();

        static void OnAdsFullScreenDisplayed(const std::string& fullSceneName);
        static void OnAdsFulLScreenHided();
    };

    class AppOpen {
    public:
        AppOpen() = delete;

        // Start-up hook (before the first scene): clears the bound flag, nothing else.
        static void RuntimeInit();

        static const std::string& Source();
        static float& Capping();
        static std::string& PlaceMent();
        static bool& _isBinded();
        static const ::Ads::AdsError& AdsError();
        static bool IsShowing();
        static bool IsRemoved() { return IsRemoveAds(); }
        static engine::Action<>& OnComplete();
        static engine::Action<>& OnFail();

        static engine::Event<>& EventCalled();
        static engine::Event<>& EventClosed();
        static engine::Event<>& EventLoaded();
        static engine::Event<>& EventLoadFail();
        static engine::Event<>& EventDisplayed();
        static engine::Event<>& EventClicked();
        static engine::Event<>& EventDisplayFail();
        static engine::Event<const Revenue::AdsRevTrack&>& EventReceiveRevenue();

        static engine::Action<>& ShowDelegate();
        static engine::Action<>& HideDelegate();
        static engine::Action<>& LoadDelegate();
        static std::vector<ReadyTest>& IsReadyDelegates();

        static void Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                         engine::Action<> load, ReadyTest isReady);
        static void AddShowCondition(ReadyTest isReady);

        static void Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail,
                         float customCapping);
        static bool IsAdsReady();
        static bool CouldShow(float customCapping);
        static void HideAppOpen();

        static void OnLoaded();
        static void OnLoadFail(const ::Ads::AdsError& error);
        static void OnDisplayed();
        static void OnClosed();
        static void OnClicked();
        static void OnFailToDisplay(const ::Ads::AdsError& error);
        static void OnReceiveRevenue(const Revenue::AdsRevTrack& revenue);
    };

    class Inter {
    public:
        Inter() = delete;

        static const std::string& Source();
        static std::string& PlaceMent();
        static const ::Ads::AdsError& AdsError();
        static bool IsRemoved() { return IsRemoveAds(); }
        static engine::Action<>& OnComplete();
        static engine::Action<>& OnFail();

        static velmora::SequeneEventControl<>& EventCalled();
        static velmora::SequeneEventControl<>& EventClosed();
        static velmora::SequeneEventControl<>& EventLoaded();
        static velmora::SequeneEventControl<>& EventLoadFail();
        static velmora::SequeneEventControl<>& EventDisplayed();
        static velmora::SequeneEventControl<>& EventClicked();
        static velmora::SequeneEventControl<>& EventDisplayFail();
        static RevenueEvent& EventReceiveRevenue();

        static engine::Action<>& LoadDelegate();
        static engine::Action<>& ShowDelegate();
        static std::vector<ReadyTest>& IsReadyDelegates();

        static void Bind(const std::string& from, engine::Action<> show, engine::Action<> load,
                         ReadyTest isReady);
        // For the framework's own use: further readiness tests, and taking out the first equal one.
        static void AddShowInterCondition(ReadyTest isReady);
        static void RemoveInterCondition(const ReadyTest& isReady);

        static void Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail,
                         float customCapping);
        static bool CouldShow(float customCapping);

        static void OnLoaded();
        static void OnLoadFail(const ::Ads::AdsError& error);
        static void OnDisplayed();
        static void OnClosed();
        static void OnClicked();
        static void OnFailToDisplay(const ::Ads::AdsError& error);
        static void OnReceiveRevenue(const Revenue::AdsRevTrack& revenue);
    };

    class Reward {
    public:
        Reward() = delete;

        static const std::string& Source();
        static bool IsBinded();
        static std::string& PlaceMent();
        static const ::Ads::AdsError& AdsError();
        static bool IsRemoved() { return IsRemoveAds(); }
        static engine::Action<>& OnComplete();
        static engine::Action<>& OnFail();

        static velmora::SequeneEventControl<>& EventCalled();
        static velmora::SequeneEventControl<>& EventClosed();
        static velmora::SequeneEventControl<>& EventLoaded();
        static velmora::SequeneEventControl<>& EventLoadFail();
        static velmora::SequeneEventControl<>& EventDisplayed();
        static velmora::SequeneEventControl<>& EventClicked();
        static velmora::SequeneEventControl<>& EventFailToDisplayed();
        static velmora::SequeneEventControl<>& EventReceiveReward();
        static RevenueEvent& EventReceiveRevenue();

        static engine::Action<>& LoadDelegate();
        static engine::Action<>& ShowDelegate();
        static std::vector<ReadyTest>& IsReadyDelegates();

        static void Bind(const std::string& from, engine::Action<> showDelegate,
                         engine::Action<> loadDelegate, ReadyTest isReadyDelegate);
        static void AddShowCondition(ReadyTest isReady);

        static void Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail);
        static bool CouldShow();

        static void OnLoaded();
        static void OnLoadFail(const ::Ads::AdsError& error);
        static void OnDisplayed();
        static void OnClosed();
        static void OnClicked();
        static void OnFailToDisplay(const ::Ads::AdsError& error);
        static void OnReceiveRevenue(const Revenue::AdsRevTrack& revenue);
        static void OnReceiveRewarded();
    };

    // The bottom banner; a request may ask for its collapsible form.
    class CollapseBanner {
    public:
        CollapseBanner() = delete;

        static engine::Vector2 Size();
        static engine::Vector2 Position();
        static const std::string& Source();
        static std::string& Placement();
        static bool IsShowing();
        static bool IsReallyShowing();
        static bool& IsCollapse();
        static bool IsRemoved() { return IsRemoveAds(); }
        static const ::Ads::AdsError& AdsError();

        static engine::Event<>& EventCalled();
        static engine::Event<>& EventDisplayed();
        static engine::Event<>& EventClosed();
        static engine::Event<>& EventLoaded();
        static engine::Event<>& EventLoadFail();
        static engine::Event<>& EventFailToDisplay();
        static RevenueEvent& EventReceiveRevenue();

        static engine::Action<>& ShowDelegate();
        static engine::Action<>& HideDelegate();
        static engine::Action<>& LoadDelegate();

        static void Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                         engine::Action<> load);
        static void SetLayout(engine::Vector2 bannerSize, engine::Vector2 bannerPosition);
        static void ShowBanner(bool isCollapse, const std::string& placement);
        static void HideBanner();
        static bool CouldShow();
        static void Load();
        static void OnCalled();

        static void OnDisplayed();
        static void OnLoaded();
        static void OnLoadFail(const ::Ads::AdsError& error);
        static void OnFailToDisplay();
        static void OnReceiveRevenue(const Revenue::AdsRevTrack& revenue);
    };

    // The 300x250 medium rectangle.
    class Mrec {
    public:
        Mrec() = delete;

        static engine::Vector2 Size();
        static engine::Vector2 Position();
        static const std::string& Source();
        static std::string& Placement();
        static bool IsShowing();
        static bool IsReallyShowing();
        static bool IsRemoved() { return IsRemoveAds(); }
        static const ::Ads::AdsError& AdsError();

        static engine::Event<>& EventCalled();
        static engine::Event<>& EventDisplayed();
        static engine::Event<>& EventClosed();
        static engine::Event<>& EventLoaded();
        static engine::Event<>& EventLoadFail();
        static engine::Event<>& EventFailToDisplay();
        static RevenueEvent& EventReceiveRevenue();

        static engine::Action<>& ShowDelegate();
        static engine::Action<>& HideDelegate();
        static engine::Action<>& LoadDelegate();

        static void Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                         engine::Action<> load);
        static void SetLayout(engine::Vector2 mrecSize, engine::Vector2 mrecPosition);
        static void ShowMrec(const std::string& placement);
        static void HideMRec();
        static bool CouldShow();
        static void Load();
        static void OnCalled();

        static void OnDisplayed();
        static void OnLoaded();
        static void OnLoadFail(const ::Ads::AdsError& error);
        static void OnFailToDisplay();
        static void OnReceiveRevenue(const Revenue::AdsRevTrack& revenue);
    };
};

// The revenue record under its shared name.
using AdsRevTrack = Ads::Revenue::AdsRevTrack;

// A marker for placement texts; it carries no data and has no effect.
class AdsPlacementAttribute {};
