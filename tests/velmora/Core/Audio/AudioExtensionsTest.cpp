/*
 * Copies an AudioSourceSetting onto an engine AudioSource with AudioExtensions::ApplySetting and
 * reads the result back through the source's getters. A second call with a default setting shows
 * that applying overwrites what the source held before, so a source can be reused with another
 * setting.
 */
#include "velmora/Core/Audio/AudioExtensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace velmora {
namespace {

// Values such as Priority 7 and MaxDistance 40 differ from the defaults 128 and 500, so a field
// that was not copied would show.
TEST(AudioExtensionsTest, ApplySettingCopiesEveryField) {
    engine::World world;
    auto mixer = std::make_shared<engine::AudioMixer>();
    AudioSourceSetting setting;
    setting.Output = mixer->AddGroup("Sfx");
    setting.Mute = true;
    setting.ByPassEffects = true;
    setting.ByPassListenerEffects = true;
    // Some names differ between the two sides: ByPassRevertZones is read back as
    // BypassReverbZones, StereoPan as PanStereo and DopperLevel as DopplerLevel.
    setting.ByPassRevertZones = true;
    setting.Loop = true;
    setting.Priority = 7;
    setting.Volume = 0.25f;
    setting.Pitch = 1.5f;
    setting.StereoPan = -0.5f;
    setting.SpatialBlend = 1;
    setting.ReverbZoneMix = 0.5f;
    setting.DopperLevel = 2;
    setting.Spread = 90;
    setting.AudioRolloffMode = engine::AudioRolloffMode::Linear;
    setting.MinDistance = 3;
    setting.MaxDistance = 40;

    auto& source = engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    AudioExtensions::ApplySetting(source, setting);
    EXPECT_EQ(source.OutputAudioMixerGroup(), setting.Output);
    EXPECT_TRUE(source.Mute());
    EXPECT_TRUE(source.BypassEffects());
    EXPECT_TRUE(source.BypassListenerEffects());
    EXPECT_TRUE(source.BypassReverbZones());
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.Priority(), 7);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(source.PanStereo(), -0.5f);
    EXPECT_FLOAT_EQ(source.SpatialBlend(), 1);
    EXPECT_FLOAT_EQ(source.ReverbZoneMix(), 0.5f);
    EXPECT_FLOAT_EQ(source.DopplerLevel(), 2);
    EXPECT_FLOAT_EQ(source.Spread(), 90);
    EXPECT_EQ(source.RolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source.MinDistance(), 3);
    EXPECT_FLOAT_EQ(source.MaxDistance(), 40);

    // The defaults bring a changed source back.
    AudioExtensions::ApplySetting(source, AudioSourceSetting{});
    // An empty Output is copied like the other fields, so the source leaves the Sfx group and does
    // not stay routed to it.
    EXPECT_EQ(source.OutputAudioMixerGroup(), nullptr);
    EXPECT_FALSE(source.Loop());
    EXPECT_EQ(source.Priority(), 128);
    EXPECT_FLOAT_EQ(source.MaxDistance(), 500);
}

}  // namespace
}  // namespace velmora
