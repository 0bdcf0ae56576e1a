/*
 * Drives particle systems through simulated time and checks two separate states: emitting, which
 * ends with the duration or a stop, and playing, which lasts until the particles are gone as well.
 * The fixture owns the world whose clock is stepped, and its Make helper builds each system. Other
 * tests cover children, play on awake and time scale.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

struct ParticleSystemTest : ::testing::Test {
    testsupport::TestWorld world;
    ParticleSystem& Make(const char* name, bool looping, float duration, float lifetime,
                         bool playOnAwake = false) {
        // Settings are authored before the system first wakes, as a template would set them.
        auto& go = engine::GameObject::Create(name);
        // Play on awake acts when the system is enabled on an active object, so the object stays
        // inactive until every setting is in place.
        go.SetActive(false);
        auto& p = go.AddComponent<ParticleSystem>();
        p.SetPlayOnAwake(playOnAwake);
        p.SetLooping(looping);
        p.SetDuration(duration);
        p.SetStartLifetime(lifetime);
        go.SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, AOneShotEmitsForItsDurationAndPlaysUntilItsParticlesDie) {
    // Emission ends at 1.0 s, and a particle born at that moment dies at 1.5 s. The checks at 0.9,
    // 1.1 and 1.6 s fall on either side of those times.
    auto& p = Make("burst", false, 1.0f, 0.5f);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsEmitting());
    world.Simulate(0.9, 0.1);
    EXPECT_TRUE(p.IsEmitting());
    world.Simulate(0.2, 0.1);  // 1.1 s
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    world.Simulate(0.5, 0.1);  // 1.6 s: the last particles are gone
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionAndClearingEndsTheParticles) {
    auto& p = Make("loop", true, 1.0f, 2.0f);
    p.Play();
    world.Simulate(3, 0.1);
    EXPECT_TRUE(p.IsEmitting());  // looping goes on past its duration
    // A plain stop only ends emission. Particles live 2 s here, so some remain and the system
    // still counts as playing until Clear.
    p.Stop();
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    p.Clear();
    EXPECT_FALSE(p.IsPlaying());

    p.Play();
    p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessAskedNot) {
    auto& parent = Make("parent", true, 1, 1);
    auto& child = Make("child", true, 1, 1);
    child.GetTransform().SetParent(&parent.GetTransform());
    // Deactivated after it joins the parent, so the later calls must reach it through the
    // hierarchy whatever its active state.
    child.GetGameObject().SetActive(false);
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());  // inactive descendants are reached too
    // With false the stop leaves the child alone, even when it also clears.
    parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenEnabledAndDeactivatingClears) {
    auto& p = Make("auto", true, 1, 1, true);
    p.SetEnabled(false);
    p.SetEnabled(true);
    EXPECT_TRUE(p.IsEmitting());
    p.GetGameObject().SetActive(false);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, TimeStandsStillAtTimeScaleZeroAndBadTimesAreRefused) {
    // With a lifetime of 0 no particle outlives emission, so playing ends together with the
    // duration.
    auto& p = Make("paused", false, 1, 0);
    p.Play();
    engine::Time::SetTimeScale(0);
    // Five seconds would outlast the 1 s duration, but at scale 0 none of them count.
    world.Simulate(5, 0.1);
    EXPECT_TRUE(p.IsEmitting());
    // Time scale is static, so it has to be restored for the next step to advance the system.
    engine::Time::SetTimeScale(1);
    world.Simulate(1.1, 0.1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_THROW(p.SetDuration(-1), std::invalid_argument);
    EXPECT_THROW(p.SetStartLifetime(std::numeric_limits<float>::infinity()), std::invalid_argument);
    // The refused value left the earlier duration in place.
    EXPECT_EQ(p.Duration(), 1.0f);
}

}  // namespace
