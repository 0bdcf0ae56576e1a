/*
 * Drives the run monitor through the inputs it listens to and checks what it writes and when it
 * calls a run stalled. The fixture owns the folder for the events file and the report stream,
 * while each test makes its own world and monitor. Events then go in through the analytics facade,
 * the game's event log and the two SDK classes, and come back as one JSON object per line. Line
 * times depend on the frames stepped beforehand, so each test steps the world before it logs.
 */
#include "app/RunMonitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "_Game/Scripts/Anal/GameEventLog.h"
#include "engine/scene/Time.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"
#include "velmora/_Game/Anal/Anal.h"

namespace {

using velmora::Anal;

class RunMonitorTest : public ::testing::Test {
protected:
    // The monitor is a local of the test body, so it is gone before the stream it was given is
    // closed here.
    ~RunMonitorTest() override { std::fclose(_report); }

    // The monitor writing its events file, on a booted World with an empty scene.
    ::testing::AssertionResult Watch(testsupport::TestWorld& world, app::RunMonitor& monitor) {
        std::string error;
        // A failed open hands its error text to the caller's ASSERT_TRUE, which ends the test
        // before any frame runs.
        if (!monitor.OpenEvents((_dir.Path() / "events.jsonl").string(), error))
            return ::testing::AssertionFailure() << error;
        BootEmpty(world);
        return ::testing::AssertionSuccess();
    }
    static void BootEmpty(testsupport::TestWorld& world) {
        world.RegisterScene(0, "Empty", [] {});
        world.Boot(0);
    }
    std::string Written() { return testsupport::ReadText(_dir.Path() / "events.jsonl"); }

    testsupport::TempDir _dir{"run-monitor"};
    std::FILE* _report = std::tmpfile();
};

TEST_F(RunMonitorTest, TheEventsFileHoldsGameEntriesAnalyticsInputAndAttributionCallsInOrder) {
    testsupport::TestWorld world;
    app::RunMonitor monitor(_report);
    ASSERT_TRUE(Watch(world, monitor));
    // Two frames of 0.25 s put the clock at 0.5, the time in every expected line below.
    world.StepFrames(2, 0.25);

    using P = Anal::AnalParameter;
    // The second "level" is dropped in favour of the first, and the parameter "event" is left out
    // because the line already uses that key for the event's name.
    Anal::LogEvent("g_game_end", {P("level", "2"), P("result", "win"), P("level", "9"), P("event", "x")});
    game::GameEventLog::Add("level_won", {{"level", "2"}});
    // Numbers and booleans keep their JSON type and a null string becomes null. NaN has no JSON
    // number, so it is written as the string "NaN".
    Anal::LogEvent("typed", {P("d", 0.5), P("i", 3), P("b", true), P("n", static_cast<const char*>(nullptr)),
                             P("nan", std::numeric_limits<double>::quiet_NaN())});
    engine::AttributionSdk::SendEvent("af_inters_displayed", {});
    engine::AttributionSdk::LogAdRevenue({"net", engine::MediationNetwork::AdMediationSdk, "USD", 0.25},
                                         {{"value", "0.25"}, {"currency", "USD"}});

    EXPECT_EQ(Written(),
              "{\"time\":0.5,\"event\":\"g_game_end\",\"level\":\"2\",\"result\":\"win\"}\n"
              "{\"time\":0.5,\"event\":\"level_won\",\"level\":\"2\"}\n"
              "{\"time\":0.5,\"event\":\"typed\",\"d\":0.5,\"i\":3,\"b\":true,\"n\":null,\"nan\":\"NaN\"}\n"
              "{\"time\":0.5,\"attribution\":\"af_inters_displayed\",\"values\":{}}\n"
              "{\"time\":0.5,\"attribution\":\"ad_revenue\",\"monetization_network\":\"net\","
              "\"mediation_network\":3,\"currency\":\"USD\",\"revenue\":0.25,"
              "\"values\":{\"value\":\"0.25\",\"currency\":\"USD\"}}\n");
    // Watching is not binding: the game's own back end still binds first.
    EXPECT_FALSE(Anal::IsBinded());
}

TEST_F(RunMonitorTest, WhatTheAnalyticsSdkReceivesIsWrittenWithTheTimeItWasReceived) {
    testsupport::TestWorld world;
    app::RunMonitor monitor(_report);
    ASSERT_TRUE(Watch(world, monitor));
    engine::AnalyticsSdk::CheckAndFixDependenciesAsync();
    world.StepFrames(2, 0.25);
    // Halving the scale splits the two clocks: game time gets 0.5 + 2 * 0.25 * 0.5 = 0.75, written
    // as "time", while unscaled time reaches 1.0, written as "received".
    engine::Time::SetTimeScale(0.5);
    world.StepFrames(2, 0.25);  // game time 0.75, unscaled 1.0

    engine::AnalyticsSdk::LogEvent("ad_impression", {{"ad_source", std::string("net")},
                                                     {"count", std::int64_t{3}},
                                                     {"value", 0.002},
                                                     {"ad_source", std::string("again")},
                                                     {"inf", std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(Written(),
              "{\"time\":0.75,\"analytics_sdk\":\"ad_impression\",\"received\":1.0,"
              "\"parameters\":{\"ad_source\":\"net\",\"count\":3,\"value\":0.002,\"inf\":\"Infinity\"}}\n");
}

TEST_F(RunMonitorTest, ProgressComesFromTheGamesOwnEntriesNotFromAnalytics) {
    testsupport::TestWorld world;
    app::RunMonitor monitor(_report);
    BootEmpty(world);
    world.Simulate(app::RunMonitor::StallSeconds - 10, 0.5);
    // If this counted as progress, only the 10 s simulated after it would be idle and the run
    // would not be stalled.
    Anal::LogEvent("g_game_end", {Anal::AnalParameter("level", "1"), Anal::AnalParameter("result", "win")});
    world.Simulate(10, 0.5);
    EXPECT_TRUE(monitor.Stalled());
    // The game's own entry clears the stall at once, with no further frame.
    game::GameEventLog::Add("level_won", {{"level", "1"}});
    EXPECT_FALSE(monitor.Stalled());
}

}  // namespace
