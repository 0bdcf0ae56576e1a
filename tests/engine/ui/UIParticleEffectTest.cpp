/*
 * Checks when a UIParticleEffect reports its landings, using fixed time steps. Particle i, counted
 * from 0, lands at the travel time plus i intervals after Play. One event marks the first landing
 * and another the last, and the fixture records both in a single trace so that their order can be
 * checked too.
 */
#include "engine/ui/UIParticleEffect.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::UIParticleEffect;

struct UIParticleEffectTest : ::testing::Test {
    testsupport::TestWorld world;
    std::vector<const char*> trace;

    // Subscribes before returning, so a test can call Play at once and miss no event.
    UIParticleEffect& Make(std::int32_t count, float interval, float travel) {
        auto& effect = engine::GameObject::Create("coins").AddComponent<UIParticleEffect>();
        effect.SetCount(count);
        effect.SetInterval(interval);
        effect.SetTravelTime(travel);
        effect.OnFirstParticleArrived().Add(engine::Action<>([this] { trace.push_back("first"); }));
        effect.OnAllParticlesArrived().Add(engine::Action<>([this] { trace.push_back("all"); }));
        return effect;
    }
};

TEST_F(UIParticleEffectTest, TheFirstLandingIsReportedOnceWhenItsTravelTimeHasPassed) {
    // The landings are due at 0.5, 0.6 and 0.7 s.
    auto& effect = Make(3, 0.1f, 0.5f);
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    world.Simulate(0.4, 0.1);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(effect.ArrivedCount(), 0);
    world.StepFrames(1, 0.1);  // 0.5 s: the first particle lands
    EXPECT_EQ(trace, std::vector<const char*>{"first"});
    EXPECT_EQ(effect.ArrivedCount(), 1);
    world.StepFrames(1, 0.1);
    EXPECT_EQ(effect.ArrivedCount(), 2);
    EXPECT_TRUE(effect.IsPlaying());
    world.StepFrames(1, 0.1);  // 0.7 s: the last one
    EXPECT_EQ(effect.ArrivedCount(), 3);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(trace, (std::vector<const char*>{"first", "all"}));
    // Running on shows that a finished burst reports nothing more.
    world.Simulate(1.0, 0.1);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(UIParticleEffectTest, ALongFrameLandsSeveralAtOnceFirstArrivalFirst) {
    auto& effect = Make(3, 0.05f, 0.2f);
    effect.Play();
    // One step passes all three times, yet each event is still raised only once.
    world.StepFrames(1, 0.3);  // landings at 0.2, 0.25 and 0.3 s
    EXPECT_EQ(effect.ArrivedCount(), 3);
    EXPECT_EQ(trace, (std::vector<const char*>{"first", "all"}));
}

TEST_F(UIParticleEffectTest, TheParticlesStandStillAtTimeScaleZero) {
    auto& effect = Make(1, 0, 0.5f);
    effect.Play();
    engine::Time::SetTimeScale(0);
    world.Simulate(2.0, 0.1);
    EXPECT_TRUE(trace.empty());
    engine::Time::SetTimeScale(1);
    // The 2 s spent at scale zero did not count, so the full 0.5 s was still to go. With a single
    // particle, the first landing is also the last.
    world.Simulate(0.6, 0.1);
    EXPECT_EQ(trace, (std::vector<const char*>{"first", "all"}));
}

TEST_F(UIParticleEffectTest, PlayingAgainDropsTheParticlesInTheAirAndDisablingLandsNone) {
    auto& effect = Make(2, 0.1f, 0.5f);
    effect.Play();
    world.Simulate(0.3, 0.1);
    effect.Play();  // a new burst: its first landing is 0.5 s from now
    // The first burst would have landed 0.2 s into this stretch; the empty trace shows it was
    // dropped.
    world.Simulate(0.4, 0.1);
    EXPECT_TRUE(trace.empty());
    world.StepFrames(1, 0.1);
    EXPECT_EQ(trace, std::vector<const char*>{"first"});

    trace.clear();
    effect.Play();
    // Deactivating ends the burst for good: activating the object again does not resume it.
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    effect.GetGameObject().SetActive(true);
    world.Simulate(2.0, 0.1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(UIParticleEffectTest, BadSettingsAreRefused) {
    // Zero is allowed for the interval and the travel time, but not for the count.
    auto& effect = Make(1, 0, 0);
    EXPECT_THROW(effect.SetCount(0), std::invalid_argument);
    EXPECT_THROW(effect.SetInterval(-1), std::invalid_argument);
    EXPECT_THROW(effect.SetTravelTime(std::numeric_limits<float>::infinity()), std::invalid_argument);
    // A refused value leaves the earlier one in place.
    EXPECT_EQ(effect.Count(), 1);
}

}  // namespace
