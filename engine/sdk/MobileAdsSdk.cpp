/*
 * Simulates ad loading, showing and banner refreshing by scheduling steps on one timeline held in
 * the current World's state. A request is recorded as asked, captures the main-thread option and
 * queues a step; the step looks the state up again, draws an outcome where one is needed, records
 * a report and then raises the listeners inside Raise. Full-screen ads go from Load through
 * Present to Close, while a banner's Fetch reschedules itself after each fill. The state holds
 * only weak pointers to ads and banners, so the callers' shared pointers decide how long those
 * live.
 */
#include "engine/sdk/MobileAdsSdk.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using Kind = SdkRecord::Kind;

struct MobileAdsState final : WorldSystem {
    explicit MobileAdsState(World& world) : TheWorld(world), Clock(world) {}

    World& TheWorld;
    MobileAdsSettings Settings;
    // Empty until the first draw, so a Seed assigned after the World is made still counts as long
    // as nothing has been drawn yet.
    std::optional<SdkRandom> Draws;
    SdkTimeline Clock;
    SdkLog Log;
    std::vector<std::string> Violations;
    // Weak, so this list does not keep an ad alive; Alive sweeps out the expired entries when the
    // live ads are asked for.
    std::vector<std::weak_ptr<MobileFullScreenAd>> Ads;
    std::vector<std::weak_ptr<MobileBannerView>> Banners;
    std::uint64_t NextResponse = 1;
    bool MainThread = false;
    bool Initialized = false;

    bool Chance(double rate) {
        if (!Draws) Draws.emplace(Settings.Seed);
        return Draws->Chance(rate);
    }
    std::shared_ptr<const MobileResponseInfo> NewResponse() {
        // The post-increment gives the first response the suffix 1. Filled and failed loads share
        // the counter, and Reseed does not restart it.
        return std::make_shared<MobileResponseInfo>("stand-in-response-" + std::to_string(NextResponse++),
                                                    "stand-in adapter");
    }
};

MobileAdsState& State() {
    return World::Require().GetSystem<MobileAdsState>();
}

void Asked(std::string name, std::string adUnitId = {}, std::string detail = {}) {
    MobileAdsState& s = State();
    s.Log.Add(s.Clock, Kind::Asked, std::move(name), std::move(adUnitId), std::move(detail));
}

// Records a callback and, when its request was made off the main thread, the violation.
void Reported(bool onMainThread, const std::string& name, const std::string& adUnitId) {
    // The flag is the option as captured by the request behind this callback, not its present
    // value, so turning the option on later does not clear callbacks already under way.
    MobileAdsState& s = State();
    s.Log.Add(s.Clock, Kind::Reported, name, adUnitId);
    if (onMainThread) return;
    std::string violation =
        "The mobile-ads SDK raised \"" + name + "\" for \"" + adUnitId +
        "\" off the main thread: its request was made before the main-thread option was set.";
    // Logged before the move below, which leaves the string without a dependable content.
    engine::Log::Error(violation);
    s.Violations.push_back(std::move(violation));
}

// One callback: a failure raised by a listener is logged and the SDK's own work goes on, as its
// main-thread dispatcher would.
template <typename F>
void Raise(F&& raise) {
    try {
        raise();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

const char* FormatName(MobileAdFormat format) {
    switch (format) {
        case MobileAdFormat::AppOpen:
            return "app_open";
        case MobileAdFormat::Interstitial:
            return "interstitial";
        case MobileAdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

std::string LoadErrorMessage(std::int32_t code) {
    switch (code) {
        case 0:
            return "Internal error.";
        case 1:
            return "Invalid request.";
        case 2:
            return "Network error.";
        case 3:
            return "No fill.";
        default:
            return "Load failed.";
    }
}

// Prunes the list and collects the survivors in one pass. The lock is taken before IsDestroyed is
// read, so the item cannot expire between the two, and the returned shared pointers keep the items
// alive for as long as the caller holds them.
template <typename T>
std::vector<std::shared_ptr<T>> Alive(std::vector<std::weak_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> out;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::weak_ptr<T>& weak) {
                                  auto item = weak.lock();
                                  if (!item || item->IsDestroyed()) return true;
                                  out.push_back(std::move(item));
                                  return false;
                              }),
               list.end());
    return out;
}

}  // namespace

std::string MobileResponseInfo::ToString() const {
    return "{ResponseId: " + _responseId + ", Adapter: " + _adapter + "}";
}

std::string MobileAdError::ToString() const {
    std::string text = "Code: " + std::to_string(_code) + ", Message: " + _message + ", Domain: " + _domain;
    // Causes nest by recursion: an error with code 0 caused by one with code 1 reads "Code: 0,
    // ..., Cause: {Code: 1, ...}".
    if (_cause) text += ", Cause: {" + _cause->ToString() + "}";
    return text;
}

// ---- full-screen ads ------------------------------------------------------------------------------

bool MobileFullScreenAd::CanShowAd() {
    Asked("CanShowAd", _adUnitId);
    return !_shown && !_destroyed;
}

void MobileFullScreenAd::Show() {
    Present({});
}

void MobileFullScreenAd::Show(Action<const MobileReward&> onUserEarnedReward) {
    Present(std::move(onUserEarnedReward));
}

void MobileFullScreenAd::Destroy() {
    Asked("Destroy", _adUnitId);
    // Set before anything else so that steps queued through Later find it and drop out. A second
    // Destroy is recorded again but stops at the check below, because _open is already false.
    _destroyed = true;
    if (!_open) return;
    // Destroyed while on screen: the ad's window goes away and the game comes back without a close.
    _open = false;
    MobileAdsState& s = State();
    Raise([&] { s.TheWorld.SendPause(false); });
    Raise([&] { s.TheWorld.SendFocus(true); });
}

void MobileFullScreenAd::UserClick() {
    if (!_open) return;
    // A click reports with the option captured when the ad was loaded, whereas the events of a
    // show use the option as it stood at Show.
    Reported(_onMainThread, "AdClicked", _adUnitId);
    Raise([&] { OnAdClicked.Invoke(); });
}

void MobileFullScreenAd::Later(double delay, std::function<void(MobileFullScreenAd&)> step) {
    // The queued step holds the ad weakly: if the last owner lets go before the delay is over, the
    // step is dropped just as it is for a destroyed ad.
    std::weak_ptr<MobileFullScreenAd> weak = weak_from_this();
    State().Clock.After(delay, [weak, step = std::move(step)] {
        auto ad = weak.lock();
        if (!ad || ad->_destroyed) return;
        step(*ad);
    });
}

void MobileFullScreenAd::Present(Action<const MobileReward&> onUserEarnedReward) {
    MobileAdsState& s = State();
    Asked("Show", _adUnitId, FormatName(_format));
    const bool onMain = s.MainThread;
    const MobileAdsSettings& settings = s.Settings;
    // A repeated show still answers through the failure event, after OpenDelay, so the caller gets
    // no result from Show itself.
    if (_shown || _destroyed) {
        Later(settings.OpenDelay, [onMain](MobileFullScreenAd& ad) {
            Reported(onMain, "AdFailedToOpen", ad._adUnitId);
            auto error = std::make_shared<const MobileAdError>(MobileAdsSdk::ErrorDomain, 4,
                                                               "The ad has already been used.");
            Raise([&] { ad.OnAdFullScreenContentFailed.Invoke(error); });
        });
        return;
    }
    // Set before the draw, so an ad that then fails to open is used up as well: CanShowAd turns
    // false and another Show reports code 4.
    _shown = true;
    if (s.Chance(settings.DisplayFailureRate)) {
        Later(settings.OpenDelay, [onMain](MobileFullScreenAd& ad) {
            Reported(onMain, "AdFailedToOpen", ad._adUnitId);
            auto cause =
                std::make_shared<const MobileAdError>("stand-in-network", 1, "The renderer could not start.");
            auto error = std::make_shared<const MobileAdError>(MobileAdsSdk::ErrorDomain, 0,
                                                               "The ad failed to open.", cause);
            Raise([&] { ad.OnAdFullScreenContentFailed.Invoke(error); });
        });
        return;
    }
    // The format is tested first, so only a rewarded ad asks for this second draw. Reordering the
    // draws, or adding one, would change the outcomes that a given seed produces from here on.
    const bool closesEarly = _format == MobileAdFormat::Rewarded && s.Chance(settings.CloseBeforeEarnRate);
    // The length is fixed at the show, while the paid amount and currency are read from the
    // settings when the ad opens.
    const double length = settings.AdLength;
    Later(settings.OpenDelay, [onMain, closesEarly, length, onUserEarnedReward](MobileFullScreenAd& ad) {
        MobileAdsState& state = State();
        ad._open = true;
        Reported(onMain, "AdOpened", ad._adUnitId);
        Raise([&] { ad.OnAdFullScreenContentOpened.Invoke(); });
        Reported(onMain, "AdImpression", ad._adUnitId);
        Raise([&] { ad.OnAdImpressionRecorded.Invoke(); });
        Reported(onMain, "AdPaid", ad._adUnitId);
        const MobileAdValue value{state.Settings.PaidMicros, state.Settings.CurrencyCode};
        Raise([&] { ad.OnAdPaid.Invoke(value); });
        // The ad covers the game: the application loses focus and pauses until it closes.
        Raise([&] { state.TheWorld.SendFocus(false); });
        Raise([&] { state.TheWorld.SendPause(true); });
        // With OpenDelay 0.1 and AdLength 5, the reward and the close fall due together about 5.1
        // seconds after Show. An early close comes after about 0.1 + 2.5 = 2.6 seconds, with no
        // reward.
        if (ad._format == MobileAdFormat::Rewarded && !closesEarly) {
            ad.Later(length, [onMain, onUserEarnedReward](MobileFullScreenAd& shown) {
                Reported(onMain, "UserEarnedReward", shown._adUnitId);
                const MobileReward reward{"coins", 1.0};
                Raise([&] { onUserEarnedReward(reward); });
                // Closing follows in the same step as the reward, so listeners hear of the reward
                // before the closed event.
                shown.Close(onMain);
            });
        } else {
            ad.Later(closesEarly ? length * 0.5 : length,
                     [onMain](MobileFullScreenAd& shown) { shown.Close(onMain); });
        }
    });
}

void MobileFullScreenAd::Close(bool onMainThread) {
    MobileAdsState& s = State();
    _open = false;
    // Undoes the opening in reverse order, pause before focus, and does so before the closed
    // event, so its listeners run with the application already resumed.
    Raise([&] { s.TheWorld.SendPause(false); });
    Raise([&] { s.TheWorld.SendFocus(true); });
    Reported(onMainThread, "AdClosed", _adUnitId);
    Raise([&] { OnAdFullScreenContentClosed.Invoke(); });
}

// ---- banner view ------------------------------------------------------------------------------------

void MobileBannerView::LoadAd(const MobileAdRequest& request) {
    MobileAdsState& s = State();
    std::string extras;
    // Extras a=1 and b=2 are recorded as "a=1;b=2"; a request without extras leaves the detail
    // empty.
    for (const auto& [key, value] : request.Extras) extras += (extras.empty() ? "" : ";") + key + "=" + value;
    // Recorded ahead of the destroyed check, so a load on a destroyed view shows in the records
    // although nothing comes of it.
    Asked("LoadBanner", _adUnitId, extras);
    if (_destroyed) return;
    _lastRequest = request;
    // Each load takes a new number, which makes older queued fetches stale. If a second LoadAd
    // comes before the first is delivered, the first arrives with 1, finds 2 and returns.
    const std::uint64_t generation = ++_generation;
    const bool onMain = s.MainThread;
    std::weak_ptr<MobileBannerView> weak = weak_from_this();
    s.Clock.After(s.Settings.LoadDelay, [weak, generation, onMain] {
        if (auto view = weak.lock()) view->Fetch(generation, onMain);
    });
}

void MobileBannerView::Fetch(std::uint64_t generation, bool onMainThread) {
    // Stale fetches leave before the draw below, so a replaced load uses up no random number. This
    // check is also what ends the refresh chain of an earlier load.
    if (_destroyed || generation != _generation) return;
    MobileAdsState& s = State();
    if (!s.Chance(s.Settings.FillRate)) {
        // Nothing is scheduled on this path, so the view stays empty until LoadAd is called again.
        // _info keeps the response of the last fill; the failed one travels only in the error.
        _showing = false;
        Reported(onMainThread, "BannerFailedToLoad", _adUnitId);
        auto error = std::make_shared<const MobileAdError>(
            MobileAdsSdk::ErrorDomain, s.Settings.LoadErrorCode, LoadErrorMessage(s.Settings.LoadErrorCode),
            nullptr, s.NewResponse());
        Raise([&] { OnBannerAdLoadFailed.Invoke(error); });
        return;
    }
    _showing = true;
    _info = s.NewResponse();
    Reported(onMainThread, "BannerLoaded", _adUnitId);
    Raise([&] { OnBannerAdLoaded.Invoke(); });
    // The loaded listener may have destroyed the view or started another load; without this second
    // check the old load would go on to report an impression and a payment.
    if (_destroyed || generation != _generation) return;
    Reported(onMainThread, "BannerImpression", _adUnitId);
    Raise([&] { OnAdImpressionRecorded.Invoke(); });
    Reported(onMainThread, "BannerPaid", _adUnitId);
    const MobileAdValue value{s.Settings.PaidMicros, s.Settings.CurrencyCode};
    Raise([&] { OnAdPaid.Invoke(value); });
    std::weak_ptr<MobileBannerView> weak = weak_from_this();
    // The refresh keeps its load's generation and main-thread flag, so a banner loaded with the
    // option off goes on adding violations at each refresh, even once the option is on. If a
    // listener above destroyed or reloaded the view, the queued fetch simply finds itself stale.
    s.Clock.After(s.Settings.BannerRefresh, [weak, generation, onMainThread] {
        if (auto view = weak.lock()) view->Fetch(generation, onMainThread);
    });
}

void MobileBannerView::Destroy() {
    Asked("DestroyBanner", _adUnitId);
    _destroyed = true;
    _showing = false;
}

void MobileBannerView::UserClick() {
    if (!_showing || _destroyed) return;
    MobileAdsState& s = State();
    // Read at the click, unlike a full-screen ad's click, which uses the flag from its load.
    const bool onMain = s.MainThread;
    Reported(onMain, "BannerClicked", _adUnitId);
    Raise([&] { OnAdClicked.Invoke(); });
    Reported(onMain, "BannerOpened", _adUnitId);
    Raise([&] { OnAdFullScreenContentOpened.Invoke(); });
    std::weak_ptr<MobileBannerView> weak = weak_from_this();
    s.Clock.After(s.Settings.AdLength, [weak, onMain] {
        auto view = weak.lock();
        // Generation is not compared here: a new load does not cancel the closed event, only
        // destroying or dropping the view does.
        if (!view || view->_destroyed) return;
        Reported(onMain, "BannerClosed", view->_adUnitId);
        Raise([&] { view->OnAdFullScreenContentClosed.Invoke(); });
    });
}

// ---- the SDK --------------------------------------------------------------------------------------

void MobileAdsSdk::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    Asked("SetRaiseAdEventsOnMainThread", {}, onMainThread ? "true" : "false");
    // Affects requests made from now on; those already queued carry their own copy of the flag.
    State().MainThread = onMainThread;
}

bool MobileAdsSdk::RaisesAdEventsOnMainThread() {
    return State().MainThread;
}

void MobileAdsSdk::Initialize(Action<const MobileAdsInitStatus&> onComplete) {
    MobileAdsState& s = State();
    Asked("Initialize");
    const bool onMain = s.MainThread;
    s.Clock.After(s.Settings.InitDelay, [onMain, onComplete = std::move(onComplete)] {
        // Becomes true before onComplete runs, so the callback already sees IsInitialized as true.
        // Nothing in Load or the banner calls waits for this flag.
        State().Initialized = true;
        Reported(onMain, "InitializationComplete", {});
        Raise([&] { onComplete(MobileAdsInitStatus{}); });
    });
}

bool MobileAdsSdk::IsInitialized() {
    return State().Initialized;
}

void MobileAdsSdk::Load(MobileAdFormat format, const std::string& adUnitId,
                        const MobileAdRequest& /*request*/, MobileAdLoadCallback callback) {
    MobileAdsState& s = State();
    Asked("Load", adUnitId, FormatName(format));
    const bool onMain = s.MainThread;
    s.Clock.After(s.Settings.LoadDelay, [format, adUnitId, onMain, callback = std::move(callback)] {
        MobileAdsState& state = State();
        // Rates are read at delivery, so a change made during the wait still applies, while the
        // delay was fixed by the request. The empty answer is drawn only after a failed fill: with
        // both rates at 0.5, about half the loads bring an ad, a quarter bring nothing and a
        // quarter an error.
        if (state.Chance(state.Settings.FillRate)) {
            auto ad = std::make_shared<MobileFullScreenAd>(format, adUnitId, state.NewResponse(), onMain);
            state.Ads.push_back(ad);
            Reported(onMain, "AdLoaded", adUnitId);
            // The callback has to keep a copy of the pointer; otherwise the ad is gone once this
            // step ends.
            Raise([&] { callback(ad, nullptr); });
        } else if (state.Chance(state.Settings.EmptyAnswerRate)) {
            Reported(onMain, "AdLoadAnsweredNothing", adUnitId);
            Raise([&] { callback(nullptr, nullptr); });
        } else {
            const std::int32_t code = state.Settings.LoadErrorCode;
            auto error = std::make_shared<const MobileAdError>(ErrorDomain, code, LoadErrorMessage(code),
                                                               nullptr, state.NewResponse());
            Reported(onMain, "AdFailedToLoad", adUnitId);
            Raise([&] { callback(nullptr, error); });
        }
    });
}

std::shared_ptr<MobileBannerView> MobileAdsSdk::CreateBannerView(const std::string& adUnitId,
                                                                 MobileAdSize size,
                                                                 MobileAdPosition position) {
    Asked("CreateBannerView", adUnitId,
          std::to_string(size.Width) + "x" + std::to_string(size.Height) +
              (position == MobileAdPosition::Bottom ? " bottom" : " top"));
    auto view = std::make_shared<MobileBannerView>(adUnitId, size, position);
    State().Banners.push_back(view);
    return view;
}

MobileAdsSettings& MobileAdsSdk::Settings() {
    // A mutable reference into the World's state: edits take effect directly, except that a new
    // Seed needs Reseed once a draw has been made.
    return State().Settings;
}

void MobileAdsSdk::Reseed() {
    // Only discards the generator; the next draw builds a new one, so a Seed assigned between this
    // call and that draw is the one used.
    State().Draws.reset();
}

const std::vector<SdkRecord>& MobileAdsSdk::Records() {
    return State().Log.Records();
}

std::size_t MobileAdsSdk::Count(const std::string& name) {
    return State().Log.Count(name);
}

const SdkRecord* MobileAdsSdk::Last(const std::string& name) {
    return State().Log.Last(name);
}

const std::vector<std::string>& MobileAdsSdk::Violations() {
    return State().Violations;
}

std::vector<MobileFullScreenAdPtr> MobileAdsSdk::LiveAds() {
    return Alive(State().Ads);
}

std::vector<std::shared_ptr<MobileBannerView>> MobileAdsSdk::LiveBanners() {
    return Alive(State().Banners);
}

}  // namespace engine
