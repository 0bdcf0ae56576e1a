/*
 * Drives the static Ads facade through test adapters and checks which requests reach an adapter,
 * which are refused and what the caller hears back. A format is bound first, a request then goes
 * through Show, and the test plays the ad network by reporting display, close, reward, failure or
 * revenue on the adapter. Full-screen formats share one time stamp, against which the capping of
 * interstitial and app-open ads is measured, while rewarded ads pass without it. Banner and mrec
 * requests stay open until they are hidden. The facade's state belongs to the current world, so a
 * fresh world starts unbound and with default values.
 */
#include "velmora/_Game/Ads/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/ScopedCulture.h"
#include "tests/support/TestAds.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

using engine::DateTime;
using engine::LogKind;
using engine::TimeSpan;
using testsupport::TestFullScreenAds;
using testsupport::TestStayingAds;
using Full = TestFullScreenAds::Format;
using Staying = TestStayingAds::Format;

// A fresh World whose device clock (what the trusted clock reads before it is initialised) runs with
// the world's real time, so stepping the world moves the capping clock.
class AdsTest : public ::testing::Test, protected testsupport::ReplaceableWorld {
protected:
    void SetUp() override {
        // Evaluated anew at each reading, so it follows whichever world is current and also a
        // later change of _jump. After Fresh the time is back at _start, because the new world's
        // clock begins again.
        engine::WallClock::SetUtcNow(
            [this] { return _start + TimeSpan::FromSeconds(W().GetClock().RealtimeSinceStartup) + _jump; });
    }
    void TearDown() override {
        // The world goes first, while the clock it may still read is in place. The clock must then
        // be reset because its function captures this fixture.
        Drop();
        engine::WallClock::Reset();
    }

    // Counts the calls of one callback.
    struct Calls {
        int Count = 0;
        // The action captures the address of this object, so a copied Calls would go on counting
        // into the original. Tests therefore keep it as a local and pass only the action.
        engine::Action<> Action = engine::Action<>([this] { ++Count; });
    };

    static std::size_t TraceCount(const engine::LogCapture& log, const std::string& text) {
        std::size_t n = 0;
        // Adds 1 for each trace whose whole text matches; a longer line that merely contains the
        // text is not counted.
        for (const auto& e : log.Entries()) n += e.Kind == LogKind::Trace && e.Text == text;
        return n;
    }
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.Kind == LogKind::Error) out.push_back(e.Text);
        return out;
    }

    DateTime _start = DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc);
    TimeSpan _jump;
};

TEST_F(AdsTest, ANewWorldStartsWithAnUnboundFacadeAndTheSpecifiedDefaults) {
    EXPECT_FALSE(Ads::IsRemoveAds());
    EXPECT_EQ(Ads::FullSceneAds::DefaultCapping(), 30);
    EXPECT_EQ(Ads::FullSceneAds::LastTimeShowFulLSceneAds(), velmora::DateTimeExtensions::MinValue());
    EXPECT_EQ(Ads::FullSceneAds::FullSceneName(), "UnDefined");
    EXPECT_EQ(Ads::AppOpen::Capping(), 0.0f);
    EXPECT_EQ(Ads::AppOpen::PlaceMent(), "Default");
    EXPECT_EQ(Ads::Inter::PlaceMent(), "Default");
    EXPECT_EQ(Ads::Reward::PlaceMent(), "Default");
    EXPECT_FALSE(Ads::Reward::IsBinded());
    EXPECT_EQ(Ads::Inter::AdsError().ErrorMessage, "UnDefined");
    EXPECT_EQ(Ads::CollapseBanner::Size(), engine::Vector2(0, 0));
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    Ads::FullSceneAds::SetDefaultCapping(5);
    // Replaces the world after a binder and a capping of 5 were set. The old adapter must not be
    // asked any more, so the request below fails without reaching it.
    Fresh();  // a new World: nothing carries over
    EXPECT_EQ(Ads::FullSceneAds::DefaultCapping(), 30);
    Calls fail;
    Ads::Inter::Show("p", {}, fail.Action, -1);
    EXPECT_EQ(fail.Count, 1);
    EXPECT_EQ(inter->ShowCalls, 0);
}

// Only the number -1 stands for an undefined code. Another negative number is turned into text,
// and a code given as the text "-1" is kept as it is.
TEST_F(AdsTest, AdsErrorTakesTextsAsTheyAreAndMinusOneAsUndefined) {
    const Ads::AdsError none;
    EXPECT_EQ(none.Domain, "UnDefined");
    EXPECT_EQ(none.ErrorResponse, "UnDefined");
    EXPECT_EQ(Ads::AdsError("d", -1, "m", "r").ErrorCode, "UnDefined");
    EXPECT_EQ(Ads::AdsError("d", -7, "m", "r").ErrorCode, "-7");
    EXPECT_EQ(Ads::AdsError("d", "-1", "m", "r").ErrorCode, "-1");
}

// The capping in force is the larger of the default 20 and the requested value: -1 and 5 both give
// 20, and 45 gives 45. Each case asks once a second too early and again exactly on the limit, so
// the limit itself already passes.
TEST_F(AdsTest, InterstitialCappingCountsFromTheLastFullScreenAdAndTakesTheLargerCapping) {
    struct Case {
        float customCapping;
        double refusedAt;
        double passesAt;
    } cases[] = {{-1, 19, 20}, {45, 44, 45}, {5, 19, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customCapping);
        // A new world for each case, because the stamp and the binders of the previous one would
        // otherwise carry over.
        auto& fresh = Fresh();
        Ads::FullSceneAds::SetDefaultCapping(20);
        auto inter = TestFullScreenAds::Bind(Full::Inter);
        auto reward = TestFullScreenAds::Bind(Full::Reward);
        Ads::Reward::Show("r", {}, {});  // any full-screen format stamps the shared clock
        reward->Finish();
        fresh.Simulate(c.refusedAt, 0.5);

        engine::LogCapture log(engine::LogCapture::TakeTraces);
        Calls fail;
        Ads::Inter::Show("p", {}, fail.Action, c.customCapping);
        // The failure callback has already run when Show returns; no frame is needed.
        EXPECT_EQ(fail.Count, 1);  // inside Show
        EXPECT_EQ(inter->ShowCalls, 0);
        EXPECT_EQ(TraceCount(log, "show inter because not passing capping!"), 1u);

        fresh.Simulate(c.passesAt - c.refusedAt, 0.5);
        Ads::Inter::Show("p", {}, fail.Action, c.customCapping);
        // Still 1: the accepted request does not touch the failure callback.
        EXPECT_EQ(fail.Count, 1);
        EXPECT_EQ(inter->ShowCalls, 1);
        EXPECT_EQ(TraceCount(log, "Could Show inter result : true"), 1u);
    }
}

// The stamp starts at the clock's minimum value, so far back that even a capping of 3.0e7 seconds
// has long passed.
TEST_F(AdsTest, TheFirstFullScreenAdOfARunIsNeverCapped) {
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    Ads::AppOpen::Capping() = 3.0e7f;  // about a year: the clock starts in 2010
    Ads::AppOpen::Show("a", {}, {}, -1);
    EXPECT_EQ(appOpen->ShowCalls, 1);
    // The app-open ad was requested but not displayed, so the shared stamp has not moved and the
    // huge capping passes here as well.
    Ads::Inter::Show("i", {}, {}, 3.0e7f);
    EXPECT_EQ(inter->ShowCalls, 1);
}

// Unlike the interstitial rule, a positive request value replaces the format's own capping even
// when it is smaller: 0.5 wins over 1, while -1 and 0 leave the 1 in force.
TEST_F(AdsTest, AppOpenCappingUsesItsOwnValueUnlessTheRequestNamesAPositiveOneAndLogsTwoLinesPerCheck) {
    struct Case {
        float customCapping;
        double needs;
        float capping;
    } cases[] = {{-1, 1, 1.0f}, {0, 1, 1.0f}, {0.5f, 0.5, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customCapping);
        auto& fresh = Fresh();
        auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
        Ads::AppOpen::Capping() = 1;
        Ads::AppOpen::Show("a", {}, {}, -1);
        appOpen->Finish();
        // Stops a quarter of a second short of the limit; the step of 0.25 further down then lands
        // exactly on it.
        fresh.Simulate(c.needs - 0.25, 0.25);

        engine::LogCapture log(engine::LogCapture::TakeTraces);
        Calls fail;
        Ads::AppOpen::Show("a", {}, fail.Action, c.customCapping);
        EXPECT_EQ(fail.Count, 1);
        EXPECT_EQ(TraceCount(log, "Cannt show AppOpen"), 1u);
        fresh.Simulate(0.25, 0.25);
        Ads::AppOpen::Show("a", {}, fail.Action, c.customCapping);
        EXPECT_EQ(appOpen->ShowCalls, 2);
        const auto errors = Errors(log);
        // The order is capping and time span for the refused check, then the same pair for the one
        // that passes. The very first Show is not included, since the capture starts after it.
        ASSERT_EQ(errors.size(), 4u);  // refused and passed alike
        // The capping in the platform's default number text (the current culture's).
        EXPECT_EQ(errors[0], "capping" + engine::Format::Float(c.capping));
        EXPECT_EQ(errors[2], errors[0]);
        EXPECT_EQ(errors[3], "timespan" + TimeSpan::FromSeconds(c.needs).ToString());
    }
    // German text writes the decimal comma, which shows that the number follows the current
    // culture. The guard is scoped to the end of the test.
    const testsupport::ScopedCulture german("de-DE");
    engine::LogCapture log;
    Ads::AppOpen::CouldShow(0.5f);
    EXPECT_TRUE(log.Contains(LogKind::Error, "capping0,5"));
}

TEST_F(AdsTest, AppOpenRefusedForRemovedAdsOrNoBinderTracesWritesNoErrorAndFails) {
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    Calls fail;
    Ads::AppOpen::Show("a", {}, fail.Action, -1);
    EXPECT_EQ(fail.Count, 1);
    EXPECT_EQ(TraceCount(log, "Cannt show AppOpen"), 1u);
    EXPECT_FALSE(Ads::AppOpen::IsAdsReady());
    // The exact count matters: a request with no binder must stop before the capping check, which
    // would add its own error lines.
    EXPECT_EQ(log.Entries().size(), 1u);  // not bound: no other message at all

    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    Ads::IsRemoveAds() = true;
    // Cleared so that the two lines counted below belong to the second request alone.
    log.Clear();
    Ads::AppOpen::Show("b", {}, fail.Action, -1);
    EXPECT_EQ(fail.Count, 2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Text, "AppOpen cant be show because game is be removed ads");
    EXPECT_EQ(log.Entries()[1].Text, "Cannt show AppOpen");
    EXPECT_EQ(Ads::AppOpen::PlaceMent(), "Default");  // a refused app-open request stores nothing
    EXPECT_EQ(appOpen->ShowCalls, 0);
}

// The interstitial has just stamped the shared clock and ads are marked as removed, two things
// that would each refuse an interstitial. The player asks for a rewarded ad, and it goes through
// regardless of both.
TEST_F(AdsTest, ARewardedRequestPassesRightAfterAnotherFullScreenAdAndWhileAdsAreRemoved) {
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Ads::Inter::Show("i", {}, {}, -1);
    inter->Finish();
    Ads::IsRemoveAds() = true;
    Calls earned;
    Ads::Reward::Show("r", earned.Action, {});
    EXPECT_EQ(reward->ShowCalls, 1);
    reward->Finish(true);
    EXPECT_EQ(earned.Count, 1);
}

TEST_F(AdsTest, AnUnboundRewardedRequestFailsAtOnce) {
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    Calls fail;
    Ads::Reward::Show("claim_bow", {}, fail.Action);
    EXPECT_EQ(fail.Count, 1);
    EXPECT_EQ(TraceCount(log, "Cannot show reward because reward is not be bind yet!"), 1u);
    // The placement is stored although the request was refused, in contrast to app-open, which
    // keeps its old one.
    EXPECT_EQ(Ads::Reward::PlaceMent(), "claim_bow");
}

// The formats follow one rule: the first binder owns the format and a later one is turned away
// with a trace. Nothing of the refused binder may stay behind, neither its source name nor its
// readiness test.
TEST_F(AdsTest, ASecondBindIsRefusedAndTheFirstBinderStays) {
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    auto first = TestFullScreenAds::Bind(Full::Inter, "Max");
    auto second = TestFullScreenAds::Bind(Full::Inter, "Google");
    EXPECT_EQ(TraceCount(log, "Inter Binded by Max"), 1u);
    EXPECT_EQ(TraceCount(log, "Inter is already binded but Google Inter trying to bind"), 1u);
    EXPECT_EQ(Ads::Inter::Source(), "Max");
    EXPECT_EQ(Ads::Inter::IsReadyDelegates().size(), 1u);
    // If the refused binder's test had been added, this false would block the interstitial,
    // because that format needs all of its tests to hold.
    second->Ready = false;  // not consulted
    Ads::Inter::Show("i", {}, {}, -1);
    EXPECT_EQ(first->ShowCalls, 1);
    EXPECT_EQ(second->ShowCalls, 0);

    auto openFirst = TestFullScreenAds::Bind(Full::AppOpen, "gg");
    auto openSecond = TestFullScreenAds::Bind(Full::AppOpen, "Max");
    EXPECT_EQ(TraceCount(log, "Appopen is already binded but Max Appopen trying to bind"), 1u);
    auto rewardFirst = TestFullScreenAds::Bind(Full::Reward, "Max");
    auto rewardSecond = TestFullScreenAds::Bind(Full::Reward, "Google");
    EXPECT_EQ(TraceCount(log, "Reward is already binded but Google Reward trying to bind"), 1u);
    EXPECT_EQ(Ads::Reward::Source(), "Max");
    auto banner = TestStayingAds::Bind(Staying::CollapseBanner, "Max");
    auto banner2 = TestStayingAds::Bind(Staying::CollapseBanner, "Google");
    EXPECT_EQ(TraceCount(log, "CollapseBanner is already binded but Google CollapseBanner trying to bind"),
              1u);
    auto mrec = TestStayingAds::Bind(Staying::Mrec, "Max");
    auto mrec2 = TestStayingAds::Bind(Staying::Mrec, "Google");
    EXPECT_EQ(TraceCount(log, "Mrec is already binded but Google Mrec trying to bind"), 1u);
    EXPECT_EQ(Ads::Mrec::Source(), "Max");
}

// App-open combines its readiness tests with "or", so one added condition makes it ready although
// its adapter is not. Interstitial and rewarded combine theirs with "and", so one failing
// condition blocks them although their adapters are ready.
TEST_F(AdsTest, AppOpenIsReadyWhenAnyTestHoldsTheOthersOnlyWhenAllDo) {
    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    appOpen->Ready = false;
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    EXPECT_FALSE(Ads::AppOpen::IsAdsReady());
    EXPECT_EQ(TraceCount(log, "There is no appopen loaded"), 1u);
    Ads::AppOpen::AddShowCondition(engine::Func<bool>([] { return true; }));
    EXPECT_TRUE(Ads::AppOpen::IsAdsReady());

    // Kept in a variable because removing a condition needs the same function that was added; a
    // second lambda with the same body would not match it.
    const engine::Func<bool> no([] { return false; });
    Ads::Reward::AddShowCondition(no);
    EXPECT_FALSE(Ads::Reward::CouldShow());
    EXPECT_EQ(TraceCount(log, "There is no reward loaded"), 1u);
    Ads::Inter::AddShowInterCondition(no);
    EXPECT_FALSE(Ads::Inter::CouldShow(-1));
    EXPECT_EQ(TraceCount(log, "There is no inter loaded"), 1u);
    Ads::Inter::RemoveInterCondition(no);
    EXPECT_TRUE(Ads::Inter::CouldShow(-1));
}

TEST_F(AdsTest, AskingForReadinessEveryFrameAllocatesNothing) {
    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    appOpen->Ready = false;
    // One call before counting lets allocations that happen only on first use take place outside
    // the measured loop.
    Ads::AppOpen::IsAdsReady();
    const testsupport::AllocationCount count;
    for (int frame = 0; frame < 100; ++frame) {
        Ads::AppOpen::IsAdsReady();  // the loading screen's wait, refused with its trace
        Ads::Inter::CouldShow(-1);
    }
    EXPECT_EQ(count.Made(), 0);
}

// Display stamps the clock at 1 s and close stamps it again 30 s later, so capping is measured
// from the end of an ad and not from its start. The format's name is set at display and stays
// after the close.
TEST_F(AdsTest, DisplayThenCloseStampsTheClockTwiceAndKeepsTheDisplayedName) {
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    int displayed = 0;
    int closed = 0;
    Ads::FullSceneAds::EventAdsFullScreenDisplayed().Add(engine::Action<>([&] { ++displayed; }));
    Ads::FullSceneAds::EventAdsFullScreenClose().Add(engine::Action<>([&] { ++closed; }));
    Ads::Reward::Show("r", {}, {});
    W().Simulate(1.0, 0.5);
    reward->Display();
    const DateTime shownAt = Ads::FullSceneAds::LastTimeShowFulLSceneAds();
    EXPECT_EQ(shownAt, velmora::DateTimeExtensions::TimeNow());
    EXPECT_EQ(Ads::FullSceneAds::FullSceneName(), "reward");
    W().Simulate(30.0, 0.5);
    reward->Close();
    EXPECT_EQ(Ads::FullSceneAds::LastTimeShowFulLSceneAds() - shownAt, TimeSpan::FromSeconds(30));
    EXPECT_EQ(Ads::FullSceneAds::FullSceneName(), "reward");
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(closed, 1);
}

// The stamp is taken at 0 s and the clock then drops by 60 s. After 79 s of play it reads only 19
// s past the stamp, which is under the capping of 20; one more second makes it 20 and the request
// passes. A negative difference counts as too early, not as expired.
TEST_F(AdsTest, ATrustedClockSetBackRefusesCappedRequestsUntilItPassesTheStampByTheCapping) {
    Ads::FullSceneAds::SetDefaultCapping(20);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    Ads::Inter::Show("i", {}, {}, -1);
    inter->Finish();
    _jump = TimeSpan::FromSeconds(-60);  // the clock moves back a minute
    W().Simulate(60.0 + 19.0, 0.5);
    Calls fail;
    Ads::Inter::Show("i", {}, fail.Action, -1);
    EXPECT_EQ(fail.Count, 1);
    W().Simulate(1.0, 0.5);
    Ads::Inter::Show("i", {}, fail.Action, -1);
    EXPECT_EQ(inter->ShowCalls, 2);
}

// While an ad is open, a refused request may fail only its own callback. The callbacks of the open
// ad have to survive, or closing it would report to the wrong caller.
TEST_F(AdsTest, ARefusedRequestKeepsTheOpenRequestsCallbacksButReplacesThePlacement) {
    Ads::FullSceneAds::SetDefaultCapping(20);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    Calls done;
    Calls refused;
    // The same action serves as success and failure, so a count of 1 at the end means that exactly
    // one outcome was reported.
    Ads::Inter::Show("drag_to_move", done.Action, done.Action, -1);
    inter->Display();  // on screen: the next request within the capping is refused
    Ads::Inter::Show("level_win", refused.Action, refused.Action, -1);
    EXPECT_EQ(refused.Count, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "level_win");  // the bridge reads it
    EXPECT_TRUE(Ads::Inter::OnComplete() == done.Action);
    inter->Close();
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(refused.Count, 1);

    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Calls earned;
    Calls other;
    Ads::Reward::Show("claim_bow", earned.Action, {});
    // Rewarded ads have no capping, so the second request is made to fail through readiness
    // instead.
    reward->Ready = false;
    Ads::Reward::Show("victory_x5_reward", other.Action, other.Action);
    EXPECT_EQ(other.Count, 1);
    reward->EarnReward();
    EXPECT_EQ(earned.Count, 1);
    EXPECT_EQ(other.Count, 1);
}

// The first outcome uses up both callbacks, so a repeated close or a failure reported after it
// finds nothing left to call. The format's events are separate from the callbacks and follow each
// report.
TEST_F(AdsTest, AnAcceptedRequestCompletesOrFailsAtMostOnceWhateverTheAdapterReportsTwice) {
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    Calls done;
    Calls failed;
    int closedEvents = 0;
    Ads::Inter::EventClosed().AddEvent(engine::Action<>([&] { ++closedEvents; }), 0);
    Ads::Inter::Show("i", done.Action, failed.Action, -1);
    inter->Close();
    inter->Close();
    inter->FailDisplay();
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(failed.Count, 0);
    EXPECT_EQ(closedEvents, 2);  // every report is still announced

    Calls earned;
    Calls rewardFailed;
    Ads::Reward::Show("r", earned.Action, rewardFailed.Action);
    reward->EarnReward();
    reward->EarnReward();
    reward->FailDisplay();
    EXPECT_EQ(earned.Count, 1);
    EXPECT_EQ(rewardFailed.Count, 0);

    Calls openDone;
    Calls openFailed;
    W().Simulate(2.0, 0.5);
    Ads::AppOpen::Show("a", openDone.Action, openFailed.Action, -1);
    appOpen->FailDisplay();
    appOpen->FailDisplay();
    // A close after the failure must not turn the request into a success.
    appOpen->Close();
    EXPECT_EQ(openFailed.Count, 1);
    EXPECT_EQ(openDone.Count, 0);
    EXPECT_FALSE(Ads::AppOpen::IsShowing());
}

// Closing early is neither success nor failure. A caller that waits for one of the two callbacks
// hears nothing in this case and needs another way to go on.
TEST_F(AdsTest, ARewardedAdClosedWithoutTheRewardCallsNothingBack) {
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Calls earned;
    Calls failed;
    Ads::Reward::Show("r", earned.Action, failed.Action);
    reward->Finish(false);
    EXPECT_EQ(earned.Count, 0);
    EXPECT_EQ(failed.Count, 0);
}

TEST_F(AdsTest, AnAcceptedRequestRaisesCalledAndShowsAndAFailureRecordsTheError) {
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    int called = 0;
    int failEvents = 0;
    Ads::Inter::EventCalled().AddEvent(engine::Action<>([&] { ++called; }), 0);
    Ads::Inter::EventLoadFail().AddEvent(engine::Action<>([&] { ++failEvents; }), 0);
    Ads::Inter::EventDisplayFail().AddEvent(engine::Action<>([&] { ++failEvents; }), 0);
    Ads::Inter::Show("i", {}, {}, -1);
    EXPECT_EQ(called, 1);
    // The adapter now holds the request, which is why the failures reported below belong to an ad
    // that was really asked for.
    EXPECT_TRUE(inter->IsHolding());
    inter->FailLoad(Ads::AdsError("d", 2, "no fill", "r"));
    EXPECT_EQ(Ads::Inter::AdsError().ErrorMessage, "no fill");
    EXPECT_EQ(Ads::Inter::AdsError().ErrorCode, "2");
    // Each failure that brings an error replaces the one before it, whether it came from loading
    // or from display.
    inter->FailDisplay(Ads::AdsError("d", 5, "shown elsewhere", "r"));
    EXPECT_EQ(Ads::Inter::AdsError().ErrorMessage, "shown elsewhere");
    EXPECT_EQ(failEvents, 2);
}

// A banner request is remembered and not refused when no adapter exists yet, unlike the
// full-screen formats. The first bind then carries it out, with no second Show from the game.
TEST_F(AdsTest, ABannerRequestedBeforeAnyBinderShowsOnceInsideTheFirstBind) {
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    int called = 0;
    Ads::CollapseBanner::EventCalled().Add(engine::Action<>([&] { ++called; }));
    Ads::CollapseBanner::ShowBanner(false, "default");
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Ads::CollapseBanner::IsShowing());
    EXPECT_EQ(TraceCount(log, "Cannot show collapsebanner because collapsebanner is not be bind yet!"), 1u);
    // The collapse argument is ignored for a banner that is already requested, so the flag stays
    // false and the called event is not raised again.
    Ads::CollapseBanner::ShowBanner(true, "again");  // still requested: only the placement changes
    EXPECT_EQ(Ads::CollapseBanner::Placement(), "again");
    EXPECT_FALSE(Ads::CollapseBanner::IsCollapse());
    EXPECT_EQ(called, 1);

    auto banner = TestStayingAds::Bind(Staying::CollapseBanner);
    EXPECT_EQ(banner->ShowCalls, 1);
    // This bind is refused, so it must neither show its own banner nor make the first adapter show
    // again.
    auto second = TestStayingAds::Bind(Staying::CollapseBanner);
    EXPECT_EQ(banner->ShowCalls, 1);
    EXPECT_EQ(second->ShowCalls, 0);
}

// Two states are kept apart: IsShowing says that the game wants the ad, and IsReallyShowing says
// that the adapter has reported it on screen. A hide ends the request and allows the next
// displayed event, which is why even a late report raises one.
TEST_F(AdsTest, DisplayedIsRaisedOncePerRequestAndAReportAfterAHideIsKept) {
    auto mrec = TestStayingAds::Bind(Staying::Mrec);
    int displayed = 0;
    int closed = 0;
    Ads::Mrec::EventDisplayed().Add(engine::Action<>([&] { ++displayed; }));
    Ads::Mrec::EventClosed().Add(engine::Action<>([&] { ++closed; }));
    Ads::Mrec::HideMRec();  // nothing requested: nothing at all
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(mrec->HideCalls, 0);

    Ads::Mrec::ShowMrec("victory");
    mrec->Display();
    mrec->Display();
    mrec->Display();
    EXPECT_EQ(displayed, 1);
    Ads::Mrec::HideMRec();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(mrec->HideCalls, 1);
    EXPECT_FALSE(Ads::Mrec::IsReallyShowing());

    mrec->Display();  // a late report after the hide is kept as it comes
    EXPECT_TRUE(Ads::Mrec::IsReallyShowing());
    EXPECT_FALSE(Ads::Mrec::IsShowing());
    EXPECT_EQ(displayed, 2);

    // With no open request the hide returns early and does not correct the state left by the late
    // report.
    Ads::Mrec::HideMRec();  // not requested: nothing, so IsReallyShowing stays
    Ads::Mrec::ShowMrec("setting");
    Ads::Mrec::HideMRec();
    Ads::Mrec::ShowMrec("setting");
    mrec->Display();
    // One more than before: the request that was hidden without a display report added nothing.
    EXPECT_EQ(displayed, 3);

    Ads::IsRemoveAds() = true;
    // The hide closes the request still open from above; otherwise IsShowing would be true for
    // that reason and say nothing about removed ads.
    Ads::Mrec::HideMRec();
    Ads::Mrec::ShowMrec("loading");
    EXPECT_EQ(Ads::Mrec::Placement(), "loading");
    EXPECT_FALSE(Ads::Mrec::IsShowing());
}

// Size and position outlive the hide, so a screen can still lay itself out around the banner's
// place. A display failure reported without an error of its own leaves the last load error
// readable.
TEST_F(AdsTest, LayoutIsKeptAcrossHidesAndADisplayFailureKeepsTheLastLoadError) {
    auto banner = TestStayingAds::Bind(Staying::CollapseBanner);
    banner->SetLayout({1080, 168}, {0, 2232});
    Ads::CollapseBanner::ShowBanner(false, "default");
    Ads::CollapseBanner::HideBanner();
    EXPECT_EQ(Ads::CollapseBanner::Size(), engine::Vector2(1080, 168));
    EXPECT_EQ(Ads::CollapseBanner::Position(), engine::Vector2(0, 2232));

    engine::LogCapture log;
    banner->FailLoad(Ads::AdsError("d", 1, "first", "r"));
    banner->FailDisplay();
    EXPECT_EQ(Ads::CollapseBanner::AdsError().ErrorMessage, "first");
    EXPECT_TRUE(log.Contains(LogKind::Info, "Collapsebanner LoadFail"));
    EXPECT_TRUE(log.Contains(LogKind::Info, "Collapsebanner FailToDisplay"));
}

// The common revenue event runs first and the format's own second, both with a reference to the
// very record the adapter passed in. Comparing addresses proves that no copy was made on the way.
TEST_F(AdsTest, ARevenueReportReachesTheFanInBeforeTheFormatsOwnEventAsTheSameRecord) {
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto mrec = TestStayingAds::Bind(Staying::Mrec);
    std::vector<std::string> order;
    const AdsRevTrack* seen = nullptr;
    Ads::Revenue::EventTrackRev().Add(engine::Action<const AdsRevTrack&>([&](const AdsRevTrack& r) {
        order.push_back("track " + r.PlaceMent);
        // Remembers the address for the interstitial listener, which can compare it only because
        // the common event has already run.
        seen = &r;
    }));
    Ads::Inter::EventReceiveRevenue().AddEvent(engine::Action<const AdsRevTrack&>([&](const AdsRevTrack& r) {
                                                   order.push_back("inter");
                                                   EXPECT_EQ(&r, seen);
                                               }),
                                               0);
    Ads::Mrec::EventReceiveRevenue().AddEvent(
        engine::Action<const AdsRevTrack&>([&](const AdsRevTrack&) { order.push_back("mrec"); }), 0);
    // A named record, so that its address still exists to be compared after the report.
    const AdsRevTrack revenue = testsupport::TestRevenue(0.01, "level_win");
    inter->ReportRevenue(revenue);
    EXPECT_EQ(seen, &revenue);
    engine::LogCapture log;
    mrec->ReportRevenue(testsupport::TestRevenue(0.02, "victory"));
    EXPECT_TRUE(log.Contains(LogKind::Info, "mrec Receive Revenue"));
    EXPECT_EQ(order, (std::vector<std::string>{"track level_win", "inter", "track victory", "mrec"}));
}

// Clearing only the bound flag lets a new adapter bind while the open request and its placement
// remain. The new adapter therefore shows at once, without another Show from the game.
TEST_F(AdsTest, AppOpenBindShowsARequestLeftShowingAndTheStartupHookClearsOnlyTheBoundFlag) {
    auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
    Ads::AppOpen::Show("app_open", {}, {}, -1);
    EXPECT_TRUE(Ads::AppOpen::IsShowing());
    Ads::AppOpen::RuntimeInit();
    EXPECT_FALSE(Ads::AppOpen::_isBinded());
    EXPECT_EQ(Ads::AppOpen::Source(), "Test");
    auto again = TestFullScreenAds::Bind(Full::AppOpen, "gg");
    EXPECT_EQ(again->ShowCalls, 1);  // the request still showing is carried out at once
    EXPECT_EQ(Ads::AppOpen::PlaceMent(), "app_open");

    Ads::AppOpen::HideAppOpen();
    EXPECT_EQ(again->HideCalls, 1);
    // Closing ends the request, so the second hide finds nothing showing and does not reach the
    // adapter.
    again->Close();
    Ads::AppOpen::HideAppOpen();  // not showing: nothing
    EXPECT_EQ(again->HideCalls, 1);
}

}  // namespace
