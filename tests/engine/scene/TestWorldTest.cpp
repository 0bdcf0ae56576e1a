/*
 * Checks how TestWorld turns seconds into stepped frames. Simulate works out a frame count,
 * StepFrames is given one, RunUntil tests a predicate around the frames it steps, and StepTo
 * covers the distance to an instant in one frame. The tests read the world's clock, and some also
 * count Update calls, so a frame that moved the clock without reaching a behaviour would show. A
 * new TestWorld per test or case makes the clock start from zero.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

using testsupport::TestWorld;

// Counts the frames that reach a behaviour, with the real delta each one carried.
class FrameCounter : public engine::Behaviour {
public:
    // Takes the unscaled delta because time scale and the maximum delta do not change it, so it
    // can be compared with the step that was passed in.
    void Update() override {
        ++Frames;
        LastDelta = engine::Time::UnscaledDeltaTime();
    }
    int Frames = 0;
    float LastDelta = 0;
};

TEST(TestWorld, SimulateRunsTheRoundedNumberOfFramesOfTheGivenDelta) {
    struct Case {
        double Seconds, Dt;
        // Seconds / Dt rounded to a whole number, with one exception: 0.01 / 0.1 is 0.1 and would
        // round to 0, yet one frame is expected because the time is positive. Zero and negative
        // times run none.
        std::int64_t Frames;
    };
    // 0.3 / 0.1 and 0.7 / 0.1 fall just short of a whole number in double.
    for (const Case& c :
         {Case{1.5, 0.1, 15}, Case{0.3, 0.1, 3}, Case{0.7, 0.1, 7}, Case{1.0, TestWorld::DefaultDelta, 60},
          Case{2.0, 0.5, 4}, Case{0.01, 0.1, 1}, Case{0.0, 0.1, 0}, Case{-1.0, 0.1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Seconds << " s by " << c.Dt);
        TestWorld world;
        // Create takes no world and uses the current one, so the TestWorld has to exist first.
        FrameCounter& counter = engine::GameObject::Create("counter").AddComponent<FrameCounter>();
        world.Simulate(c.Seconds, c.Dt);
        EXPECT_EQ(world.GetClock().FrameCount, c.Frames);
        EXPECT_EQ(counter.Frames, c.Frames);
        // Compared with frames times delta and not with Seconds: 0.01 s by 0.1 s runs one whole
        // frame and leaves the clock at 0.1.
        EXPECT_NEAR(world.GetClock().UnscaledTime, static_cast<double>(c.Frames) * c.Dt, 1e-12);
        // With no frame run, LastDelta still holds its initial 0 and says nothing about Dt.
        if (c.Frames > 0) {
            EXPECT_FLOAT_EQ(counter.LastDelta, static_cast<float>(c.Dt));
        }
    }
}

TEST(TestWorld, SimulateOfOneAndAHalfSecondsReadsOneAndAHalfSecondsOnEveryClock) {
    TestWorld world;
    world.Simulate(1.5, 0.1);
    EXPECT_EQ(engine::Time::FrameCount(), 15);
    EXPECT_NEAR(engine::Time::UnscaledTimeAsDouble(), 1.5, 1e-12);
    // Scaled time agrees with the others here because 0.1 s is below the maximum delta and the
    // time scale is 1.
    EXPECT_NEAR(engine::Time::TimeAsDouble(), 1.5, 1e-12);
    EXPECT_NEAR(engine::Time::RealtimeSinceStartupAsDouble(), 1.5, 1e-12);
}

TEST(TestWorld, RunUntilStopsInTheFrameThePredicateFirstHolds) {
    struct Case {
        const char* Name;
        std::int64_t HoldsFromFrame;  // the predicate reads true once this many frames have run
        bool Expected;
        std::int64_t FramesRun;
    };
    // A timeout of 0.3 s at 0.1 s is three frames; the predicate is tested before each and after the last.
    for (const Case& c : {Case{"already holds", 0, true, 0}, Case{"after two frames", 2, true, 2},
                          Case{"after the last frame", 3, true, 3}, Case{"too late", 4, false, 3}}) {
        SCOPED_TRACE(c.Name);
        TestWorld world;
        int tests = 0;
        const bool held = world.RunUntil(
            [&] {
                ++tests;
                return world.GetClock().FrameCount >= c.HoldsFromFrame;
            },
            0.3, 0.1);
        EXPECT_EQ(held, c.Expected);
        EXPECT_EQ(world.GetClock().FrameCount, c.FramesRun);
        // One test for each frame run plus the one that ends the call. For "too late" that is
        // before frames 1, 2 and 3 and once after the third, so 4.
        EXPECT_EQ(tests, c.FramesRun + 1);
    }
}

TEST(TestWorld, AFalseRunUntilHasSteppedExactlyTheTimeout) {
    TestWorld world;
    EXPECT_FALSE(world.RunUntil([] { return false; }, 1.5, 0.1));
    EXPECT_EQ(world.GetClock().FrameCount, 15);
    EXPECT_NEAR(world.GetClock().UnscaledTime, 1.5, 1e-12);
}

TEST(TestWorld, StepFramesOfZeroOrFewerDoesNothing) {
    TestWorld world;
    FrameCounter& counter = engine::GameObject::Create("counter").AddComponent<FrameCounter>();
    world.StepFrames(0, 0.1);
    world.StepFrames(-3, 0.1);
    EXPECT_EQ(world.GetClock().FrameCount, 0);
    EXPECT_EQ(world.GetClock().UnscaledTime, 0.0);
    EXPECT_EQ(counter.Frames, 0);
    world.StepFrames(3, 0.25);
    EXPECT_EQ(counter.Frames, 3);
    // 0.25 is exact in binary, so three steps can be compared without a tolerance.
    EXPECT_EQ(world.GetClock().UnscaledTime, 0.75);
}

TEST(TestWorld, StepToLandsOnTheInstantInOneFrameAndNeverStepsBack) {
    TestWorld world;
    world.Simulate(0.5, 0.25);
    // The clock stands at 0.5 after two frames, so this is a single frame with a delta of 10.0.
    world.StepTo(10.5);
    EXPECT_EQ(world.GetClock().FrameCount, 3);
    EXPECT_EQ(world.GetClock().UnscaledTime, 10.5);
    EXPECT_EQ(world.GetClock().UnscaledDeltaTime, 10.0);
    // Neither the present instant nor an earlier one runs a frame, so the count stays at 3.
    world.StepTo(10.5);
    world.StepTo(3.0);
    EXPECT_EQ(world.GetClock().FrameCount, 3);
    EXPECT_EQ(world.GetClock().UnscaledTime, 10.5);
}

}  // namespace
