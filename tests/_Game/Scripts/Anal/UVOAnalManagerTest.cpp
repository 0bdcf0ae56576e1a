/*
 * Checks the bridge that turns ad events and level calls into analytics events, attribution calls
 * and two stored watch counters. Test networks raise the ad events; the recorder holds what
 * analytics received, and the attribution SDK's own call list holds the other side. Tests compare
 * these lists in full, so both the content and the order of what is sent are fixed. The failure
 * tests make one back end throw and then look at how far the handler got, which pins the order of
 * its steps: counter, analytics, attribution.
 */
#include "_Game/Scripts/Anal/UVOAnalManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AttributionSdk.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/AnalRecorder.h"
#include "tests/support/ScopedCulture.h"
#include "tests/support/TestAds.h"
#include "velmora/_Game/Anal/Anal.h"

namespace game {
namespace {

using testsupport::TestFullScreenAds;
using Format = TestFullScreenAds::Format;

// An analytics event as the back end got it: the name, then "key=value" per parameter, texts as they
// are and doubles in their shortest form.
std::vector<std::string> Describe(const testsupport::AnalRecorder::Event& e) {
    std::vector<std::string> out{e.Name};
    for (const auto& p : e.Parameters) {
        // get_if gives null when the variant holds another type, so text is tried first and then
        // double. A further type comes out as "key=?", which makes a comparison fail instead of
        // hiding the parameter.
        if (const auto* text = std::get_if<std::string>(&p.Value))
            out.push_back(p.Key + "=" + *text);
        else if (const auto* number = std::get_if<double>(&p.Value))
            out.push_back(p.Key + "=" + engine::Format::Double(*number, engine::Culture::Invariant()));
        else
            out.push_back(p.Key + "=?");
    }
    return out;
}

class UVOAnalManagerTest : public gametest::GameTest {
protected:
    // A world with the framework's start-up objects, both full-screen formats bound to test networks
    // and the bridge enabled.
    void BootBridge() {
        // The world comes first, since the networks and the bridge are set up in it. Tests with a
        // table of cases call this once per case and rely on both records being empty afterwards.
        BootEmpty();
        _inter = TestFullScreenAds::Bind(Format::Inter);
        _reward = TestFullScreenAds::Bind(Format::Reward);
        _bridge = UVOAnalManager::Ins();
        _anal.Attach();
    }

    // Passing an earlier size of the list as from leaves just the events sent since then; a from
    // at the end gives an empty list.
    std::vector<std::vector<std::string>> Analytics(std::size_t from = 0) {
        std::vector<std::vector<std::string>> out;
        const auto& sent = _anal.Sent();
        for (std::size_t i = from; i < sent.size(); ++i) out.push_back(Describe(sent[i]));
        return out;
    }
    // Gives names alone; the parameters of a call have to be read from the SDK's list.
    static std::vector<std::string> Attribution(std::size_t from = 0) {
        std::vector<std::string> out;
        const auto& calls = engine::AttributionSdk::Calls();
        for (std::size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].Name);
        return out;
    }

public:  // the table of cases reaches the test networks through the fixture
    testsupport::AnalRecorder _anal;
    std::shared_ptr<TestFullScreenAds> _inter;
    std::shared_ptr<TestFullScreenAds> _reward;
    // Not owned here. BootBridge fetches it anew, and tests that boot in another way leave it as
    // it was.
    UVOAnalManager* _bridge = nullptr;
};

// The flag of g_game_end turns into the text "win" or "lose". Level events go to analytics alone,
// hence the empty attribution list.
TEST_F(UVOAnalManagerTest, LevelEventsCarryTheLevelAndTheResult) {
    BootBridge();
    _bridge->checkpoint_level("3");
    _bridge->g_game_start("3");
    _bridge->g_game_end("3", true);
    _bridge->g_game_end("3", false);
    EXPECT_EQ(Analytics(), (std::vector<std::vector<std::string>>{{"checkpoint_level", "level=3"},
                                                                  {"g_game_start", "level=3"},
                                                                  {"g_game_end", "level=3", "result=win"},
                                                                  {"g_game_end", "level=3", "result=lose"}}));
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(UVOAnalManagerTest, EveryFacadeEventSendsItsRowsInOrder) {
    using Rows = std::vector<std::vector<std::string>>;
    // One ad event with its expected output. What Before sends is cut off, and what Act sends is
    // compared with the two lists, where an empty list is a claim too: a click on a rewarded ad or
    // its closing must send nothing.
    struct Case {
        const char* Name;
        // Run before the counting starts: a request that sets the placement, say.
        std::function<void(UVOAnalManagerTest&)> Before;
        std::function<void(UVOAnalManagerTest&)> Act;
        Rows Analytics;
        std::vector<std::string> Attribution;
    };
    // The two requests serve both as the act of the "called" cases and as preparation for others,
    // because the placement in the later rows is the one set by the request. With no request made,
    // a failed load reports "Default".
    auto rewardRequest = [](UVOAnalManagerTest&) { Ads::Reward::Show("claim_bow", {}, {}); };
    auto interRequest = [](UVOAnalManagerTest&) { Ads::Inter::Show("level_win", {}, {}, -1); };
    auto nothing = [](UVOAnalManagerTest&) {};
    const std::vector<Case> cases = {
        {"reward called",
         nothing,
         rewardRequest,
         {{"ads_reward_click", "placement=claim_bow"}},
         {"af_rewarded_ad_eligible"}},
        {"reward displayed",
         rewardRequest,
         [](auto& t) { t._reward->Display(); },
         {{"ads_reward_show", "placement=claim_bow"}},
         {"af_rewarded_displayed", "rw_ad_displayed_1"}},
        {"reward loaded", nothing, [](auto& t) { t._reward->Load(); }, {}, {"af_rewarded_api_called"}},
        {"reward load failed before any request",
         nothing,
         [](auto& t) { t._reward->FailLoad(); },
         {{"ads_reward_fail", "placement=Default", "errormsg=no fill"}},
         {}},
        {"reward display failed",
         rewardRequest,
         [](auto& t) { t._reward->FailDisplay(); },
         {{"ads_reward_fail", "placement=claim_bow", "errormsg=display failed"}},
         {}},
        {"reward earned",
         rewardRequest,
         [](auto& t) { t._reward->EarnReward(); },
         {{"ads_reward_complete", "placement=claim_bow"}},
         {"af_rewarded_ad_completed"}},
        {"reward clicked and closed",
         rewardRequest,
         [](auto& t) {
             t._reward->Click();
             t._reward->Close();
         },
         {},
         {}},
        {"inter called", nothing, interRequest, {}, {"af_inters_ad_eligible"}},
        {"inter loaded",
         nothing,
         [](auto& t) { t._inter->Load(); },
         {{"ads_inter_load"}},
         {"af_inters_api_called"}},
        {"inter displayed",
         interRequest,
         [](auto& t) { t._inter->Display(); },
         {{"ads_inter_show", "placement=level_win"}},
         {"af_inters_displayed", "inter_ad_displayed_1"}},
        {"inter clicked", interRequest, [](auto& t) { t._inter->Click(); }, {{"ads_inter_click"}}, {}},
        {"inter load failed",
         nothing,
         [](auto& t) { t._inter->FailLoad(); },
         {{"ads_inter_fail", "errormsg=no fill"}},
         {}},
        {"inter display failed",
         interRequest,
         [](auto& t) { t._inter->FailDisplay(); },
         {{"ads_inter_fail", "errormsg=display failed"}},
         {}},
        {"inter closed", interRequest, [](auto& t) { t._inter->Close(); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The watch counters live in the preferences. Clearing them before the boot lets the
        // displayed cases end in "_1" whatever ran before.
        engine::PlayerPrefs::DeleteAll();
        BootBridge();
        c.Before(*this);
        // Both sizes are taken between Before and Act, so they mark where the rows of Act begin.
        const std::size_t analytics = _anal.Sent().size();
        const std::size_t attribution = engine::AttributionSdk::Calls().size();
        c.Act(*this);
        EXPECT_EQ(Analytics(analytics), c.Analytics);
        EXPECT_EQ(Attribution(attribution), c.Attribution);
        // Calls that merely announce an ad event carry a name and no values, those made by Before
        // included.
        for (const auto& call : engine::AttributionSdk::Calls()) EXPECT_TRUE(call.Values.empty());
    }
}

TEST_F(UVOAnalManagerTest, DisplaysRaiseTheCountersBeforeTheirEventsAndGoOnFromTheStoredValue) {
    // Stored before the boot as if by an earlier run. One display raises 6 to 7 and the event name
    // carries the 7, so the counter goes up before the name is built. The reward counter has
    // nothing stored and counts 1, 2.
    engine::PlayerPrefs::SetInt("InterWatchedCount", 6);
    BootBridge();
    Ads::Inter::Show("level_win", {}, {}, -1);
    _inter->Display();
    _reward->Display();
    _reward->Display();
    EXPECT_EQ(UVOAnalManager::InterWatchedCount(), 7);
    EXPECT_EQ(UVOAnalManager::RewardWatchedCount(), 2);
    EXPECT_EQ(Attribution(),
              (std::vector<std::string>{"af_inters_ad_eligible", "af_inters_displayed",
                                        "inter_ad_displayed_7", "af_rewarded_displayed", "rw_ad_displayed_1",
                                        "af_rewarded_displayed", "rw_ad_displayed_2"}));
}

TEST_F(UVOAnalManagerTest, TheCountersAreInThePreferenceFileAfterQuitAndTheNextRunGoesOn) {
    // The test does not ask for the bridge itself, so the bridge has to come up with the game
    // scene.
    BootGame();
    _inter = TestFullScreenAds::Bind(Format::Inter);
    _reward = TestFullScreenAds::Bind(Format::Reward);
    _world->StepFrames(2);
    _inter->Display();
    _reward->Display();
    _world->SendQuit();
    // The world is destroyed before the reload, so the values checked next come from the file and
    // not from memory.
    _world.reset();
    engine::PlayerPrefs::Reload();  // what the file holds
    EXPECT_EQ(engine::PlayerPrefs::GetInt("InterWatchedCount"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardWatchedCount"), 1);

    BootGame();
    _inter = TestFullScreenAds::Bind(Format::Inter);
    _inter->Display();
    // The second run goes on from the stored 1, so its first display is number 2. The list holds
    // this run's calls alone.
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"af_inters_displayed", "inter_ad_displayed_2"}));
}

TEST_F(UVOAnalManagerTest, TheGameSceneHearsAdEventsBeforeTheFirstLevel) {
    BootGame();
    // No level manager exists yet. An ad can load this early, so the bridge must not depend on a
    // level being there.
    ASSERT_EQ(GamePlayManager::Ins.Get(), nullptr);
    _inter = TestFullScreenAds::Bind(Format::Inter);
    _inter->Load();
    EXPECT_EQ(Analytics(), (std::vector<std::vector<std::string>>{{"ads_inter_load"}}));
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"af_inters_api_called"}));
}

TEST_F(UVOAnalManagerTest, RevenueFilterAndTheThreeEventsWithTheReport) {
    struct Case {
        double Value;
        bool Sent;
    } cases[] = {{1.5, false}, {1.0000000000000002, false}, {1.0, true}, {0.0, true}, {-0.5, true}};
    // The limit is 1, inclusive. 1.0000000000000002 is the next double above 1 and is dropped,
    // which rules out a comparison with a tolerance. There is no lower limit: 0 and -0.5 are sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        BootBridge();
        // RevCode says EUR; the bridge reports USD whatever the adapter says.
        _inter->ReportRevenue(AdsRevTrack("VN", c.Value, "EUR", "unit-7", "net-x", "INTER", "level_win"));
        if (!c.Sent) {
            EXPECT_TRUE(Analytics().empty());
            EXPECT_TRUE(Attribution().empty());
            continue;
        }
        // Written in the same form that Describe uses, so the two texts agree for each value in
        // the table.
        const std::string value = "value=" + engine::Format::Double(c.Value, engine::Culture::Invariant());
        // The parameters shared by the three events, in the order sent. The helper below puts the
        // event name in front and appends the extras, which just "ad_revenue_pain" has.
        const std::vector<std::string> six = {
            "ad_platform=applovin", "ad_source=net-x", "ad_unit_name=unit-7", "ad_format=INTER", value,
            "currency=USD"};
        auto with = [&six](const char* name, std::vector<std::string> more) {
            std::vector<std::string> row{name};
            row.insert(row.end(), six.begin(), six.end());
            row.insert(row.end(), more.begin(), more.end());
            return row;
        };
        EXPECT_EQ(Analytics(), (std::vector<std::vector<std::string>>{
                                   with("ad_impression", {}), with("ad_impression_uvo", {}),
                                   with("ad_revenue_pain", {"placement=level_win", "country_code=VN"})}));
        ASSERT_EQ(engine::AttributionSdk::Calls().size(), 1u);
        const engine::AttributionCall& report = engine::AttributionSdk::Calls()[0];
        EXPECT_EQ(report.CallKind, engine::AttributionCall::Kind::Revenue);
        EXPECT_EQ(report.Revenue.MonetizationNetwork, "net-x");
        EXPECT_EQ(static_cast<int>(report.Revenue.Mediation), 3);
        EXPECT_EQ(report.Revenue.CurrencyCode, "USD");
        EXPECT_EQ(report.Revenue.Revenue, c.Value);
        // The report carries the same eight entries as "ad_revenue_pain", in the same order, but
        // with the value as text.
        EXPECT_EQ(report.Values, (engine::AttributionTextMap{{"ad_platform", "applovin"},
                                                             {"ad_source", "net-x"},
                                                             {"ad_unit_name", "unit-7"},
                                                             {"ad_format", "INTER"},
                                                             {"value", engine::Format::Double(c.Value)},
                                                             {"currency", "USD"},
                                                             {"placement", "level_win"},
                                                             {"country_code", "VN"}}));
    }
}

// Formats share one revenue event. Two reports must give two calls and two impressions; a bridge
// subscribed once per format would give more.
TEST_F(UVOAnalManagerTest, RevenueOfEveryFormatReachesTheBridgeOnce) {
    BootBridge();
    auto banner = testsupport::TestStayingAds::Bind(testsupport::TestStayingAds::Format::CollapseBanner);
    banner->ReportRevenue(testsupport::TestRevenue(0.01));
    _reward->ReportRevenue(testsupport::TestRevenue(0.02));
    EXPECT_EQ(engine::AttributionSdk::Calls().size(), 2u);
    EXPECT_EQ(_anal.Sent("ad_impression").size(), 2u);
}

TEST_F(UVOAnalManagerTest, RevenueTextFollowsTheCurrentCulture) {
    for (const char* culture : testsupport::TwoCultures) {
        SCOPED_TRACE(culture);
        // Set before the report, because the value becomes text at that moment; the previous
        // culture returns at the end of each round.
        testsupport::ScopedCulture scoped(culture);
        BootBridge();
        _inter->ReportRevenue(testsupport::TestRevenue(0.25));
        ASSERT_EQ(engine::AttributionSdk::Calls().size(), 1u);
        // Index 4 is the "value" entry, the fifth one in the report's order.
        EXPECT_EQ(engine::AttributionSdk::Calls()[0].Values[4],
                  (std::pair<std::string, std::string>{"value",
                                                       std::string(culture) == "de-DE" ? "0,25" : "0.25"}));
        // The analytics parameter stays a number.
        EXPECT_EQ(_anal.Sent("ad_impression").at(0).Number("value"), 0.25);
    }
}

// A check for "greater than 1" alone would let two of these through: NaN compares false with every
// number, and negative infinity is below the limit. They need a test of their own, which leaves a
// warning.
TEST_F(UVOAnalManagerTest, ARevenueValueThatIsNotAFiniteNumberIsDroppedWithALogLine) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        BootBridge();
        // Created after the boot, so a warning from start-up cannot disturb the count of one.
        engine::LogCapture log;
        _inter->ReportRevenue(testsupport::TestRevenue(value));
        EXPECT_TRUE(Analytics().empty());
        EXPECT_TRUE(Attribution().empty());
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "not a finite number"));
    }
}

TEST_F(UVOAnalManagerTest, AFailingRevenueReportIsLoggedAndTheAnalyticsEventsStand) {
    BootBridge();
    // Makes just the revenue report throw. The exception has to end in the log and not reach the
    // network that reported the revenue, and the three analytics events must still be there.
    engine::AttributionSdk::ThrowOn(engine::AttributionSdk::RevenueCallName);
    engine::LogCapture log;
    EXPECT_NO_THROW(_inter->ReportRevenue(testsupport::TestRevenue(0.5)));
    EXPECT_EQ(_anal.Names(),
              (std::vector<std::string>{"ad_impression", "ad_impression_uvo", "ad_revenue_pain"}));
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
}

// The handler raises the counter and sends its analytics event before the call that throws, so
// both stand. The numbered "rw_ad_displayed_1" would come after that call and is lost.
TEST_F(UVOAnalManagerTest, AnAttributionFailureStopsTheRestOfItsHandlerOnly) {
    BootBridge();
    engine::AttributionSdk::ThrowOn("af_rewarded_displayed");
    bool laterHandlerRan = false;
    // A second listener on the same event shows that the failure does not break off the dispatch.
    Ads::Reward::EventDisplayed().AddEvent([&laterHandlerRan] { laterHandlerRan = true; }, -1);
    Ads::Reward::Show("victory_x5_reward", {}, {});
    engine::LogCapture log;
    EXPECT_NO_THROW(_reward->Display());
    EXPECT_EQ(_anal.Sent("ads_reward_show").size(), 1u);
    EXPECT_EQ(UVOAnalManager::RewardWatchedCount(), 1);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"af_rewarded_ad_eligible"}));  // no rw_ad_displayed_1
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_TRUE(laterHandlerRan);
}

// An analytics exception, unlike one from attribution, passes through the bridge to whoever raised
// the event. The counter was raised before it and the attribution calls come after it, hence a
// count of 1 and an empty list.
TEST_F(UVOAnalManagerTest, AnAnalyticsFailureReachesTheFacadesDispatchWithTheCounterRaised) {
    BootEmpty();
    _inter = TestFullScreenAds::Bind(Format::Inter);
    UVOAnalManager::Ins();
    // Bound in place of the recorder. It throws for this one event name and accepts others
    // silently.
    velmora::Anal::Bind("Failing", [](const std::string& name, const velmora::Anal::ParameterList&) {
        if (name == "ads_inter_show") throw std::runtime_error("analytics down");
    });
    EXPECT_THROW(_inter->Display(), std::runtime_error);
    EXPECT_EQ(UVOAnalManager::InterWatchedCount(), 1);
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(UVOAnalManagerTest, DisableAndReEnableLeaveOneSubscriptionPerEvent) {
    BootBridge();
    // Listener counts of the 13 events that the bridge subscribes to. They are 1 after the boot,
    // so the bridge is the sole listener and a 2 would reveal a double subscription.
    auto counts = [] {
        return std::vector<std::size_t>{
            Ads::Reward::EventCalled().Count(),          Ads::Reward::EventDisplayed().Count(),
            Ads::Reward::EventLoaded().Count(),          Ads::Reward::EventLoadFail().Count(),
            Ads::Reward::EventFailToDisplayed().Count(), Ads::Reward::EventReceiveReward().Count(),
            Ads::Inter::EventLoaded().Count(),           Ads::Inter::EventDisplayed().Count(),
            Ads::Inter::EventClicked().Count(),          Ads::Inter::EventLoadFail().Count(),
            Ads::Inter::EventDisplayFail().Count(),      Ads::Inter::EventCalled().Count(),
            Ads::Revenue::EventTrackRev().Count()};
    };
    const std::vector<std::size_t> ones(13, 1), zeros(13, 0);
    EXPECT_EQ(counts(), ones);
    _bridge->SetEnabled(false);
    EXPECT_EQ(counts(), zeros);
    // Not heard while disabled: no events, no counter.
    _inter->Display();
    EXPECT_EQ(UVOAnalManager::InterWatchedCount(), 0);
    EXPECT_TRUE(_anal.Sent().empty());
    // An unsubscribe that missed one event would leave a 2 there after this on, off, on sequence.
    _bridge->SetEnabled(true);
    _bridge->SetEnabled(false);
    _bridge->SetEnabled(true);
    EXPECT_EQ(counts(), ones);
    _inter->Display();
    EXPECT_EQ(_anal.Names(), (std::vector<std::string>{"ads_inter_show"}));
    // The display made while the bridge was disabled is not made up for later, so the counter
    // stands at 1 and not 2.
    EXPECT_EQ(UVOAnalManager::InterWatchedCount(), 1);
}

// The counterpart to the other tests: BootEmpty brings no bridge, and the facade on its own
// neither raises the counter nor calls the attribution SDK.
TEST_F(UVOAnalManagerTest, NoBridgeHearsNothing) {
    BootEmpty();
    _inter = TestFullScreenAds::Bind(Format::Inter);
    _inter->Display();
    _inter->ReportRevenue(testsupport::TestRevenue(0.5));
    EXPECT_EQ(UVOAnalManager::InterWatchedCount(), 0);
    EXPECT_TRUE(_anal.Sent().empty());
    EXPECT_TRUE(Attribution().empty());
}

}  // namespace
}  // namespace game
