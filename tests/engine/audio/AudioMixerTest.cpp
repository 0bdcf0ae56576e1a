/*
 * Checks that a mixer stores decibel parameters by name and that its groups turn them into a
 * linear gain, multiplied by the gain of their parents. A SetFloat on a parameter shows in the
 * next Gain call of the group that names it and of the groups below. A parameter has to be exposed
 * before a group can name it, both in direct calls and in authored JSON.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(AudioMixer, ExposedParametersAreSetAndReadByNameOnly) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("Master", 0);
    EXPECT_TRUE(mixer->SetFloat("Master", -40));
    // GetFloat reports through its result and writes the output only on success. The start values
    // 99 and 7 differ from the stored ones, so a write, or the lack of one, can be seen.
    float value = 99;
    EXPECT_TRUE(mixer->GetFloat("Master", value));
    EXPECT_EQ(value, -40);

    EXPECT_FALSE(mixer->SetFloat("Music", -10));
    value = 7;
    EXPECT_FALSE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, 7);  // untouched

    // NaN is refused even for an exposed name, and the earlier -40 stays.
    EXPECT_FALSE(mixer->SetFloat("Master", std::numeric_limits<float>::quiet_NaN()));
    mixer->GetFloat("Master", value);
    EXPECT_EQ(value, -40);
}

// Gain is 10^(dB / 20): 20 dB gives 10 and -40 dB gives 0.01. Levels above 20 count as 20, so 35
// also gives 10. From -80 down the result is 0 and not the formula's 0.0001, while -79.9 still
// follows the formula.
TEST(AudioMixer, DecibelsBecomeLinearGainWithTheFloorAsSilence) {
    struct Case {
        float db;
        float gain;
    };
    for (Case c : {Case{0, 1}, Case{-80, 0}, Case{-120, 0}, Case{20, 10}, Case{35, 10}, Case{-6.0206f, 0.5f},
                   Case{-40, 0.01f}, Case{-79.9f, 1.0116e-4f}}) {
        // The tolerance is relative, so tiny gains are checked as strictly as large ones; the
        // added 1e-9 keeps it above zero where the expected gain is 0.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-4f + 1e-9f) << c.db;
    }
}

TEST(AudioMixer, GroupGainFollowsItsParameterAndItsParents) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("Master", 0);
    mixer->ExposeParameter("Sound", 0);
    auto master = mixer->AddGroup("Master", "Master");
    auto sound = mixer->AddGroup("Sound", "Sound", master);
    // With an empty parameter name the group uses the fixed level passed last, here -6.0206 dB or
    // about half.
    auto fixed = mixer->AddGroup("Ui", "", master, -6.0206f);
    EXPECT_EQ(sound->Mixer(), mixer);
    EXPECT_EQ(sound->Parent(), master);
    EXPECT_EQ(mixer->FindGroup("Ui"), fixed);
    EXPECT_FLOAT_EQ(sound->Gain(), 1);
    EXPECT_NEAR(fixed->Gain(), 0.5f, 1e-4f);

    mixer->SetFloat("Sound", -20);
    EXPECT_NEAR(sound->Gain(), 0.1f, 1e-6f);
    mixer->SetFloat("Master", -80);  // the parent's floor silences every child
    EXPECT_EQ(sound->Gain(), 0);
    EXPECT_EQ(fixed->Gain(), 0);
    EXPECT_EQ(master->Gain(), 0);
}

TEST(AudioMixer, GroupsNeedAFreeNameAndAnExposedParameter) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("Master");
    mixer->AddGroup("Master", "Master");
    EXPECT_THROW(mixer->AddGroup("Master"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("Music", "Music"), std::invalid_argument);
    // Neither refused call, one for a taken name and one for a parameter that was not exposed, may
    // leave a group behind.
    EXPECT_EQ(mixer->Groups().size(), 1u);
}

TEST(AudioMixer, AuthoredFieldsBuildParametersAndGroups) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ReadFields(nlohmann::ordered_json::parse(R"({
        "parameters": {"Master": -10, "Sound": 0},
        "groups": [{"name": "Master", "volume": "Master"},
                   {"name": "Sfx", "parent": "Master", "volume": "Sound"}]})"));
    auto sfx = mixer->FindGroup("Sfx");
    ASSERT_TRUE(sfx);
    EXPECT_EQ(sfx->VolumeParameter(), "Sound");
    // Sound is at 0 dB, a factor of 1, so the gain comes from the parent alone: -10 dB is 10^(-10
    // / 20), about 0.316.
    EXPECT_NEAR(sfx->Gain(), std::pow(10.0f, -0.5f), 1e-6f);

    auto bad = std::make_shared<AudioMixer>();
    EXPECT_THROW(
        bad->ReadFields(nlohmann::ordered_json::parse(R"({"groups": [{"name": "A", "parent": "B"}]})")),
        std::invalid_argument);
    EXPECT_THROW(
        bad->ReadFields(nlohmann::ordered_json::parse(R"({"groups": [{"name": "A", "volume": "X"}]})")),
        std::invalid_argument);
    EXPECT_THROW(
        bad->ReadFields(nlohmann::ordered_json::parse(R"({"groups": [{"name": "A", "volumeDb": true}]})")),
        std::exception);
    EXPECT_THROW(bad->ReadFields(nlohmann::ordered_json::parse(R"({"groups": [{"volumeDb": -6}]})")),
                 std::exception);
}

}  // namespace
