#pragma once
// The mobile-ads SDK as its adapter meets it: a main-thread option, initialisation with a completion
// callback, app-open, interstitial and rewarded ads (load, can-show, show, destroy), a bottom banner
// view loaded with requests that may carry extras, and per-ad paid, impression, click, opened, closed
// and failure events. This stand-in serves no real ads; it behaves, from the adapter's side, as the
// real SDK does, and records what it was asked and what it reported.
//
// Contract:
// - State: a door to a world system of the current World (engine/scene/World.h); every call needs a
//   live World and a new World starts uninitialised, with default settings and an empty record.
//   Main thread only; no threads.
// - Time and chance: every delay below is seconds of the engine's unscaled clock, delivered by an
//   SdkTimeline (SdkTimeline.h): a callback never comes inside the call that caused it. Every draw
//   comes from the stand-in's own generator, seeded from Settings().Seed when the system is made;
//   Reseed() restarts it from the current Settings().Seed.
// - Main thread: SetRaiseAdEventsOnMainThread(true) asks for every event on the main thread. The SDK
//   decides where a request's callbacks go when the request is made (Initialize, a load, a banner
//   load, a show): a callback of a request made while the option was off would come on another
//   thread; the stand-in still delivers it, and records a violation in Violations() (and logs an
//   error). Tests treat any violation as a failure.
// - Initialize(onComplete): onComplete(status) after InitDelay; later calls complete too.
// - Load(format, adUnitId, request, callback): exactly one callback, after LoadDelay: an ad and no
//   error when Chance(FillRate) holds; otherwise, when Chance(EmptyAnswerRate) holds, neither an ad
//   nor an error; otherwise no ad and an error of domain ErrorDomain, code LoadErrorCode (3 no fill,
//   2 network error, 0 internal error) with a response information.
// - A full-screen ad: CanShowAd() is true until it is shown or destroyed. Show() (rewarded: with an
//   earned-reward callback) on an ad that cannot be shown reports a failure to open (code 4, "ad
//   already used") after OpenDelay. Otherwise, after OpenDelay: when Chance(DisplayFailureRate), a
//   failure to open whose error has a cause (an inner error); else opened, impression recorded,
//   paid (PaidMicros micro-units of CurrencyCode), then the application loses focus and pauses
//   (World::SendFocus(false), SendPause(true)). AdLength later a rewarded ad earns its reward (the
//   earned-reward callback), unless Chance(CloseBeforeEarnRate) held at the show, in which case it
//   closes at half its length without it; then the application resumes and regains focus
//   (SendPause(false), SendFocus(true)) and closed is raised. UserClick() while it is open raises
//   clicked. Destroy() drops every event still due (an ad destroyed while open gives the application
//   its pause and focus back, with no closed event).
// - A banner view (CreateBannerView): each LoadAd(request) replaces whatever the view was loading or
//   showing: after LoadDelay, on Chance(FillRate), loaded, impression and paid, and then the view
//   refreshes by itself every BannerRefresh seconds with the same draw and events; on a failed draw
//   load failed with an error, and no refresh follows. Destroy() stops it for good. UserClick() on a
//   shown banner raises clicked, opened and, AdLength later, closed.
// - Records(): every call ("SetRaiseAdEventsOnMainThread", "Initialize", "Load", "CanShowAd",
//   "Show", "Destroy", "CreateBannerView", "LoadBanner", "DestroyBanner") as Asked and every
//   callback ("InitializationComplete", "AdLoaded", "AdFailedToLoad", "AdLoadAnsweredNothing",
//   "AdOpened", "AdImpression", "AdPaid", "AdFailedToOpen", "UserEarnedReward", "AdClosed",
//   "AdClicked", "BannerLoaded", "BannerFailedToLoad", "BannerPaid", "BannerClicked", ...) as
//   Reported, with the ad-unit id; a banner load's detail lists its request's extras as key=value.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/sdk/SdkTimeline.h"

namespace engine {

struct MobileAdsSettings {
    double InitDelay = 0.5;
    double LoadDelay = 1.0;
    double FillRate = 1.0;
    // Share of failed loads that answer with neither an ad nor an error.
    double EmptyAnswerRate = 0.0;
    std::int32_t LoadErrorCode = 3;
    double DisplayFailureRate = 0.0;
    double OpenDelay = 0.1;
    double AdLength = 5.0;
    double CloseBeforeEarnRate = 0.0;
    double BannerRefresh = 30.0;
    std::int64_t PaidMicros = 1500;
    std::string CurrencyCode = "USD";
    std::uint64_t Seed = 1;
};

enum class MobileAdFormat { AppOpen, Interstitial, Rewarded };
enum class MobileAdPosition { Top, Bottom };

struct MobileAdSize {
    int Width = 320;
    int Height = 50;
    static MobileAdSize Banner() { return {320, 50}; }
};

struct MobileAdRequest {
    std::vector<std::pair<std::string, std::string>> Extras;
    void AddExtra(std::string key, std::string value) {
        Extras.emplace_back(std::move(key), std::move(value));
    }
};

struct MobileAdsInitStatus {
    bool Ready = true;
};

class MobileResponseInfo {
public:
    MobileResponseInfo(std::string responseId, std::string adapter)
        : _responseId(std::move(responseId)), _adapter(std::move(adapter)) {}
    const std::string& GetResponseId() const { return _responseId; }
    std::string ToString() const;

private:
    std::string _responseId;
    std::string _adapter;
};

class MobileAdError {
public:
    MobileAdError(std::string domain, std::int32_t code, std::string message,
                  std::shared_ptr<const MobileAdError> cause = {},
                  std::shared_ptr<const MobileResponseInfo> response = {})
        : _domain(std::move(domain)),
          _code(code),
          _message(std::move(message)),
          _cause(std::move(cause)),
          _response(std::move(response)) {}

    const std::string& GetDomain() const { return _domain; }
    std::int32_t GetCode() const { return _code; }
    const std::string& GetMessage() const { return _message; }
    // The inner error of a failure to open, or nullptr.
    const std::shared_ptr<const MobileAdError>& GetCause() const { return _cause; }
    // A load error's response information, or nullptr.
    const std::shared_ptr<const MobileResponseInfo>& GetResponseInfo() const { return _response; }
    std::string ToString() const;

private:
    std::string _domain;
    std::int32_t _code;
    std::string _message;
    std::shared_ptr<const MobileAdError> _cause;
    std::shared_ptr<const MobileResponseInfo> _response;
};

struct MobileAdValue {
    std::int64_t Value = 0;  // micro-units of the currency
    std::string CurrencyCode;
};

struct MobileReward {
    std::string Type;
    double Amount = 0;
};

using MobileAdErrorPtr = std::shared_ptr<const MobileAdError>;

class MobileFullScreenAd : public std::enable_shared_from_this<MobileFullScreenAd> {
public:
    MobileFullScreenAd(MobileAdFormat format, std::string adUnitId,
                       std::shared_ptr<const MobileResponseInfo> info, bool onMainThread)
        : _format(format),
          _adUnitId(std::move(adUnitId)),
          _info(std::move(info)),
          _onMainThread(onMainThread) {}

    MobileAdFormat Format() const { return _format; }
    const std::string& GetAdUnitID() const { return _adUnitId; }
    const std::shared_ptr<const MobileResponseInfo>& GetResponseInfo() const { return _info; }
    bool CanShowAd();
    void Show();
    void Show(Action<const MobileReward&> onUserEarnedReward);
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    bool IsOpen() const { return _open; }
    void UserClick();

    Event<const MobileAdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const MobileAdErrorPtr&> OnAdFullScreenContentFailed;

private:
    void Present(Action<const MobileReward&> onUserEarnedReward);
    void Close(bool onMainThread);
    // Delivers step after delay unless the ad has been destroyed by then.
    void Later(double delay, std::function<void(MobileFullScreenAd&)> step);

    MobileAdFormat _format;
    std::string _adUnitId;
    std::shared_ptr<const MobileResponseInfo> _info;
    bool _onMainThread;
    bool _shown = false;
    bool _open = false;
    bool _destroyed = false;
};

class MobileBannerView : public std::enable_shared_from_this<MobileBannerView> {
public:
    MobileBannerView(std::string adUnitId, MobileAdSize size, MobileAdPosition position)
        : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

    void LoadAd(const MobileAdRequest& request);
    void Destroy();
    void UserClick();
    const std::string& GetAdUnitID() const { return _adUnitId; }
    MobileAdSize Size() const { return _size; }
    MobileAdPosition Position() const { return _position; }
    const std::shared_ptr<const MobileResponseInfo>& GetResponseInfo() const { return _info; }
    bool IsDestroyed() const { return _destroyed; }
    // A filled banner is on screen until the next load fails or the view is destroyed.
    bool IsShowing() const { return _showing; }
    const MobileAdRequest& LastRequest() const { return _lastRequest; }

    Event<> OnBannerAdLoaded;
    Event<const MobileAdErrorPtr&> OnBannerAdLoadFailed;
    Event<const MobileAdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

private:
    void Fetch(std::uint64_t generation, bool onMainThread);

    std::string _adUnitId;
    MobileAdSize _size;
    MobileAdPosition _position;
    std::shared_ptr<const MobileResponseInfo> _info;
    MobileAdRequest _lastRequest;
    std::uint64_t _generation = 0;
    bool _showing = false;
    bool _destroyed = false;
};

using MobileFullScreenAdPtr = std::shared_ptr<MobileFullScreenAd>;
using MobileAdLoadCallback = Action<const MobileFullScreenAdPtr&, const MobileAdErrorPtr&>;

class MobileAdsSdk {
public:
    static constexpr const char* ErrorDomain = "mobile-ads";

    MobileAdsSdk() = delete;

    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static bool RaisesAdEventsOnMainThread();
    static void Initialize(Action<const MobileAdsInitStatus&> onComplete);
    static bool IsInitialized();
    static void Load(MobileAdFormat format, const std::string& adUnitId, const MobileAdRequest& request,
                     MobileAdLoadCallback callback);
    static std::shared_ptr<MobileBannerView> CreateBannerView(const std::string& adUnitId, MobileAdSize size,
                                                              MobileAdPosition position);

    static MobileAdsSettings& Settings();
    static void Reseed();
    static const std::vector<SdkRecord>& Records();
    static std::size_t Count(const std::string& name);
    static const SdkRecord* Last(const std::string& name);
    static const std::vector<std::string>& Violations();
    // The ads and banner views the SDK has handed out and not yet seen destroyed or dropped.
    static std::vector<MobileFullScreenAdPtr> LiveAds();
    static std::vector<std::shared_ptr<MobileBannerView>> LiveBanners();

private:
    friend class MobileFullScreenAd;
    friend class MobileBannerView;
};

}  // namespace engine
