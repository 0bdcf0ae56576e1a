/*
 * Checks the clock behind Time's static getters, which read the current world. A step adds its
 * delta whole to unscaled and realtime, while scaled time gets it limited by the maximum delta and
 * multiplied by the time scale. Scaled time is then spent on fixed steps of 0.02 s by default, and
 * what is left carries over to the next frame. The fixture gives each test a world of its own; the
 * final test runs without one to read the defaults.
 */
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts fixed steps and records what the clock reads inside them.
class FixedCounter : public Behaviour {
public:
    void FixedUpdate() override {
        ++Steps;
        DeltaInFixed.push_back(Time::DeltaTime());
        TimeInFixed.push_back(Time::TimeAsDouble());
    }
    void Update() override {
        DeltaInUpdate = Time::DeltaTime();
        TimeInUpdate = Time::TimeAsDouble();
    }
    int Steps = 0;
    std::vector<float> DeltaInFixed;
    std::vector<double> TimeInFixed;
    // Starts at -1, which no test expects from the clock, so an Update that did not run would
    // show.
    float DeltaInUpdate = -1;
    double TimeInUpdate = -1;
};

// Notes the frame in which each of its seconds waits ends.
class WaitHost : public Behaviour {
public:
    // A template so that scaled and realtime waits share one routine. The frame pointer is written
    // after the wait ends, so the variable it points at must outlive the routine.
    template <typename Wait>
    Routine EndsIn(Wait wait, std::int64_t* frame) {
        co_await wait;
        *frame = Time::FrameCount();
    }
};

class TimeTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(TimeTest, StepAdvancesTheClock) {
    world.Step(0.1);
    world.Step(0.25);
    EXPECT_EQ(Time::FrameCount(), 2);
    // Deltas describe only the latest frame, 0.25, while the totals below add both: 0.1 + 0.25 =
    // 0.35.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::TimeAsDouble(), 0.35);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), 0.35);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartupAsDouble(), 0.35);
    EXPECT_FLOAT_EQ(Time::GetTime(), 0.35f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.35f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.35f);
}

TEST_F(TimeTest, MaximumDeltaTimeClampsOnlyScaledTime) {
    world.Step(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.0f);
    // With the limit above the frame length the whole second gets through, so it was the limit
    // that produced the 1/3 above.
    Time::SetMaximumDeltaTime(2.0f);
    world.Step(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f);
}

// What only the clamp guarantees: one long frame advances scaled time (and the fixed steps, and the
// scaled waits) by the maximum delta, while unscaled time takes the whole frame.
TEST_F(TimeTest, LongFrameAdvancesScaledTimeByTheMaximumDeltaOnly) {
    // Read back from the clock as a float and then widened. The exact comparisons below would fail
    // against 1.0 / 3.0 computed in double.
    const double maximum = static_cast<double>(Time::MaximumDeltaTime());
    WaitHost& host = GameObject::Create("host").AddComponent<WaitHost>();
    std::int64_t scaledEnd = -1, unscaledEnd = -1;
    host.StartRoutine(host.EndsIn(WaitForSeconds(0.5f), &scaledEnd));
    host.StartRoutine(host.EndsIn(WaitForSecondsRealtime(0.5f), &unscaledEnd));
    world.StepFrames(1, 2.0);
    EXPECT_EQ(Time::DeltaTime(), static_cast<float>(maximum));
    EXPECT_EQ(Time::TimeAsDouble(), maximum);
    // 16 steps of 0.02 s use 0.32 of the 0.333 s; a seventeenth would need 0.34.
    EXPECT_NEAR(Time::FixedTime(), 16 * 0.02f, 1e-6);
    EXPECT_EQ(Time::UnscaledTimeAsDouble(), 2.0);
    EXPECT_EQ(unscaledEnd, 1);
    EXPECT_EQ(scaledEnd, -1);  // 0.333 s of scaled time is short of 0.5 s
    world.StepFrames(1, 2.0);
    EXPECT_EQ(Time::TimeAsDouble(), 2 * maximum);
    // Two frames bring 0.667 s of scaled time, which is past 0.5 s.
    EXPECT_EQ(scaledEnd, 2);
}

TEST_F(TimeTest, TimeScaleScalesOnlyScaledTime) {
    Time::SetTimeScale(0.5f);
    world.Step(0.2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    // Scale 0 is accepted and stops scaled time at the 0.1 s already reached, while unscaled time
    // goes on to 0.4 and frames are still counted.
    Time::SetTimeScale(0);
    world.Step(0.2);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.4f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(TimeTest, InvalidTimeScaleIsRefusedAndLogged) {
    // A valid value other than the default goes first, so the last check shows that a refused call
    // keeps the old scale and does not reset it to 1.
    Time::SetTimeScale(2);
    LogCapture log;
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        Time::SetTimeScale(bad);
    EXPECT_EQ(log.Count(LogKind::Error), 3u);
    EXPECT_EQ(Time::TimeScale(), 2.0f);
}

TEST_F(TimeTest, InvalidFixedStepIsRefusedAndLogged) {
    LogCapture log;
    // Zero is refused here although it is a valid time scale.
    Time::SetFixedDeltaTime(0);
    Time::SetFixedDeltaTime(-0.01f);
    Time::SetMaximumDeltaTime(0);
    EXPECT_EQ(log.Count(LogKind::Error), 3u);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
}

TEST_F(TimeTest, NegativeOrNotANumberDeltaCountsAsZero) {
    world.Step(0.1);
    // A negative, NaN or infinite delta still counts as a frame but moves no time, so four frames
    // end at 0.1 s.
    world.Step(-1);
    world.Step(std::numeric_limits<double>::quiet_NaN());
    world.Step(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(Time::TimeAsDouble(), 0.1);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), 0.1);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(TimeTest, FixedStepsConsumeScaledTime) {
    struct Case {
        const char* name;
        float scale;
        std::vector<double> deltas;
        std::vector<int> steps;  // fixed steps run in each frame
    };
    // In the first case 0.05 s gives two steps and leaves 0.01, which the next frame's 0.01
    // completes to a third. With time scale 2, 0.05 s becomes 0.1 s and gives five.
    const Case cases[] = {
        {"two steps, 0.01 carried", 1, {0.05, 0.01}, {2, 1}},
        {"just under a step", 1, {0.019, 0.001}, {0, 1}},
        {"exactly a step", 1, {0.02}, {1}},
        {"halves add up", 1, {0.01, 0.01}, {0, 1}},
        {"time scale 0 runs none", 0, {0.05, 0.5, 0.3}, {0, 0, 0}},
        {"time scale 2 doubles them", 2, {0.05}, {5}},
        {"long frame clamped to a third of a second", 1, {1.0}, {16}},
        // Only the clamp leaves 0.0133 s over for the next frame; without it the catch-up cap drops it.
        {"a long frame brings only a third of a second", 1, {0.5, 0.01}, {16, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the time carried over from one case would add to the first frame of the
        // next. Earlier counters stay in the world, so each case reads only its own.
        world.GetClock() = Clock{};  // a fresh clock per case
        FixedCounter& counter = GameObject::Create("c").AddComponent<FixedCounter>();
        // Set after the clock is replaced, so that the replacement cannot undo it.
        Time::SetTimeScale(c.scale);
        std::vector<int> steps;
        for (double d : c.deltas) {
            const int before = counter.Steps;
            world.Step(d);
            steps.push_back(counter.Steps - before);
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(TimeTest, CatchUpIsCappedAndTheRestDropped) {
    FixedCounter& counter = GameObject::Create("c").AddComponent<FixedCounter>();
    world.GetClock().MaxFixedStepsPerFrame = 4;
    // 0.2 s is below the maximum delta, so the cap of 4 is the only limit at work.
    world.Step(0.2);  // ten steps due
    EXPECT_EQ(counter.Steps, 4);
    world.Step(0.01);  // the dropped time does not come back
    EXPECT_EQ(counter.Steps, 4);
    // Accumulation began again after the drop: 0.01 + 0.01 s makes one more step, the fifth.
    world.Step(0.01);
    EXPECT_EQ(counter.Steps, 5);
}

TEST_F(TimeTest, InsideFixedUpdateTheClockReadsTheFixedStep) {
    FixedCounter& counter = GameObject::Create("c").AddComponent<FixedCounter>();
    world.Step(0.05);
    ASSERT_EQ(counter.Steps, 2);
    EXPECT_EQ(counter.DeltaInFixed, (std::vector<float>{0.02f, 0.02f}));
    // A fixed step reads the time at its end, so the first one sees 0.02 and not 0. Update then
    // sees the full 0.05, and fixed time stays at 0.04 with 0.01 left over.
    EXPECT_NEAR(counter.TimeInFixed[0], 0.02, 1e-6);
    EXPECT_NEAR(counter.TimeInFixed[1], 0.04, 1e-6);
    EXPECT_FLOAT_EQ(counter.DeltaInUpdate, 0.05f);
    EXPECT_DOUBLE_EQ(counter.TimeInUpdate, 0.05);
    EXPECT_NEAR(Time::FixedTime(), 0.04f, 1e-6);
}

TEST_F(TimeTest, ChangedFixedStepIsUsed) {
    FixedCounter& counter = GameObject::Create("c").AddComponent<FixedCounter>();
    Time::SetFixedDeltaTime(0.1f);
    world.Step(0.25);
    // 0.25 s holds two steps of 0.1 s; at the default of 0.02 s it would have been twelve.
    EXPECT_EQ(counter.Steps, 2);
    EXPECT_EQ(counter.DeltaInFixed[0], 0.1f);
}

// Uses plain TEST because the TimeTest fixture would create a world.
TEST(TimeNoWorld, GettersReadDefaults) {
    // Stops the test if a world is still current, since the getters would then read that world's
    // clock and not the defaults.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_EQ(Time::GetTime(), 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0f);
    EXPECT_EQ(Time::FixedTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
}

}  // namespace
