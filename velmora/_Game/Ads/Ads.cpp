/*
 * Stands between the game, which asks for ads, and an ad provider, which binds delegates to show
 * them. Show requests pass a format's own tests and then call the bound delegate; the provider
 * reports back through the On... methods, which update state, raise events and settle the caller's
 * callbacks. Full-screen formats share one clock, stamped at each display and close, that spaces
 * app-open and interstitial ads. Banner and medium rectangle share one set of helpers and differ
 * only in state, log texts and the collapse flag. All state lives in the current World, so a
 * provider has to bind before a full-screen request can succeed.
 */
#include "velmora/_Game/Ads/Ads.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace {

using velmora::DebugExtensions;
using Track = Ads::Revenue::AdsRevTrack;

// What the three full-screen formats keep alike.
struct FullScreenState {
    std::string Source;
    std::string PlaceMent = "Default";
    // Set by the first successful Bind; later binders are turned away while it is on.
    bool IsBinded = false;
    Ads::AdsError AdsError;
    // The two callbacks belong to the latest accepted request and mean something only while
    // IsRequestOpen is true. They stay stored after settling, so test the flag and not the
    // callbacks.
    engine::Action<> OnComplete;
    engine::Action<> OnFail;
    engine::Action<> ShowDelegate;
    engine::Action<> HideDelegate;
    engine::Action<> LoadDelegate;
    // Holds the binder's own readiness test together with the conditions added by the game;
    // nothing in the list tells them apart.
    std::vector<Ads::ReadyTest> IsReadyDelegates;
    // An accepted request whose outcome has not been reported yet.
    bool IsRequestOpen = false;
};

struct AppOpenState : FullScreenState {
    // Seconds since the last full-screen ad. App-open has its own value and does not use
    // DefaultCapping; at 0 it sets no wait.
    float Capping = 0;
    bool IsShowing = false;
    engine::Event<> EventCalled, EventClosed, EventLoaded, EventLoadFail, EventDisplayed, EventClicked,
        EventDisplayFail;
    engine::Event<const Track&> EventReceiveRevenue;
};

// The interstitial and rewarded formats raise their events through SequeneEventControl, whereas
// app-open uses plain engine events, so handlers cannot be moved between them without a change of
// type.
struct InterState : FullScreenState {
    velmora::SequeneEventControl<> EventCalled, EventClosed, EventLoaded, EventLoadFail, EventDisplayed,
        EventClicked, EventDisplayFail;
    Ads::RevenueEvent EventReceiveRevenue;
};

struct RewardState : FullScreenState {
    velmora::SequeneEventControl<> EventCalled, EventClosed, EventLoaded, EventLoadFail, EventDisplayed,
        EventClicked, EventFailToDisplayed, EventReceiveReward;
    Ads::RevenueEvent EventReceiveRevenue;
};

// State for an ad that stays on screen beside the game. It has no completion callbacks and no
// readiness tests: a request stands until it is hidden.
struct StayingState {
    engine::Vector2 Size;
    engine::Vector2 Position;
    std::string Source;
    std::string Placement;
    // The game wants the ad. This goes on with the request, even when no provider is bound yet,
    // and Bind reads it to serve a request that came early.
    bool IsShowing = false;
    // The provider has reported the ad as displayed. It goes on after IsShowing, and hiding clears
    // both.
    bool IsReallyShowing = false;
    bool IsCollapse = false;
    bool IsBinded = false;
    Ads::AdsError AdsError;
    engine::Event<> EventCalled, EventDisplayed, EventClosed, EventLoaded, EventLoadFail, EventFailToDisplay;
    Ads::RevenueEvent EventReceiveRevenue;
    engine::Action<> ShowDelegate;
    engine::Action<> HideDelegate;
    engine::Action<> LoadDelegate;
};

// The facade's state in one World.
struct AdsState final : engine::WorldSystem {
    // Starting from the minimum date makes the time since the last ad huge, so the first request
    // of a World passes the capping test.
    explicit AdsState(engine::World&) : LastTimeShowFulLSceneAds(velmora::DateTimeExtensions::MinValue()) {}

    bool IsRemoveAds = false;
    // Shared clock.
    std::int32_t DefaultCapping = 30;
    engine::DateTime LastTimeShowFulLSceneAds;
    std::string FullSceneName = "UnDefined";
    engine::Event<> EventAdsFullScreenDisplayed;
    engine::Event<> EventAdsFullScreenClose;
    engine::Event<const Track&> EventTrackRev;

    AppOpenState AppOpen;
    InterState Inter;
    RewardState Reward;
    StayingState Banner;
    StayingState Mrec;
};

// Each access looks the state up in the current World, so references handed out by the accessors
// below must not be kept beyond that World's life.
AdsState& S() {
    return engine::World::Require().GetSystem<AdsState>();
}

// Traces are dropped unless a test's capture takes them: a fixed text costs nothing then (the loading
// screen asks for app-open readiness every frame).
void Trace(const char* message) {
    DebugExtensions::Log(message, false);
}
// For texts that are joined at run time. The string is built before the call even if the trace is
// then dropped, so keep this overload off paths that run every frame.
void Trace(const std::string& message) {
    DebugExtensions::Log(message, false);
}

// The open request's callback, settling the request first so that the callback may open the next one.
void Settle(FullScreenState& state, engine::Action<> FullScreenState::*callback) {
    // Makes each accepted request report once: after a close has run OnComplete, a second close or
    // a late display failure finds the request settled and does nothing.
    if (!state.IsRequestOpen) return;
    state.IsRequestOpen = false;
    // A copy is called because the callback may ask for another ad, and Accept would then
    // overwrite the stored action while it is still running.
    const engine::Action<> call = state.*callback;
    call();
}

// Replaces the callbacks of any earlier request, settled or not. Callers run it only after their
// tests have passed, so a refused request leaves an open one untouched.
void Accept(FullScreenState& state, engine::Action<> onComplete, engine::Action<> onFail) {
    state.OnComplete = std::move(onComplete);
    state.OnFail = std::move(onFail);
    state.IsRequestOpen = true;
}

bool AllReady(const std::vector<Ads::ReadyTest>& tests) {
    // An empty list counts as ready. Testing stops at the first failure, so later conditions may
    // not be called at all and should not be relied on for side effects.
    return std::all_of(tests.begin(), tests.end(), [](const Ads::ReadyTest& t) { return t(); });
}

double ElapsedSeconds(engine::TimeSpan elapsed) {
    return elapsed.TotalSeconds();
}

engine::TimeSpan SinceLastFullScreen() {
    // Measured from whichever came last, the display or the close of an ad of any full-screen
    // format.
    return velmora::DateTimeExtensions::TimeNow() - S().LastTimeShowFulLSceneAds;
}

}  // namespace

// ---- root and records ---------------------------------------------------------------------------

bool& Ads::IsRemoveAds() {
    // A writable reference: the game sets this flag directly. Interstitial, app-open, banner and
    // medium rectangle refuse new shows while it is on; rewarded ads do not look at it.
    return S().IsRemoveAds;
}

// Gives every part a visible text, so a format that has not failed yet reports "UnDefined" rather
// than blank parts.
Ads::AdsError::AdsError()
    : Domain("UnDefined"), ErrorCode("UnDefined"), ErrorMessage("UnDefined"), ErrorResponse("UnDefined") {}

Ads::AdsError::AdsError(std::string domain, std::string errorCode, std::string errorMessage,
                        std::string errorResponse)
    : Domain(std::move(domain)),
      ErrorCode(std::move(errorCode)),
      ErrorMessage(std::move(errorMessage)),
      ErrorResponse(std::move(errorResponse)) {}

Ads::AdsError::AdsError(std::string domain, std::int32_t errorCode, std::string errorMessage,
                        std::string errorResponse)
    : Domain(std::move(domain)),
      ErrorCode(errorCode == -1 ? std::string("UnDefined") : std::to_string(errorCode)),
      ErrorMessage(std::move(errorMessage)),
      ErrorResponse(std::move(errorResponse)) {}

Ads::Revenue::AdsRevTrack::AdsRevTrack(std::string countryCode, double revValue, std::string revCode,
                                       std::string unitId, std::string adsSource, std::string format,
                                       std::string placeMent)
    : CountryCode(std::move(countryCode)),
      RevValue(revValue),
      RevCode(std::move(revCode)),
      UnitId(std::move(unitId)),
      AdsSource(std::move(adsSource)),
      Format(std::move(format)),
      PlaceMent(std::move(placeMent)) {}

engine::Event<const Track&>& Ads::Revenue::EventTrackRev() {
    return S().EventTrackRev;
}

// Each format calls this before raising its own revenue event, so a listener here sees the
// payments of all formats, and one on a format's event sees just that format's.
void Ads::Revenue::OnRevenuePaid(const AdsRevTrack& adsRev) {
    S().EventTrackRev.Invoke(adsRev);
}

// ---- shared clock -------------------------------------------------------------------------------

std::int32_t Ads::FullSceneAds::DefaultCapping() {
    return S().DefaultCapping;
}
// The value is stored as given; a negative one simply never holds an interstitial back.
void Ads::FullSceneAds::SetDefaultCapping(std::int32_t cappingValue) {
    S().DefaultCapping = cappingValue;
}
engine::DateTime& Ads::FullSceneAds::LastTimeShowFulLSceneAds() {
    return S().LastTimeShowFulLSceneAds;
}
// Moves the shared clock without raising an event. Setting it to the present starts a new wait for
// app-open and interstitial, as if an ad had just been closed.
void Ads::FullSceneAds::SetLastTiemShowAppFullSceneTo(engine::DateTime dateTime) {
    S().LastTimeShowFulLSceneAds = dateTime;
}
const std::string& Ads::FullSceneAds::FullSceneName() {
    return S().FullSceneName;
}
engine::Event<>& Ads::FullSceneAds::EventAdsFullScreenDisplayed() {
    return S().EventAdsFullScreenDisplayed;
}
engine::Event<>& Ads::FullSceneAds::EventAdsFullScreenClose() {
    return S().EventAdsFullScreenClose;
}
void Ads::FullSceneAds::OnAdsFullScreenDisplayed(const std::string& fullSceneName) {
    AdsState& s = S();
    // Clock and name are written before the event, so listeners already read the new values.
    s.LastTimeShowFulLSceneAds = velmora::DateTimeExtensions::TimeNow();
    s.FullSceneName = fullSceneName;
    s.EventAdsFullScreenDisplayed.Invoke();
}
void Ads::FullSceneAds::OnAdsFulLScreenHided() {
    AdsState& s = S();
    // The clock is stamped again on closing, so the wait runs from the end of the ad: displayed at
    // 100 s and closed at 130 s with a capping of 30, the next interstitial can come at 160 s.
    s.LastTimeShowFulLSceneAds = velmora::DateTimeExtensions::TimeNow();
    s.EventAdsFullScreenClose.Invoke();
}

// ---- app-open -----------------------------------------------------------------------------------

void Ads::AppOpen::RuntimeInit() {
    // Does nothing when there is no World, which is why it asks for Current instead of going
    // through S(). Only the bound flag is cleared; delegates and readiness tests stay as they are.
    if (engine::World* world = engine::World::Current())
        world->GetSystem<AdsState>().AppOpen.IsBinded = false;
}

const std::string& Ads::AppOpen::Source() {
    return S().AppOpen.Source;
}
float& Ads::AppOpen::Capping() {
    return S().AppOpen.Capping;
}
std::string& Ads::AppOpen::PlaceMent() {
    return S().AppOpen.PlaceMent;
}
// Writable, so code outside can release the format for another binder.
bool& Ads::AppOpen::_isBinded() {
    return S().AppOpen.IsBinded;
}
const Ads::AdsError& Ads::AppOpen::AdsError() {
    return S().AppOpen.AdsError;
}
bool Ads::AppOpen::IsShowing() {
    return S().AppOpen.IsShowing;
}
// These return the stored callbacks themselves. Assigning one while a request is open changes what
// that request will run when it settles.
engine::Action<>& Ads::AppOpen::OnComplete() {
    return S().AppOpen.OnComplete;
}
engine::Action<>& Ads::AppOpen::OnFail() {
    return S().AppOpen.OnFail;
}
engine::Event<>& Ads::AppOpen::EventCalled() {
    return S().AppOpen.EventCalled;
}
engine::Event<>& Ads::AppOpen::EventClosed() {
    return S().AppOpen.EventClosed;
}
engine::Event<>& Ads::AppOpen::EventLoaded() {
    return S().AppOpen.EventLoaded;
}
engine::Event<>& Ads::AppOpen::EventLoadFail() {
    return S().AppOpen.EventLoadFail;
}
engine::Event<>& Ads::AppOpen::EventDisplayed() {
    return S().AppOpen.EventDisplayed;
}
engine::Event<>& Ads::AppOpen::EventClicked() {
    return S().AppOpen.EventClicked;
}
engine::Event<>& Ads::AppOpen::EventDisplayFail() {
    return S().AppOpen.EventDisplayFail;
}
engine::Event<const Track&>& Ads::AppOpen::EventReceiveRevenue() {
    return S().AppOpen.EventReceiveRevenue;
}
engine::Action<>& Ads::AppOpen::ShowDelegate() {
    return S().AppOpen.ShowDelegate;
}
engine::Action<>& Ads::AppOpen::HideDelegate() {
    return S().AppOpen.HideDelegate;
}
engine::Action<>& Ads::AppOpen::LoadDelegate() {
    return S().AppOpen.LoadDelegate;
}
std::vector<Ads::ReadyTest>& Ads::AppOpen::IsReadyDelegates() {
    return S().AppOpen.IsReadyDelegates;
}

void Ads::AppOpen::Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                        engine::Action<> load, ReadyTest isReady) {
    AppOpenState& s = S().AppOpen;
    // The first binder wins: a later one changes nothing, and its readiness test is not added
    // either.
    if (s.IsBinded) {
        Trace("Appopen is already binded but " + from + " Appopen trying to bind");
        return;
    }
    Trace("AppOpen Binded by " + from);
    s.Source = from;
    s.ShowDelegate = std::move(show);
    s.HideDelegate = std::move(hide);
    s.LoadDelegate = std::move(load);
    s.IsBinded = true;
    s.IsReadyDelegates.push_back(std::move(isReady));
    // If the format is already marked as showing, the new provider is asked to show under the same
    // placement. No callbacks are passed, and -1 selects the format's own Capping.
    if (s.IsShowing) Show(s.PlaceMent, {}, {}, -1);
}

void Ads::AppOpen::AddShowCondition(ReadyTest isReady) {
    S().AppOpen.IsReadyDelegates.push_back(std::move(isReady));
}

bool Ads::AppOpen::IsAdsReady() {
    AppOpenState& s = S().AppOpen;
    // Without a binder the answer is false whatever the added conditions say.
    if (!s.IsBinded) return false;
    const std::vector<ReadyTest>& tests = s.IsReadyDelegates;
    // One passing test is enough here, while interstitial and rewarded need all of theirs to pass.
    if (std::any_of(tests.begin(), tests.end(), [](const ReadyTest& t) { return t(); })) return true;
    Trace("There is no appopen loaded");
    return false;
}

// Decides on removed ads, binding and elapsed time. Readiness is not part of the decision;
// IsAdsReady answers that separately.
bool Ads::AppOpen::CouldShow(float customCapping) {
    AdsState& state = S();
    if (state.IsRemoveAds) {
        Trace("AppOpen cant be show because game is be removed ads");
        return false;
    }
    if (!state.AppOpen.IsBinded) return false;
    // A positive argument replaces Capping, even with a shorter wait: with Capping 30, passing 10
    // needs 10 s, while 0 or -1 needs 30 s.
    const float capping = customCapping > 0 ? customCapping : state.AppOpen.Capping;
    const engine::TimeSpan elapsed = SinceLastFullScreen();
    DebugExtensions::LogError("capping" + engine::Format::Float(capping));
    DebugExtensions::LogError("timespan" + elapsed.ToString());
    // The limit itself passes: at a capping of 30, exactly 30.0 s is enough.
    return ElapsedSeconds(elapsed) >= static_cast<double>(capping);
}

void Ads::AppOpen::Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail,
                        float customCapping) {
    if (!CouldShow(customCapping)) {
        Trace("Cannt show AppOpen");
        // A refused request gets its own onFail directly. Nothing has been stored yet, so
        // placement and any open request keep their values.
        onFail();
        return;
    }
    AppOpenState& s = S().AppOpen;
    // The request is recorded before the event and the delegate run, because a provider may report
    // the outcome from inside its show call, and Settle needs the request open by then.
    Accept(s, std::move(onComplete), std::move(onFail));
    // When Bind makes the call, the argument is this very member, and assigning a string to itself
    // leaves it unchanged.
    s.PlaceMent = placeMent;
    Trace("AppOpen Called");
    s.IsShowing = true;
    velmora::App::SetSwitchAppByPopUp();
    s.EventCalled.Invoke();
    // Taken after EventCalled, so a delegate replaced by a listener is the one used, and copied so
    // that replacing it during the call does not destroy the running action.
    const engine::Action<> show = s.ShowDelegate;
    show();
}

void Ads::AppOpen::HideAppOpen() {
    AppOpenState& s = S().AppOpen;
    // Only passes the wish on: IsShowing stays on until the provider reports the close through
    // OnClosed.
    if (s.IsShowing && s.HideDelegate) {
        const engine::Action<> hide = s.HideDelegate;
        hide();
    }
}

void Ads::AppOpen::OnLoaded() {
    Trace("AppOpen Loaded");
    S().AppOpen.EventLoaded.Invoke();
}
void Ads::AppOpen::OnLoadFail(const ::Ads::AdsError& error) {
    AppOpenState& s = S().AppOpen;
    // A failed load keeps the error for AdsError() but settles nothing, since loading is not the
    // outcome of a show request.
    s.AdsError = error;
    Trace("AppOpen LoadFail");
    s.EventLoadFail.Invoke();
}
void Ads::AppOpen::OnDisplayed() {
    Trace("AppOpen Displayed");
    // Starts the shared wait and raises the common event before the format's own.
    FullSceneAds::OnAdsFullScreenDisplayed("appopen");
    S().AppOpen.EventDisplayed.Invoke();
}
void Ads::AppOpen::OnClosed() {
    Trace("AppOpen Closed");
    // Cleared before any listener runs, so code reacting to the close sees the ad as gone.
    S().AppOpen.IsShowing = false;
    FullSceneAds::OnAdsFulLScreenHided();
    AppOpenState& s = S().AppOpen;
    s.EventClosed.Invoke();
    // Comes last: by the time the caller's callback runs, the clock is stamped and the close
    // listeners have been told, so the callback can request the next ad.
    Settle(s, &FullScreenState::OnComplete);
}
void Ads::AppOpen::OnClicked() {
    Trace("AppOpen Clicked");
    S().AppOpen.EventClicked.Invoke();
}
void Ads::AppOpen::OnFailToDisplay(const ::Ads::AdsError& error) {
    AppOpenState& s = S().AppOpen;
    // Error and flag are stored before the event, so listeners can read them. The shared clock is
    // not touched, so a failed display alone starts no new wait.
    s.AdsError = error;
    s.IsShowing = false;
    Trace("AppOpen FailToDisplay");
    s.EventDisplayFail.Invoke();
    Settle(s, &FullScreenState::OnFail);
}
void Ads::AppOpen::OnReceiveRevenue(const Revenue::AdsRevTrack& revenue) {
    Trace("AppOpen Receive Revenue");
    // The same payment is raised twice, once on the shared event and once on the format's. A
    // listener that adds up money should take just one of them.
    Revenue::OnRevenuePaid(revenue);
    S().AppOpen.EventReceiveRevenue.Invoke(revenue);
}

// ---- interstitial -------------------------------------------------------------------------------

const std::string& Ads::Inter::Source() {
    return S().Inter.Source;
}
std::string& Ads::Inter::PlaceMent() {
    return S().Inter.PlaceMent;
}
const Ads::AdsError& Ads::Inter::AdsError() {
    return S().Inter.AdsError;
}
engine::Action<>& Ads::Inter::OnComplete() {
    return S().Inter.OnComplete;
}
engine::Action<>& Ads::Inter::OnFail() {
    return S().Inter.OnFail;
}
velmora::SequeneEventControl<>& Ads::Inter::EventCalled() {
    return S().Inter.EventCalled;
}
velmora::SequeneEventControl<>& Ads::Inter::EventClosed() {
    return S().Inter.EventClosed;
}
velmora::SequeneEventControl<>& Ads::Inter::EventLoaded() {
    return S().Inter.EventLoaded;
}
velmora::SequeneEventControl<>& Ads::Inter::EventLoadFail() {
    return S().Inter.EventLoadFail;
}
velmora::SequeneEventControl<>& Ads::Inter::EventDisplayed() {
    return S().Inter.EventDisplayed;
}
velmora::SequeneEventControl<>& Ads::Inter::EventClicked() {
    return S().Inter.EventClicked;
}
velmora::SequeneEventControl<>& Ads::Inter::EventDisplayFail() {
    return S().Inter.EventDisplayFail;
}
Ads::RevenueEvent& Ads::Inter::EventReceiveRevenue() {
    return S().Inter.EventReceiveRevenue;
}
engine::Action<>& Ads::Inter::LoadDelegate() {
    return S().Inter.LoadDelegate;
}
engine::Action<>& Ads::Inter::ShowDelegate() {
    return S().Inter.ShowDelegate;
}
std::vector<Ads::ReadyTest>& Ads::Inter::IsReadyDelegates() {
    return S().Inter.IsReadyDelegates;
}

// There is no hide delegate: once shown, an interstitial ends only when the provider reports it.
void Ads::Inter::Bind(const std::string& from, engine::Action<> show, engine::Action<> load,
                      ReadyTest isReady) {
    InterState& s = S().Inter;
    // Refuses a second binder as app-open does, but makes no show request of its own when binding
    // succeeds.
    if (s.IsBinded) {
        Trace("Inter is already binded but " + from + " Inter trying to bind");
        return;
    }
    Trace("Inter Binded by " + from);
    s.Source = from;
    s.ShowDelegate = std::move(show);
    s.LoadDelegate = std::move(load);
    s.IsBinded = true;
    s.IsReadyDelegates.push_back(std::move(isReady));
}

// The condition is added to the binder's test, so it can hold an interstitial back but cannot let
// one through that the provider is not ready for.
void Ads::Inter::AddShowInterCondition(ReadyTest isReady) {
    S().Inter.IsReadyDelegates.push_back(std::move(isReady));
}

void Ads::Inter::RemoveInterCondition(const ReadyTest& isReady) {
    std::vector<ReadyTest>& tests = S().Inter.IsReadyDelegates;
    // Removes the first equal entry only, so a condition added twice has to be removed twice. An
    // unknown one is ignored.
    auto it = std::find(tests.begin(), tests.end(), isReady);
    if (it != tests.end()) tests.erase(it);
}

// The tests run in a fixed order, and the first one that fails gives the logged reason. The
// readiness tests are called before the clock is looked at, so they also run while the wait is
// still on.
bool Ads::Inter::CouldShow(float customCapping) {
    AdsState& state = S();
    if (state.IsRemoveAds) {
        Trace("Cannot show inter because Ads is be removed from the game!");
        return false;
    }
    if (!state.Inter.IsBinded) {
        Trace("Cannot show inter because inter is not be bind yet!");
        return false;
    }
    if (!AllReady(state.Inter.IsReadyDelegates)) {
        Trace("There is no inter loaded");
        return false;
    }
    // The argument can lengthen the wait but not shorten it: with the default of 30, passing 60
    // needs 60 s, while 10 or -1 still needs 30 s. App-open treats its argument differently.
    const float capping = std::max(static_cast<float>(state.DefaultCapping), customCapping);
    if (ElapsedSeconds(SinceLastFullScreen()) >= static_cast<double>(capping)) {
        Trace("Could Show inter result : true");
        return true;
    }
    Trace("show inter because not passing capping!");
    return false;
}

void Ads::Inter::Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail,
                      float customCapping) {
    // Set before the tests, so PlaceMent names the last attempt even when it is refused, unlike
    // app-open, which records accepted requests only.
    S().Inter.PlaceMent = placeMent;
    if (!CouldShow(customCapping)) {
        onFail();
        return;
    }
    InterState& s = S().Inter;
    // Stored before the event and the delegate for the same reason as in app-open: the outcome may
    // arrive during the show call.
    Accept(s, std::move(onComplete), std::move(onFail));
    Trace("Inter show called");
    Trace("Inter Called");
    velmora::App::SetSwitchAppByPopUp();
    s.EventCalled.Invoke();
    // Works on a copy, so the delegate may be replaced while it runs.
    const engine::Action<> show = s.ShowDelegate;
    show();
}

void Ads::Inter::OnLoaded() {
    Trace("Inter Loaded");
    S().Inter.EventLoaded.Invoke();
}
void Ads::Inter::OnLoadFail(const ::Ads::AdsError& error) {
    InterState& s = S().Inter;
    s.AdsError = error;
    Trace("Inter LoadFail");
    s.EventLoadFail.Invoke();
}
void Ads::Inter::OnDisplayed() {
    Trace("Inter Displayed");
    // The name passed here is what FullSceneName() returns until another full-screen ad is
    // displayed.
    FullSceneAds::OnAdsFullScreenDisplayed("inter");
    S().Inter.EventDisplayed.Invoke();
}
void Ads::Inter::OnClosed() {
    Trace("Inter Closed");
    // The common close event goes out first, then the interstitial's own, then the caller's
    // onComplete.
    FullSceneAds::OnAdsFulLScreenHided();
    InterState& s = S().Inter;
    s.EventClosed.Invoke();
    Settle(s, &FullScreenState::OnComplete);
}
void Ads::Inter::OnClicked() {
    Trace("Inter Clicked");
    S().Inter.EventClicked.Invoke();
}
void Ads::Inter::OnFailToDisplay(const ::Ads::AdsError& error) {
    InterState& s = S().Inter;
    s.AdsError = error;
    Trace("Inter FailToDisplay");
    s.EventDisplayFail.Invoke();
    // After this a close report for the same request no longer runs onComplete, because the
    // request is already settled.
    Settle(s, &FullScreenState::OnFail);
}
void Ads::Inter::OnReceiveRevenue(const Revenue::AdsRevTrack& revenue) {
    Trace("Inter Receive Revenue");
    Revenue::OnRevenuePaid(revenue);
    S().Inter.EventReceiveRevenue.Invoke(revenue);
}

// ---- rewarded -----------------------------------------------------------------------------------

const std::string& Ads::Reward::Source() {
    return S().Reward.Source;
}
// Read-only here, unlike app-open's flag.
bool Ads::Reward::IsBinded() {
    return S().Reward.IsBinded;
}
std::string& Ads::Reward::PlaceMent() {
    return S().Reward.PlaceMent;
}
const Ads::AdsError& Ads::Reward::AdsError() {
    return S().Reward.AdsError;
}
engine::Action<>& Ads::Reward::OnComplete() {
    return S().Reward.OnComplete;
}
engine::Action<>& Ads::Reward::OnFail() {
    return S().Reward.OnFail;
}
velmora::SequeneEventControl<>& Ads::Reward::EventCalled() {
    return S().Reward.EventCalled;
}
velmora::SequeneEventControl<>& Ads::Reward::EventClosed() {
    return S().Reward.EventClosed;
}
velmora::SequeneEventControl<>& Ads::Reward::EventLoaded() {
    return S().Reward.EventLoaded;
}
velmora::SequeneEventControl<>& Ads::Reward::EventLoadFail() {
    return S().Reward.EventLoadFail;
}
velmora::SequeneEventControl<>& Ads::Reward::EventDisplayed() {
    return S().Reward.EventDisplayed;
}
velmora::SequeneEventControl<>& Ads::Reward::EventClicked() {
    return S().Reward.EventClicked;
}
velmora::SequeneEventControl<>& Ads::Reward::EventFailToDisplayed() {
    return S().Reward.EventFailToDisplayed;
}
velmora::SequeneEventControl<>& Ads::Reward::EventReceiveReward() {
    return S().Reward.EventReceiveReward;
}
Ads::RevenueEvent& Ads::Reward::EventReceiveRevenue() {
    return S().Reward.EventReceiveRevenue;
}
engine::Action<>& Ads::Reward::LoadDelegate() {
    return S().Reward.LoadDelegate;
}
engine::Action<>& Ads::Reward::ShowDelegate() {
    return S().Reward.ShowDelegate;
}
std::vector<Ads::ReadyTest>& Ads::Reward::IsReadyDelegates() {
    return S().Reward.IsReadyDelegates;
}

// Same first-come rule as the interstitial. The readiness test joins any conditions that were
// added before binding, since AddShowCondition works without a binder.
void Ads::Reward::Bind(const std::string& from, engine::Action<> showDelegate, engine::Action<> loadDelegate,
                       ReadyTest isReadyDelegate) {
    RewardState& s = S().Reward;
    if (s.IsBinded) {
        Trace("Reward is already binded but " + from + " Reward trying to bind");
        return;
    }
    Trace("Reward Binded by " + from);
    s.Source = from;
    s.ShowDelegate = std::move(showDelegate);
    s.LoadDelegate = std::move(loadDelegate);
    s.IsBinded = true;
    s.IsReadyDelegates.push_back(std::move(isReadyDelegate));
}

void Ads::Reward::AddShowCondition(ReadyTest isReady) {
    S().Reward.IsReadyDelegates.push_back(std::move(isReady));
}

// Neither removed ads nor the shared clock matter here: a player who asks for a reward can get one
// straight after another ad, and also after ads have been removed.
bool Ads::Reward::CouldShow() {
    RewardState& s = S().Reward;
    if (!s.IsBinded) {
        Trace("Cannot show reward because reward is not be bind yet!");
        return false;
    }
    if (!AllReady(s.IsReadyDelegates)) {
        Trace("There is no reward loaded");
        return false;
    }
    return true;
}

void Ads::Reward::Show(const std::string& placeMent, engine::Action<> onComplete, engine::Action<> onFail) {
    // As with the interstitial, the placement is kept even if the request is then refused.
    S().Reward.PlaceMent = placeMent;
    if (!CouldShow()) {
        onFail();
        return;
    }
    RewardState& s = S().Reward;
    // OnReceiveRewarded may be reported during the show call, so the callbacks have to be in place
    // first.
    Accept(s, std::move(onComplete), std::move(onFail));
    Trace("Reward Called");
    velmora::App::SetSwitchAppByPopUp();
    s.EventCalled.Invoke();
    const engine::Action<> show = s.ShowDelegate;
    show();
}

void Ads::Reward::OnLoaded() {
    Trace("Reward Loaded");
    S().Reward.EventLoaded.Invoke();
}
void Ads::Reward::OnLoadFail(const ::Ads::AdsError& error) {
    RewardState& s = S().Reward;
    s.AdsError = error;
    Trace("Reward LoadFail");
    s.EventLoadFail.Invoke();
}
void Ads::Reward::OnDisplayed() {
    Trace("Reward Displayed");
    // Rewarded ads do not obey the shared clock but do stamp it, so one of them holds back the
    // next interstitial.
    FullSceneAds::OnAdsFullScreenDisplayed("reward");
    S().Reward.EventDisplayed.Invoke();
}
void Ads::Reward::OnClosed() {
    Trace("Reward Closed");
    FullSceneAds::OnAdsFulLScreenHided();
    // Does not settle the request, unlike the other two formats: closing alone does not earn the
    // reward. Completion is left to OnReceiveRewarded, which can therefore come before or after
    // the close.
    S().Reward.EventClosed.Invoke();
}
void Ads::Reward::OnClicked() {
    Trace("Reward Clicked");
    S().Reward.EventClicked.Invoke();
}
void Ads::Reward::OnFailToDisplay(const ::Ads::AdsError& error) {
    RewardState& s = S().Reward;
    s.AdsError = error;
    Trace("Reward FailToDisplay");
    s.EventFailToDisplayed.Invoke();
    // Has no effect once the reward has been reported, since the request is settled by then.
    Settle(s, &FullScreenState::OnFail);
}
void Ads::Reward::OnReceiveRevenue(const Revenue::AdsRevTrack& revenue) {
    Trace("Reward Receive Revenue");
    Revenue::OnRevenuePaid(revenue);
    S().Reward.EventReceiveRevenue.Invoke(revenue);
}
void Ads::Reward::OnReceiveRewarded() {
    Trace("Reward Receive reward");
    RewardState& s = S().Reward;
    s.EventReceiveReward.Invoke();
    // The only place where a rewarded request completes. Listeners of the reward event run first,
    // then the caller's onComplete, and a repeated report raises the event again but does not run
    // onComplete twice.
    Settle(s, &FullScreenState::OnComplete);
}

// ---- banner and medium rectangle ----------------------------------------------------------------

namespace {

// The texts that tell the two staying formats apart.
struct StayingTexts {
    const char* BindRefusedHead;
    const char* BindRefusedTail;
    const char* BindAccepted;
    const char* AdsRemoved;
    const char* NotBound;
    const char* Called;
    const char* Closed;
    const char* Displayed;
    const char* Loaded;
    const char* LoadFail;
    const char* FailToDisplay;
    const char* Revenue;
};

// The values are matched to the fields by position. All are of the same type, so two swapped texts
// would still compile; keep the order in both tables when adding a field.
constexpr StayingTexts BannerTexts{"CollapseBanner is already binded but ",
                                   " CollapseBanner trying to bind",
                                   "CollapseBanner Binded by ",
                                   "Cannot show collapsebanner because Ads is be removed from the game!",
                                   "Cannot show collapsebanner because collapsebanner is not be bind yet!",
                                   "Collapsebanner Called",
                                   "Collapsebanner Closed",
                                   "Collapsebanner Displayed",
                                   "Collapsebanner Loaded",
                                   "Collapsebanner LoadFail",
                                   "Collapsebanner FailToDisplay",
                                   "Collapsebanner Receive Revenue"};

constexpr StayingTexts MrecTexts{"Mrec is already binded but ",
                                 " Mrec trying to bind",
                                 "Mrec Binded by ",
                                 "Cannot show mrec because Ads is be removed from the game!",
                                 "Cannot show mrec because mrec is not be bind yet!",
                                 "mrec Called",
                                 "mrec Closed",
                                 "mrec Displayed",
                                 "mrec Loaded",
                                 "mrec LoadFail",
                                 "mrec FailToDisplay",
                                 "mrec Receive Revenue"};

StayingState& Banner() {
    return S().Banner;
}
StayingState& MrecState() {
    return S().Mrec;
}

// Removed ads are tested before binding, so that reason is the one logged when both apply. There
// is no readiness or capping test for these formats.
bool StayingCouldShow(const StayingState& s, const StayingTexts& t) {
    if (S().IsRemoveAds) {
        Trace(t.AdsRemoved);
        return false;
    }
    if (!s.IsBinded) {
        Trace(t.NotBound);
        return false;
    }
    return true;
}

void StayingTryShow(StayingState& s, const StayingTexts& t) {
    // A refusal here is silent to the caller and leaves IsShowing on, which is how a request made
    // before binding stays pending.
    if (!StayingCouldShow(s, t)) return;
    const engine::Action<> show = s.ShowDelegate;
    show();
}

void StayingCalled(StayingState& s, const StayingTexts& t) {
    Trace(t.Called);
    s.IsShowing = true;
    s.EventCalled.Invoke();
}

// Returns false when the request changes nothing beyond its placement.
bool StayingRequest(StayingState& s, const std::string& placement) {
    // The placement is updated even while the ad is showing or ads are removed; everything else
    // about such a request is dropped.
    s.Placement = placement;
    return !(s.IsShowing || S().IsRemoveAds);
}

void StayingBind(StayingState& s, const StayingTexts& t, const std::string& from, engine::Action<> show,
                 engine::Action<> hide, engine::Action<> load) {
    // A second binder is refused without touching the delegates in use or the pending request.
    if (s.IsBinded) {
        Trace(t.BindRefusedHead + from + t.BindRefusedTail);
        return;
    }
    Trace(t.BindAccepted + from);
    s.Source = from;
    s.ShowDelegate = std::move(show);
    s.HideDelegate = std::move(hide);
    s.LoadDelegate = std::move(load);
    s.IsBinded = true;
    // Serves a request made before the provider was ready: ShowBanner turns IsShowing on, finds
    // nothing bound and returns, and this line then shows the ad. EventCalled is not raised again.
    // If the game has hidden the ad in the meantime, the flag is off and nothing is shown.
    if (s.IsShowing) StayingTryShow(s, t);
}

void StayingHide(StayingState& s, const StayingTexts& t) {
    // Hiding an ad that was not requested raises no event and does not reach the provider.
    if (!s.IsShowing) return;
    Trace(t.Closed);
    // Both flags go off before the event, so a listener may request the ad again. Clearing
    // IsReallyShowing also lets the next display be reported.
    s.IsShowing = false;
    s.IsReallyShowing = false;
    s.EventClosed.Invoke();
    // The ad can be hidden before any provider is bound, so the delegate may be empty here.
    if (s.HideDelegate) {
        const engine::Action<> hide = s.HideDelegate;
        hide();
    }
}

void StayingLoad(StayingState& s, const StayingTexts& t) {
    // Loading is refused on the same grounds as showing, so no ads are fetched once they have been
    // removed.
    if (!StayingCouldShow(s, t)) return;
    const engine::Action<> load = s.LoadDelegate;
    load();
}

void StayingDisplayed(StayingState& s, const StayingTexts& t) {
    // A provider may report a display repeatedly, for instance when the ad content is refreshed;
    // only the first report after a hide raises the event.
    if (s.IsReallyShowing) return;
    Trace(t.Displayed);
    s.IsReallyShowing = true;
    s.EventDisplayed.Invoke();
}

void StayingLoaded(StayingState& s, const StayingTexts& t) {
    Trace(t.Loaded);
    s.EventLoaded.Invoke();
}

void StayingLoadFail(StayingState& s, const StayingTexts& t, const Ads::AdsError& error) {
    // Stored before the event so that listeners can read it through AdsError(). The request stays
    // on, and a later load can still serve it.
    s.AdsError = error;
    DebugExtensions::Log(t.LoadFail, true);
    s.EventLoadFail.Invoke();
}

// Takes no error, so AdsError() keeps the one from the last failed load.
void StayingFailToDisplay(StayingState& s, const StayingTexts& t) {
    DebugExtensions::Log(t.FailToDisplay, true);
    s.EventFailToDisplay.Invoke();
}

void StayingRevenue(StayingState& s, const StayingTexts& t, const Track& revenue) {
    DebugExtensions::Log(t.Revenue, true);
    // Shared revenue listeners run before the format's own, in the same order as for the
    // full-screen formats.
    Ads::Revenue::OnRevenuePaid(revenue);
    s.EventReceiveRevenue.Invoke(revenue);
}

}  // namespace

engine::Vector2 Ads::CollapseBanner::Size() {
    return Banner().Size;
}
engine::Vector2 Ads::CollapseBanner::Position() {
    return Banner().Position;
}
const std::string& Ads::CollapseBanner::Source() {
    return Banner().Source;
}
std::string& Ads::CollapseBanner::Placement() {
    return Banner().Placement;
}
bool Ads::CollapseBanner::IsShowing() {
    return Banner().IsShowing;
}
bool Ads::CollapseBanner::IsReallyShowing() {
    return Banner().IsReallyShowing;
}
// Writable, but ShowBanner overwrites it with its argument on each request it accepts.
bool& Ads::CollapseBanner::IsCollapse() {
    return Banner().IsCollapse;
}
const Ads::AdsError& Ads::CollapseBanner::AdsError() {
    return Banner().AdsError;
}
engine::Event<>& Ads::CollapseBanner::EventCalled() {
    return Banner().EventCalled;
}
engine::Event<>& Ads::CollapseBanner::EventDisplayed() {
    return Banner().EventDisplayed;
}
engine::Event<>& Ads::CollapseBanner::EventClosed() {
    return Banner().EventClosed;
}
engine::Event<>& Ads::CollapseBanner::EventLoaded() {
    return Banner().EventLoaded;
}
engine::Event<>& Ads::CollapseBanner::EventLoadFail() {
    return Banner().EventLoadFail;
}
engine::Event<>& Ads::CollapseBanner::EventFailToDisplay() {
    return Banner().EventFailToDisplay;
}
Ads::RevenueEvent& Ads::CollapseBanner::EventReceiveRevenue() {
    return Banner().EventReceiveRevenue;
}
engine::Action<>& Ads::CollapseBanner::ShowDelegate() {
    return Banner().ShowDelegate;
}
engine::Action<>& Ads::CollapseBanner::HideDelegate() {
    return Banner().HideDelegate;
}
engine::Action<>& Ads::CollapseBanner::LoadDelegate() {
    return Banner().LoadDelegate;
}
void Ads::CollapseBanner::Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                               engine::Action<> load) {
    StayingBind(Banner(), BannerTexts, from, std::move(show), std::move(hide), std::move(load));
}
void Ads::CollapseBanner::SetLayout(engine::Vector2 bannerSize, engine::Vector2 bannerPosition) {
    // Records the values for Size() and Position(). Nothing is raised and no delegate is called,
    // so an ad already on screen is not told.
    Banner().Size = bannerSize;
    Banner().Position = bannerPosition;
}
void Ads::CollapseBanner::ShowBanner(bool isCollapse, const std::string& placement) {
    StayingState& s = Banner();
    // The collapse flag is set only past this point: asking for a collapsed banner while a plain
    // one is showing changes the placement but leaves IsCollapse false.
    if (!StayingRequest(s, placement)) return;
    s.IsCollapse = isCollapse;
    // Turns IsShowing on before the provider is tried, so the request survives when nothing is
    // bound yet.
    OnCalled();
    StayingTryShow(s, BannerTexts);
}
void Ads::CollapseBanner::HideBanner() {
    StayingHide(Banner(), BannerTexts);
}
bool Ads::CollapseBanner::CouldShow() {
    return StayingCouldShow(Banner(), BannerTexts);
}
void Ads::CollapseBanner::Load() {
    StayingLoad(Banner(), BannerTexts);
}
void Ads::CollapseBanner::OnCalled() {
    StayingCalled(Banner(), BannerTexts);
}
void Ads::CollapseBanner::OnDisplayed() {
    StayingDisplayed(Banner(), BannerTexts);
}
void Ads::CollapseBanner::OnLoaded() {
    StayingLoaded(Banner(), BannerTexts);
}
void Ads::CollapseBanner::OnLoadFail(const ::Ads::AdsError& error) {
    StayingLoadFail(Banner(), BannerTexts, error);
}
void Ads::CollapseBanner::OnFailToDisplay() {
    StayingFailToDisplay(Banner(), BannerTexts);
}
void Ads::CollapseBanner::OnReceiveRevenue(const Revenue::AdsRevTrack& revenue) {
    StayingRevenue(Banner(), BannerTexts, revenue);
}

engine::Vector2 Ads::Mrec::Size() {
    return MrecState().Size;
}
engine::Vector2 Ads::Mrec::Position() {
    return MrecState().Position;
}
const std::string& Ads::Mrec::Source() {
    return MrecState().Source;
}
std::string& Ads::Mrec::Placement() {
    return MrecState().Placement;
}
bool Ads::Mrec::IsShowing() {
    return MrecState().IsShowing;
}
bool Ads::Mrec::IsReallyShowing() {
    return MrecState().IsReallyShowing;
}
const Ads::AdsError& Ads::Mrec::AdsError() {
    return MrecState().AdsError;
}
engine::Event<>& Ads::Mrec::EventCalled() {
    return MrecState().EventCalled;
}
engine::Event<>& Ads::Mrec::EventDisplayed() {
    return MrecState().EventDisplayed;
}
engine::Event<>& Ads::Mrec::EventClosed() {
    return MrecState().EventClosed;
}
engine::Event<>& Ads::Mrec::EventLoaded() {
    return MrecState().EventLoaded;
}
engine::Event<>& Ads::Mrec::EventLoadFail() {
    return MrecState().EventLoadFail;
}
engine::Event<>& Ads::Mrec::EventFailToDisplay() {
    return MrecState().EventFailToDisplay;
}
Ads::RevenueEvent& Ads::Mrec::EventReceiveRevenue() {
    return MrecState().EventReceiveRevenue;
}
engine::Action<>& Ads::Mrec::ShowDelegate() {
    return MrecState().ShowDelegate;
}
engine::Action<>& Ads::Mrec::HideDelegate() {
    return MrecState().HideDelegate;
}
engine::Action<>& Ads::Mrec::LoadDelegate() {
    return MrecState().LoadDelegate;
}
// Binding follows the banner's rules on separate state, so the two formats can be served by
// different providers.
void Ads::Mrec::Bind(const std::string& from, engine::Action<> show, engine::Action<> hide,
                     engine::Action<> load) {
    StayingBind(MrecState(), MrecTexts, from, std::move(show), std::move(hide), std::move(load));
}
void Ads::Mrec::SetLayout(engine::Vector2 mrecSize, engine::Vector2 mrecPosition) {
    MrecState().Size = mrecSize;
    MrecState().Position = mrecPosition;
}
void Ads::Mrec::ShowMrec(const std::string& placement) {
    StayingState& s = MrecState();
    if (!StayingRequest(s, placement)) return;
    // Same path as the banner without the collapse flag: the request is marked first and then
    // offered to the provider.
    OnCalled();
    StayingTryShow(s, MrecTexts);
}
void Ads::Mrec::HideMRec() {
    StayingHide(MrecState(), MrecTexts);
}
bool Ads::Mrec::CouldShow() {
    return StayingCouldShow(MrecState(), MrecTexts);
}
void Ads::Mrec::Load() {
    StayingLoad(MrecState(), MrecTexts);
}
void Ads::Mrec::OnCalled() {
    StayingCalled(MrecState(), MrecTexts);
}
void Ads::Mrec::OnDisplayed() {
    // Reported at most once between two hides, independently of the banner's own flag.
    StayingDisplayed(MrecState(), MrecTexts);
}
void Ads::Mrec::OnLoaded() {
    StayingLoaded(MrecState(), MrecTexts);
}
void Ads::Mrec::OnLoadFail(const ::Ads::AdsError& error) {
    StayingLoadFail(MrecState(), MrecTexts, error);
}
void Ads::Mrec::OnFailToDisplay() {
    StayingFailToDisplay(MrecState(), MrecTexts);
}
void Ads::Mrec::OnReceiveRevenue(const Revenue::AdsRevTrack& revenue) {
    StayingRevenue(MrecState(), MrecTexts, revenue);
}
