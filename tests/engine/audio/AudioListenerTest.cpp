/*
 * Checks how loudly a source is heard: the gain its distance gives, how that gain is blended into
 * the volume, and which listener counts as the current one. Every test starts with one source and
 * one listener in a fresh TestWorld. At moves the source along x, so its argument is the distance
 * for as long as the listener stays at the origin.
 */
#include "engine/audio/AudioListener.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct AudioListenerTest : ::testing::Test {
    testsupport::TestWorld world;
    // Filled in by SetUp and never deleted here: the components belong to the game objects they
    // were added to.
    AudioSource* source = nullptr;
    AudioListener* listener = nullptr;

    void SetUp() override {
        source = &GameObject::Create("source").AddComponent<AudioSource>();
        source->SetVolume(0.8f);
        source->SetMinDistance(2);
        source->SetMaxDistance(10);
        listener = &GameObject::Create("ears").AddComponent<AudioListener>();
    }
    void At(float distance) { source->GetTransform().SetPosition({distance, 0, 0}); }
};

// With distances 2 and 10, the logarithmic gain is 2 / distance, with the distance held within
// 2..10: 4 gives 0.5, and 40 counts as 10 and gives 0.2, so it does not fade to zero. Linear falls
// from 1 to 0 over the same range: 6 gives (10 - 6) / 8 = 0.5.
TEST_F(AudioListenerTest, DistanceGainFollowsTheRolloffBetweenMinAndMaxDistance) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 1},     {AudioRolloffMode::Logarithmic, 2, 1},
        {AudioRolloffMode::Logarithmic, 4, 0.5f},  {AudioRolloffMode::Logarithmic, 8, 0.25f},
        {AudioRolloffMode::Logarithmic, 40, 0.2f}, {AudioRolloffMode::Custom, 4, 0.5f},
        {AudioRolloffMode::Linear, 2, 1},          {AudioRolloffMode::Linear, 6, 0.5f},
        {AudioRolloffMode::Linear, 10, 0},         {AudioRolloffMode::Linear, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
        source->SetRolloffMode(c.mode);
        EXPECT_FLOAT_EQ(source->DistanceGain(c.distance), c.gain);
    }
}

TEST_F(AudioListenerTest, TheHeardVolumeBlendsTheDistanceGainBySpatialBlend) {
    At(4);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.8f);  // 2D: distance plays no part
    // The distance gain at 4 is 0.5. A full blend gives 0.8 * 0.5 = 0.4, and a half blend averages
    // 1 and 0.5, giving 0.8 * 0.75 = 0.6.
    source->SetSpatialBlend(1);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.4f);
    source->SetSpatialBlend(0.5f);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.6f);
    // The listener now sits on the source, inside the minimum distance, so full volume returns
    // although the blend is still 0.5.
    listener->GetTransform().SetPosition({4, 0, 0});
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.8f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.0f);
}

TEST_F(AudioListenerTest, WithoutALiveListenerNothingIsHeardAndTheFirstLiveOneHears) {
    auto& second = GameObject::Create("second").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), listener);
    // A disabled component and an inactive game object each take a listener out of the choice.
    // With none left the source is silent even at spatial blend 0, where distance would not
    // matter.
    listener->SetEnabled(false);
    EXPECT_EQ(AudioListener::Current(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(AudioListener::Current(), nullptr);
    EXPECT_FLOAT_EQ(source->HeardVolume(), 0.0f);
}

}  // namespace
}  // namespace engine
