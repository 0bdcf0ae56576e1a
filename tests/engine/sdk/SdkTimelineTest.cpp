/*
 * Steps a world by chosen amounts to see when SdkTimeline runs the actions given to After, and
 * checks that SdkRandom repeats its draws for a seed. The timeline sits in a world system, so
 * world.Step is what advances it.
 */
#include "engine/sdk/SdkTimeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace {

// Lets GetSystem create the timeline together with its world.
struct TimelineHolder final : engine::WorldSystem {
    explicit TimelineHolder(engine::World& world) : Clock(world) {}
    engine::SdkTimeline Clock;
};

TEST(SdkTimelineTest, DeliversOnTheUnscaledClockInDueOrderAndNeverInsideTheCall) {
    testsupport::TestWorld world;
    engine::SdkTimeline& clock = world.GetSystem<TimelineHolder>().Clock;
    engine::Time::SetTimeScale(0);  // the game's pause does not hold an SDK back
    std::vector<std::string> heard;
    clock.After(0.5, [&] { heard.push_back("b"); });
    clock.After(0.25, [&] { heard.push_back("a"); });
    clock.After(0.5, [&] { heard.push_back("c"); });
    // A zero delay waits for the next step, and one scheduled from inside a running action waits
    // for the step after that.
    clock.After(0, [&] {
        heard.push_back("now");
        clock.After(0, [&] { heard.push_back("scheduled while running"); });
    });
    EXPECT_TRUE(heard.empty());
    world.Step(0.125);
    EXPECT_EQ(heard, (std::vector<std::string>{"now"}));
    world.Step(0.125);
    EXPECT_EQ(heard, (std::vector<std::string>{"now", "scheduled while running", "a"}));
    // The clock reaches 0.5 here, after 0.125 and 0.25. "b" and "c" are due together and keep the
    // order in which they were scheduled.
    world.Step(0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"now", "scheduled while running", "a", "b", "c"}));
    EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST(SdkTimelineTest, AFailingDeliveryIsLoggedAndTheOthersGoOn) {
    testsupport::TestWorld world;
    engine::SdkTimeline& clock = world.GetSystem<TimelineHolder>().Clock;
    int after = 0;
    clock.After(0, [] { throw std::runtime_error("listener failed"); });
    clock.After(0, [&] { ++after; });
    engine::LogCapture log;
    world.Step(0.1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "listener failed"));
    EXPECT_EQ(after, 1);
}

TEST(SdkTimelineTest, TheGeneratorRepeatsForASeedAndChanceDrawsOncePerCall) {
    engine::SdkRandom a(7), b(7), c(8);
    std::vector<double> first, second;
    for (int i = 0; i < 5; ++i) {
        first.push_back(a.Next());
        second.push_back(b.Next());
        EXPECT_GE(first.back(), 0.0);
        EXPECT_LT(first.back(), 1.0);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(c.Next(), first[0]);
    engine::SdkRandom d(7);
    EXPECT_FALSE(d.Chance(0));
    EXPECT_TRUE(d.Chance(1));
    // Both Chance calls used up a draw although 0 and 1 leave no doubt, so this is the third
    // number of the sequence.
    EXPECT_EQ(d.Next(), first[2]);
}

}  // namespace
