/*
 * Simulates an ad mediation service with timers and random draws. Request functions log the call,
 * then act on the one MediationState of the live World, which holds settings, subscribers, ad
 * units and the clock. Outcomes come later: steps scheduled on that clock settle success or
 * failure, log what happened and raise the matching event. Banners and medium rectangles share one
 * set of helpers, the two full-screen formats another, told apart by a Format and member pointers.
 * A view must be created before it can be shown, and a full-screen ad must be loaded before each
 * show.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using Kind = SdkRecord::Kind;

// Loading holds while a load is scheduled, Ready once it is filled, Open from an accepted show
// until the close. Loading and Ready can both be true, since a unit that already holds an ad may
// be asked to load again.
struct FullScreenUnit {
    bool Loading = false;
    bool Ready = false;
    bool Open = false;
    std::uint64_t Show = 0;  // counts shows, so a stale step of an earlier one does nothing
};

// Impressions counts paid impressions, which lets a delayed payment step notice that a refresh has
// paid in the meantime.
struct View {
    MediationViewState State;
    std::uint64_t Impressions = 0;
};

// As a World system it is made on first use and ends with its World, so subscriptions, settings
// and loaded ads do not carry over to the next one.
struct MediationState final : WorldSystem {
    explicit MediationState(World& world) : TheWorld(world), Clock(world) {}

    World& TheWorld;
    AdMediationSettings Settings;
    // Empty until the first draw, so Settings.Seed can still be chosen after this state exists.
    std::optional<SdkRandom> Draws;
    SdkTimeline Clock;
    SdkLog Log;
    Event<const MediationSdkConfiguration&> Initialized;
    AdMediationSdk::ViewCallbacks BannerCallbacks;
    AdMediationSdk::ViewCallbacks MRecCallbacks;
    AdMediationSdk::FullScreenCallbacks InterCallbacks;
    AdMediationSdk::FullScreenCallbacks RewardCallbacks;
    std::map<std::string, View> Banners;
    std::map<std::string, View> MRecs;
    std::map<std::string, FullScreenUnit> Inters;
    std::map<std::string, FullScreenUnit> Rewardeds;
    bool Initializing = false;
    bool IsInitialized = false;

    // Once the generator is made, a new Seed has no effect until Reseed() empties Draws. All
    // formats share this generator, so an added or reordered call can shift later outcomes under
    // the same seed.
    bool Chance(double rate) {
        if (!Draws) Draws.emplace(Settings.Seed);
        return Draws->Chance(rate);
    }
};

// Needs a live World and throws without one. The load, show and refresh steps call it again when
// they run instead of holding on to a reference.
MediationState& State() {
    return World::Require().GetSystem<MediationState>();
}

// Request functions call this ahead of their guards, so ignored requests are logged too: two
// InitializeSdk() calls leave two records although only the first starts anything.
void Asked(std::string name, std::string adUnitId = {}, std::string detail = {}) {
    MediationState& s = State();
    s.Log.Add(s.Clock, Kind::Asked, std::move(name), std::move(adUnitId), std::move(detail));
}
// Called just before the matching event is raised, so a listener that looks into the log already
// finds the record.
void Reported(std::string name, std::string adUnitId = {}) {
    MediationState& s = State();
    s.Log.Add(s.Clock, Kind::Reported, std::move(name), std::move(adUnitId));
}

// One callback: a listener's failure is logged and the SDK's own work goes on.
template <typename F>
void Raise(F&& raise) {
    try {
        raise();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// What tells the four formats apart.
struct Format {
    const char* Name;      // in record names
    const char* AdFormat;  // the ad information's format text
};
// Delayed steps keep a reference to these constants and RewardFormat is recognised by its address,
// so pass the constants themselves, never a copy or a temporary.
constexpr Format BannerFormat{"Banner", "BANNER"};
constexpr Format MRecFormat{"MRec", "MREC"};
constexpr Format InterFormat{"Interstitial", "INTER"};
constexpr Format RewardFormat{"Rewarded", "REWARDED"};

std::string Named(const Format& f, const char* what) {
    return std::string(f.Name) + what;
}

// Network name and revenue are read from Settings at the call; an info built earlier keeps the old
// values when they change.
MediationAdInfo Info(const Format& f, const std::string& adUnitId, const std::string& placement) {
    const MediationState& s = State();
    return {adUnitId, f.AdFormat, s.Settings.NetworkName, placement, s.Settings.Revenue};
}

// The code comes from Settings rather than from a draw, so each failed load reports the same one
// until the setting changes. With NoFill the message reads "Failed to load ad: NoFill".
MediationErrorInfo LoadError() {
    const MediationErrorCode code = State().Settings.LoadFailCode;
    return {code, "Failed to load ad: " + AdMediationSdk::ErrorCodeName(code),
            "StandInNetwork: " + AdMediationSdk::ErrorCodeName(code)};
}

// ---- banner and medium rectangle -----------------------------------------------------------------

void Refresh(const Format& f, std::map<std::string, View> MediationState::*views,
             AdMediationSdk::ViewCallbacks MediationState::*callbacks, const std::string& adUnitId) {
    // One turn of a view's cycle: load or fail, then schedule the next turn. It runs for hidden
    // views too, but only a shown one earns an impression.
    MediationState& s = State();
    auto it = (s.*views).find(adUnitId);
    if (it == (s.*views).end()) return;
    View& view = it->second;
    AdMediationSdk::ViewCallbacks& events = s.*callbacks;
    if (s.Chance(s.Settings.FillRate)) {
        // Set before the event, so a listener that shows the view finds it loaded. ShowView() then
        // schedules a payment holding, say, 0 impressions; the code below pays at once and makes
        // it 1; the scheduled step sees 1 instead of 0 and stops. The showing is paid once.
        view.State.Loaded = true;
        const MediationAdInfo info = Info(f, adUnitId, "");
        Reported(Named(f, "Loaded"), adUnitId);
        Raise([&] { events.OnAdLoadedEvent.Invoke(adUnitId, info); });
        if (view.State.Shown) {
            ++view.Impressions;
            Reported(Named(f, "RevenuePaid"), adUnitId);
            Raise([&] { events.OnAdRevenuePaidEvent.Invoke(adUnitId, info); });
        }
    } else {
        // Loaded is left as it was, so a view filled by an earlier turn still counts as loaded
        // after a failed refresh.
        const MediationErrorInfo error = LoadError();
        Reported(Named(f, "LoadFailed"), adUnitId);
        Raise([&] { events.OnAdLoadFailedEvent.Invoke(adUnitId, error); });
    }
    // Reached after success and failure alike, which is how a failed view gets its next try. The
    // interval is read on each turn, so a changed setting applies from the next scheduling.
    const double every = s.Settings.BannerRefresh;
    s.Clock.After(every, [&f, views, callbacks, adUnitId] { Refresh(f, views, callbacks, adUnitId); });
}

// Stores the view and starts its refresh cycle. A repeated create must stop before the Clock: the
// cycle reschedules itself, so a second one would run beside the first and double the loads and
// impressions.
void CreateView(const Format& f, std::map<std::string, View> MediationState::*views,
                AdMediationSdk::ViewCallbacks MediationState::*callbacks, const std::string& adUnitId,
                MediationViewState initial) {
    MediationState& s = State();
    if ((s.*views).count(adUnitId)) return;  // one view per ad unit
    (s.*views)[adUnitId].State = std::move(initial);
    s.Clock.After(s.Settings.LoadDelay,
                  [&f, views, callbacks, adUnitId] { Refresh(f, views, callbacks, adUnitId); });
}

// Uses find rather than operator[], because an entry added by a mere lookup would make
// CreateView() take the view as already created and never start its cycle.
View* FindView(std::map<std::string, View>& views, const std::string& adUnitId) {
    auto it = views.find(adUnitId);
    return it == views.end() ? nullptr : &it->second;
}

void ShowView(const Format& f, std::map<std::string, View> MediationState::*views,
              AdMediationSdk::ViewCallbacks MediationState::*callbacks, const std::string& adUnitId) {
    // An unknown or already shown view is left alone, so repeated calls earn nothing extra. Hiding
    // and showing again starts a new showing, which is paid anew.
    MediationState& s = State();
    View* view = FindView(s.*views, adUnitId);
    if (!view || view->State.Shown) return;
    view->State.Shown = true;
    if (!view->State.Loaded) return;  // its first impression comes with the next refresh
    // Remembered to tell whether someone else paid first. Show, hide and show again within
    // OpenDelay schedules two steps that both hold 0; the first raises the count to 1 and the
    // second stops.
    const std::uint64_t impressions = view->Impressions;
    s.Clock.After(s.Settings.OpenDelay, [&f, views, callbacks, adUnitId, impressions] {
        MediationState& state = State();
        View* shown = FindView(state.*views, adUnitId);
        // Hidden again, or a refresh already paid for this showing.
        if (!shown || !shown->State.Shown || shown->Impressions != impressions) return;
        ++shown->Impressions;
        const MediationAdInfo info = Info(f, adUnitId, "");
        Reported(Named(f, "RevenuePaid"), adUnitId);
        Raise([&] { (state.*callbacks).OnAdRevenuePaidEvent.Invoke(adUnitId, info); });
    });
}

// Only the flag changes: the refresh cycle goes on, and a payment step still waiting checks Shown
// when it runs.
void HideView(std::map<std::string, View>& views, const std::string& adUnitId) {
    if (View* view = FindView(views, adUnitId)) view->State.Shown = false;
}

// ---- interstitial and rewarded -----------------------------------------------------------------

void LoadFullScreen(const Format& f, std::map<std::string, FullScreenUnit> MediationState::*units,
                    AdMediationSdk::FullScreenCallbacks MediationState::*callbacks,
                    const std::string& adUnitId) {
    // Allows one pending load per unit; further calls are dropped until it ends. The unit itself
    // comes into being here on its first load.
    MediationState& s = State();
    FullScreenUnit& unit = (s.*units)[adUnitId];
    if (unit.Loading) return;
    unit.Loading = true;
    s.Clock.After(s.Settings.LoadDelay, [&f, units, callbacks, adUnitId] {
        MediationState& state = State();
        FullScreenUnit& loading = (state.*units)[adUnitId];
        // Cleared before the events, so a listener can ask for the next load from inside its
        // callback, for instance to retry after a failure.
        loading.Loading = false;
        AdMediationSdk::FullScreenCallbacks& events = state.*callbacks;
        if (state.Chance(state.Settings.FillRate)) {
            loading.Ready = true;
            const MediationAdInfo info = Info(f, adUnitId, "");
            Reported(Named(f, "Loaded"), adUnitId);
            Raise([&] { events.OnAdLoadedEvent.Invoke(adUnitId, info); });
        } else {
            // A reload that fails also takes away the Ready state left by an earlier load.
            loading.Ready = false;
            const MediationErrorInfo error = LoadError();
            Reported(Named(f, "LoadFailed"), adUnitId);
            Raise([&] { events.OnAdLoadFailedEvent.Invoke(adUnitId, error); });
        }
    });
}

// Ends a show. Open is cleared before the Hidden event, so a listener may show the same unit again
// from its callback if an ad has been loaded meanwhile.
void CloseFullScreen(const Format& f, std::map<std::string, FullScreenUnit> MediationState::*units,
                     AdMediationSdk::FullScreenCallbacks MediationState::*callbacks,
                     const std::string& adUnitId, const MediationAdInfo& info) {
    MediationState& s = State();
    (s.*units)[adUnitId].Open = false;
    // Undoes the opening steps in reverse, pause first and then focus, before listeners hear
    // Hidden. Separate Raise calls keep a failure in one from skipping the next.
    Raise([&] { s.TheWorld.SendPause(false); });
    Raise([&] { s.TheWorld.SendFocus(true); });
    Reported(Named(f, "Hidden"), adUnitId);
    Raise([&] { (s.*callbacks).OnAdHiddenEvent.Invoke(adUnitId, info); });
}

void ShowFullScreen(const Format& f, std::map<std::string, FullScreenUnit> MediationState::*units,
                    AdMediationSdk::FullScreenCallbacks MediationState::*callbacks,
                    const std::string& adUnitId, const std::string& placement) {
    // Whether the show fails is settled at the call, then played out on the Clock. With OpenDelay
    // 0.5 and AdLength 10, an accepted full-length show is displayed at 0.5 and hidden at 10.5.
    MediationState& s = State();
    FullScreenUnit& unit = (s.*units)[adUnitId];
    // Built once, so the display, payment, reward and close events of this show carry the same
    // placement and revenue even if Settings change while it runs.
    const MediationAdInfo info = Info(f, adUnitId, placement);
    const double openDelay = s.Settings.OpenDelay;
    // Schedules the failure instead of raising it here, so listeners hear of it after OpenDelay,
    // as they would of a successful display.
    auto fail = [&f, callbacks, adUnitId, info](MediationErrorCode code, const char* message) {
        MediationState& state = State();
        const MediationErrorInfo error{code, message, ""};
        state.Clock.After(state.Settings.OpenDelay, [&f, callbacks, adUnitId, info, error] {
            Reported(Named(f, "DisplayFailed"), adUnitId);
            Raise([&] { (State().*callbacks).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info); });
        });
    };
    // An open unit is refused even if it is Ready again. Ready is not touched on this path, so an
    // ad loaded during a show can still be used after the close.
    if (!unit.Ready || unit.Open) {
        fail(unit.Open ? MediationErrorCode::FullscreenAdAlreadyShowing
                       : MediationErrorCode::FullscreenAdNotReady,
             "No ad is ready to be shown.");
        return;
    }
    // Spent before the display draw: a show that fails to display uses up the ad as well, and the
    // unit must be loaded again.
    unit.Ready = false;
    if (s.Chance(s.Settings.DisplayFailureRate)) {
        fail(MediationErrorCode::AdDisplayFailed, "The ad failed to display.");
        return;
    }
    const bool rewarded = &f == &RewardFormat;
    // The short circuit means an interstitial takes no draw here.
    const bool closesEarly = rewarded && s.Chance(s.Settings.CloseBeforeEarnRate);
    // Set at the call rather than at display, so a second show during OpenDelay is answered with
    // FullscreenAdAlreadyShowing.
    unit.Open = true;
    const std::uint64_t show = ++unit.Show;
    s.Clock.After(openDelay, [&f, units, callbacks, adUnitId, info, rewarded, closesEarly, show] {
        MediationState& state = State();
        if ((state.*units)[adUnitId].Show != show) return;
        AdMediationSdk::FullScreenCallbacks& events = state.*callbacks;
        Reported(Named(f, "Displayed"), adUnitId);
        Raise([&] { events.OnAdDisplayedEvent.Invoke(adUnitId, info); });
        Reported(Named(f, "RevenuePaid"), adUnitId);
        Raise([&] { events.OnAdRevenuePaidEvent.Invoke(adUnitId, info); });
        // The ad covers the game: the application loses focus and pauses until it is hidden.
        Raise([&] { state.TheWorld.SendFocus(false); });
        Raise([&] { state.TheWorld.SendPause(true); });
        const double length = state.Settings.AdLength;
        if (rewarded && !closesEarly) {
            // The reward comes before the close, so by the time Hidden is raised a listener
            // already knows whether it was earned.
            state.Clock.After(length, [&f, units, callbacks, adUnitId, info] {
                Reported("RewardedReceivedReward", adUnitId);
                const MediationReward reward{"coins", 1};
                // Without Raise, a throwing reward listener would keep CloseFullScreen() from
                // running and leave the game paused and the unit Open.
                Raise([&] { (State().*callbacks).OnAdReceivedRewardEvent.Invoke(adUnitId, reward, info); });
                CloseFullScreen(f, units, callbacks, adUnitId, info);
            });
        } else {
            // A rewarded ad closed early ends at half its length with no reward event: AdLength 30
            // gives a close at 15. Interstitials run the full length.
            state.Clock.After(closesEarly ? length * 0.5 : length, [&f, units, callbacks, adUnitId, info] {
                CloseFullScreen(f, units, callbacks, adUnitId, info);
            });
        }
    });
}

}  // namespace

std::string AdMediationSdk::ErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::Unspecified:
            return "Unspecified";
        case MediationErrorCode::NoFill:
            return "NoFill";
        case MediationErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case MediationErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case MediationErrorCode::NetworkError:
            return "NetworkError";
        case MediationErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case MediationErrorCode::NoNetwork:
            return "NoNetwork";
        case MediationErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    // Reached only by a value that matches none of the enumerators, such as a cast integer.
    return "Unspecified";
}

// The event belongs to the live World, so subscribers must register again in each new one. Nothing
// here replays it to a late subscriber; IsInitialized() answers that case.
Event<const MediationSdkConfiguration&>& AdMediationSdk::OnSdkInitializedEvent() {
    return State().Initialized;
}
// This and the other callback sets live in the World's state as well; a kept reference must not be
// used after that World ends.
AdMediationSdk::ViewCallbacks& AdMediationSdk::Banner() {
    return State().BannerCallbacks;
}
AdMediationSdk::ViewCallbacks& AdMediationSdk::MRec() {
    return State().MRecCallbacks;
}
AdMediationSdk::FullScreenCallbacks& AdMediationSdk::Interstitial() {
    return State().InterCallbacks;
}
AdMediationSdk::FullScreenCallbacks& AdMediationSdk::Rewarded() {
    return State().RewardCallbacks;
}

void AdMediationSdk::InitializeSdk() {
    MediationState& s = State();
    Asked("InitializeSdk");
    // Covers both the wait and the time after it, so only the first call in a World starts the
    // timer.
    if (s.Initializing || s.IsInitialized) return;
    s.Initializing = true;
    auto notify = [] {
        MediationState& state = State();
        // Both flags change before the event, so a listener sees IsInitialized() true and a nested
        // InitializeSdk() call returns early.
        state.Initializing = false;
        state.IsInitialized = true;
        const MediationSdkConfiguration configuration{state.Settings.CountryCode};
        Reported("SdkInitialized");
        Raise([&] { state.Initialized.Invoke(configuration); });
    };
    // Captured so that both notices use the same delay. With InitDelay 1 and SecondInitialised on,
    // the event is raised at 1 and again at 2.
    const double delay = s.Settings.InitDelay;
    s.Clock.After(delay, [notify, delay] {
        notify();
        if (State().Settings.SecondInitialised) State().Clock.After(delay, notify);
    });
}

bool AdMediationSdk::IsInitialized() {
    return State().IsInitialized;
}

// Answers straight from Settings, so it gives the country code before initialization too.
MediationSdkConfiguration AdMediationSdk::GetSdkConfiguration() {
    return {State().Settings.CountryCode};
}

// The limit itself belongs to the taller size: 727 gives 50, 728 gives 90.
float AdMediationSdk::GetAdaptiveBannerHeight(float widthDp) {
    return widthDp < 728.0f ? 50.0f : 90.0f;
}

void AdMediationSdk::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
    Asked("CreateBanner", adUnitId,
          position == MediationBannerPosition::BottomCenter ? "bottom-center" : "top-center");
    MediationViewState initial;
    initial.AdUnitId = adUnitId;
    initial.Position = position;
    CreateView(BannerFormat, &MediationState::Banners, &MediationState::BannerCallbacks, adUnitId, initial);
}

// Takes effect only on a banner that exists; before CreateBanner() the call is logged and the
// width is not kept for later.
void AdMediationSdk::SetBannerWidth(const std::string& adUnitId, float widthDp) {
    Asked("SetBannerWidth", adUnitId, std::to_string(widthDp));
    if (View* view = FindView(State().Banners, adUnitId)) view->State.WidthDp = widthDp;
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    Asked("SetBannerBackgroundColor", adUnitId);
    if (View* view = FindView(State().Banners, adUnitId)) view->State.BackgroundColor = color;
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
    Asked("ShowBanner", adUnitId);
    ShowView(BannerFormat, &MediationState::Banners, &MediationState::BannerCallbacks, adUnitId);
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
    Asked("HideBanner", adUnitId);
    HideView(State().Banners, adUnitId);
}

void AdMediationSdk::CreateMRec(const std::string& adUnitId, float xDp, float yDp) {
    Asked("CreateMRec", adUnitId, std::to_string(xDp) + "," + std::to_string(yDp));
    MediationViewState initial;
    initial.AdUnitId = adUnitId;
    initial.XDp = xDp;
    initial.YDp = yDp;
    // Fixed at creation: SetBannerWidth() searches the banners only and never reaches a medium
    // rectangle.
    initial.WidthDp = 300;
    CreateView(MRecFormat, &MediationState::MRecs, &MediationState::MRecCallbacks, adUnitId, initial);
}

void AdMediationSdk::ShowMRec(const std::string& adUnitId) {
    Asked("ShowMRec", adUnitId);
    ShowView(MRecFormat, &MediationState::MRecs, &MediationState::MRecCallbacks, adUnitId);
}

void AdMediationSdk::HideMRec(const std::string& adUnitId) {
    Asked("HideMRec", adUnitId);
    HideView(State().MRecs, adUnitId);
}

void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Asked("LoadInterstitial", adUnitId);
    LoadFullScreen(InterFormat, &MediationState::Inters, &MediationState::InterCallbacks, adUnitId);
}

// Each poll is logged. An id not seen before gets an idle unit and the answer false.
bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    Asked("IsInterstitialReady", adUnitId);
    return State().Inters[adUnitId].Ready;
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string& /*customData*/) {
    Asked("ShowInterstitial", adUnitId, placement);
    ShowFullScreen(InterFormat, &MediationState::Inters, &MediationState::InterCallbacks, adUnitId,
                   placement);
}

void AdMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Asked("LoadRewardedAd", adUnitId);
    LoadFullScreen(RewardFormat, &MediationState::Rewardeds, &MediationState::RewardCallbacks, adUnitId);
}

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
    Asked("IsRewardedAdReady", adUnitId);
    return State().Rewardeds[adUnitId].Ready;
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string& /*customData*/) {
    Asked("ShowRewardedAd", adUnitId, placement);
    ShowFullScreen(RewardFormat, &MediationState::Rewardeds, &MediationState::RewardCallbacks, adUnitId,
                   placement);
}

void AdMediationSdk::ShowMediationDebugger() {
    Asked("ShowMediationDebugger");
}

// Plays a user's tap on whatever shows this ad unit. Views are tried first, then full-screen ads,
// and the first match takes the click; with no match nothing is logged or raised.
void AdMediationSdk::UserClick(const std::string& adUnitId) {
    MediationState& s = State();
    auto clickView = [&](const Format& f, std::map<std::string, View>& views, ViewCallbacks& events) {
        View* view = FindView(views, adUnitId);
        if (!view || !view->State.Shown || !view->State.Loaded) return false;
        const MediationAdInfo info = Info(f, adUnitId, "");
        Reported(Named(f, "Clicked"), adUnitId);
        Raise([&] { events.OnAdClickedEvent.Invoke(adUnitId, info); });
        Reported(Named(f, "Expanded"), adUnitId);
        Raise([&] { events.OnAdExpandedEvent.Invoke(adUnitId, info); });
        // The expanded view folds back after AdLength, with the info captured at the click.
        s.Clock.After(s.Settings.AdLength, [&f, &events, adUnitId, info] {
            Reported(Named(f, "Collapsed"), adUnitId);
            Raise([&] { events.OnAdCollapsedEvent.Invoke(adUnitId, info); });
        });
        return true;
    };
    if (clickView(BannerFormat, s.Banners, s.BannerCallbacks) ||
        clickView(MRecFormat, s.MRecs, s.MRecCallbacks))
        return;
    auto clickFullScreen = [&](const Format& f, std::map<std::string, FullScreenUnit>& units,
                               FullScreenCallbacks& events) {
        // Searches without adding, so a click on an unknown id leaves no unit behind.
        auto it = units.find(adUnitId);
        if (it == units.end() || !it->second.Open) return false;
        const MediationAdInfo info = Info(f, adUnitId, "");
        Reported(Named(f, "Clicked"), adUnitId);
        Raise([&] { events.OnAdClickedEvent.Invoke(adUnitId, info); });
        return true;
    };
    if (!clickFullScreen(InterFormat, s.Inters, s.InterCallbacks))
        clickFullScreen(RewardFormat, s.Rewardeds, s.RewardCallbacks);
}

// Hands out the live settings. A change counts from the next time a value is read; steps already
// scheduled keep their delay.
AdMediationSettings& AdMediationSdk::Settings() {
    return State().Settings;
}

// The next draw builds a new generator from the Seed then set, which restarts the sequence.
void AdMediationSdk::Reseed() {
    State().Draws.reset();
}

const std::vector<SdkRecord>& AdMediationSdk::Records() {
    return State().Log.Records();
}

std::size_t AdMediationSdk::Count(const std::string& name) {
    return State().Log.Count(name);
}

const SdkRecord* AdMediationSdk::Last(const std::string& name) {
    return State().Log.Last(name);
}

// Gives nullptr for a banner never created. Otherwise the pointer follows the live view, including
// later shows and refreshes, and stays valid while the World lives because views are not erased.
const MediationViewState* AdMediationSdk::BannerView(const std::string& adUnitId) {
    View* view = FindView(State().Banners, adUnitId);
    return view ? &view->State : nullptr;
}

const MediationViewState* AdMediationSdk::MRecView(const std::string& adUnitId) {
    View* view = FindView(State().MRecs, adUnitId);
    return view ? &view->State : nullptr;
}

}  // namespace engine
