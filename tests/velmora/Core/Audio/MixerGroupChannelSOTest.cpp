/*
 * Checks how a raised volume from 0 to 100 becomes decibels on one exposed parameter of a mixer.
 * The fixture exposes two parameters at 5 and hands the mixer to the channel, so each test only
 * sets a range and raises. The order inside a raise matters: the value is stored, the mixer is
 * written, then listeners run.
 */
#include "velmora/Core/Audio/MixerGroupChannelSO.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"

namespace velmora {
namespace {

class MixerGroupChannelSOTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = std::make_shared<engine::AudioMixer>();
        mixer->ExposeParameter("Sound", 5);
        mixer->ExposeParameter("Music", 5);
        channel.Mixer = mixer;
    }
    float Decibels(const char* name) const {
        // Starts at 999, which none of the tests expect, so a read that leaves it untouched cannot
        // pass as a result.
        float value = 999;
        mixer->GetFloat(name, value);
        return value;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    MixerGroupChannelSO channel;
};

TEST_F(MixerGroupChannelSOTest, ValuesFromZeroToHundredAreLinearInDecibels) {
    struct Case {
        int Min;
        int Max;
        float Raised;
        float Expected;
    };
    // The expected level is Min + (Max - Min) * Raised / 100 - 80, held between -80 and 20. For
    // 0..80 raised 50 that is 40 - 80 = -40; raised 200 gives 80, held at 20.
    const std::vector<Case> cases = {
        {0, 80, 0, -80},   {0, 80, 50, -40},  {0, 80, 100, 0},  // the defaults
        {0, 100, 100, 20}, {20, 100, 0, -60},                   // a wider range, an offset floor
        {0, 80, -10, -80}, {0, 80, 200, 20},                    // out of range: held at the mixer's ends
    };
    for (const Case& c : cases) {
        channel.Min = c.Min;
        channel.Max = c.Max;
        channel.RaiseEvent(c.Raised);
        EXPECT_FLOAT_EQ(Decibels("Sound"), c.Expected) << c.Min << ".." << c.Max << " raised " << c.Raised;
        // Value keeps the raw number, even one out of range such as 200; only the decibels are
        // held.
        EXPECT_FLOAT_EQ(channel.Value, c.Raised);
    }
    EXPECT_FLOAT_EQ(Decibels("Music"), 5);  // only the named parameter moves
}

TEST_F(MixerGroupChannelSOTest, ListenersRunAfterTheMixerIsSet) {
    std::vector<float> seen;
    float decibelsSeen = 0;
    channel.OnEventRaised += [&](float value) {
        seen.push_back(value);
        decibelsSeen = Decibels("Sound");
    };
    channel.VolumeParamName = "Sound";
    channel.RaiseEvent(25);
    EXPECT_EQ(seen, std::vector<float>{25});
    EXPECT_FLOAT_EQ(decibelsSeen, -60);
}

TEST_F(MixerGroupChannelSOTest, AChannelWithoutAMixerFailsBeforeItsListeners) {
    bool called = false;
    channel.OnEventRaised += [&](float) { called = true; };
    channel.Mixer = nullptr;
    EXPECT_THROW(channel.RaiseEvent(40), engine::InvalidOperationError);
    // The value is stored before the missing mixer is noticed, so it survives the throw.
    EXPECT_FLOAT_EQ(channel.Value, 40);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace velmora
