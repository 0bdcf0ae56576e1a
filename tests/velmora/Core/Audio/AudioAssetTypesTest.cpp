/*
 * Writes small JSON asset files into a temporary folder, loads them through engine::AssetDatabase
 * and checks the audio assets that come out. A test writes its files with Write or WriteScene,
 * loads the folder, then looks assets up by type and name. The database is static state shared by
 * the whole process, so the fixture empties it before and after a test. The cases go from a full
 * load with references, through default values and one failing file among good ones, to refused
 * values that must leave a loaded asset unchanged.
 */
#include "velmora/Core/Audio/AudioAssetTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "velmora/Core/Audio/AudioClipGroupSO.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"
#include "velmora/Core/Audio/AudioSourceSettingSO.h"
#include "velmora/Core/Audio/MixerGroupChannelSO.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The authored sound assets of a small game, loaded from data files as the game loads them.
class AudioAssetTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetDatabase::Clear();
        engine::AudioClip::RegisterAssetType();
        engine::AudioMixer::RegisterAssetType();
        RegisterAudioAssetTypes();
        RegisterAudioAssetTypes();  // a second call changes nothing
        // The process id in the folder name keeps test processes that run side by side from
        // deleting each other's files.
        _dir = fs::temp_directory_path() / ("velmora-audio-assets-" + std::to_string(::getpid()));
        // A folder left behind by an earlier process with the same id would add its files to the
        // load. remove_all accepts a path that does not exist, so the usual case needs no check.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        engine::AssetDatabase::Clear();
        fs::remove_all(_dir);
    }

    // Joins the arguments into JSON text without escaping, so type and name must hold no quotes or
    // backslashes, and fields must be a complete JSON value. The temporary ofstream closes at the
    // end of the statement, so the file is complete on disk before LoadFolder reads it.
    void Write(const std::string& file, const char* type, const char* name, const char* fields) {
        std::ofstream(_dir / file) << R"({"type": ")" << type << R"(", "name": ")" << name
                                   << R"(", "fields": )" << fields << "}";
    }
    // The files refer to each other by asset name, not by file name: shots lists shot_info, which
    // names shot, sfx and sounds, while sfx and sound_volume name MainMixer. In name order
    // channel.json and clips.json come before the files they refer to, so a clean load cannot
    // depend on targets being read first.
    void WriteScene() {
        Write("mixer.json", "AudioMixer", "MainMixer",
              R"({"parameters": {"Sound": 0}, "groups": [{"name": "Sfx", "volume": "Sound"}]})");
        Write("shot.json", "AudioClip", "shot", R"({"length": 2.5})");
        // Mute and MinDistance are left out on purpose, so the load test can check that a partly
        // filled nested object keeps its defaults for the rest.
        Write("setting.json", "AudioSourceSettingSO", "sfx",
              R"({"AudioSourceSeting": {"Output": {"Mixer": "MainMixer", "Group": "Sfx"}, "Loop": true,
                  "Priority": 64, "Volume": 0.7, "Pitch": 1.2, "Spread": 30, "AudioRolloffMode": 1,
                  "MaxDistance": 40}})");
        Write("group.json", "AudioGroupDataSO", "sounds", R"({"Volume": 0.8, "IsPause": true})");
        Write("info.json", "AudioClipInfoSO", "shot_info",
              R"({"Guid": "g-1", "Clip": "shot", "Volume": 0.5, "Settings": "sfx", "GroupDataSo": "sounds",
                  "Rate": 0.25})");
        // The same clip info is listed twice because a group has to keep duplicates: the load test
        // expects two equal pointers.
        Write("clips.json", "AudioClipGroupSO", "shots", R"({"_clips": ["shot_info", "shot_info"]})");
        Write(
            "channel.json", "MixerGroupChannelSO", "sound_volume",
            R"({"description": "sound slider", "Value": 100, "Mixer": "MainMixer", "VolumeParamName": "Sound",
                  "Min": 10, "Max": 90})");
    }

    fs::path _dir;
};

TEST_F(AudioAssetTypesTest, AuthoredAssetsLoadWithTheirFieldsAndReferences) {
    WriteScene();
    // LoadFolder returns the number of files that failed: 0 here, 1 in the test that adds one
    // broken file.
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_dir), 0);

    const auto setting = engine::AssetDatabase::Find<AudioSourceSettingSO>("sfx");
    ASSERT_TRUE(setting);
    const AudioSourceSetting& s = setting->AudioSourceSeting;
    ASSERT_TRUE(s.Output);
    EXPECT_EQ(s.Output->Name(), "Sfx");
    // This compares pointers, so the setting must hold the mixer's own group and not an equal
    // copy.
    EXPECT_EQ(s.Output, engine::AssetDatabase::Find<engine::AudioMixer>("MainMixer")->FindGroup("Sfx"));
    EXPECT_TRUE(s.Loop);
    EXPECT_FALSE(s.Mute);
    EXPECT_EQ(s.Priority, 64);
    EXPECT_FLOAT_EQ(s.Volume, 0.7f);
    EXPECT_FLOAT_EQ(s.Pitch, 1.2f);
    EXPECT_EQ(s.Spread, 30);
    EXPECT_EQ(s.AudioRolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s.MinDistance, 1);
    EXPECT_FLOAT_EQ(s.MaxDistance, 40);

    const auto group = engine::AssetDatabase::Find<AudioGroupDataSO>("sounds");
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->Volume, 0.8f);
    EXPECT_TRUE(group->IsPause);

    const auto info = engine::AssetDatabase::Find<AudioClipInfoSO>("shot_info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Guid(), "g-1");
    // The references are checked by pointer as well: the clip info shares the very objects that a
    // lookup by name returns.
    EXPECT_EQ(info->Clip, engine::AssetDatabase::Find<engine::AudioClip>("shot"));
    EXPECT_FLOAT_EQ(info->Clip->Length(), 2.5f);
    EXPECT_FLOAT_EQ(info->Volume, 0.5f);
    EXPECT_EQ(info->Settings, setting);
    EXPECT_EQ(info->GroupDataSo, group);
    EXPECT_FLOAT_EQ(info->Rate, 0.25f);

    const auto clips = engine::AssetDatabase::Find<AudioClipGroupSO>("shots");
    ASSERT_TRUE(clips);
    EXPECT_EQ(clips->Clips(), (std::vector<std::shared_ptr<AudioClipInfoSO>>{info, info}));

    const auto channel = engine::AssetDatabase::Find<MixerGroupChannelSO>("sound_volume");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->description, "sound slider");
    EXPECT_FLOAT_EQ(channel->Value, 100);
    EXPECT_EQ(channel->Mixer, engine::AssetDatabase::Find<engine::AudioMixer>("MainMixer"));
    EXPECT_EQ(channel->Min, 10);
    EXPECT_EQ(channel->Max, 90);
}

// An empty fields object is valid for these types and leaves the defaults in place. An explicit
// null is also accepted for a reference and gives an empty pointer, unlike an unknown name, which
// is refused.
TEST_F(AudioAssetTypesTest, DefaultsHoldForFieldsLeftOut) {
    Write("setting.json", "AudioSourceSettingSO", "plain", "{}");
    Write("group.json", "AudioGroupDataSO", "plain_group", "{}");
    Write("info.json", "AudioClipInfoSO", "plain_info", R"({"Clip": null})");
    Write("channel.json", "MixerGroupChannelSO", "plain_channel", "{}");
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_dir), 0);
    const auto setting = engine::AssetDatabase::Find<AudioSourceSettingSO>("plain");
    EXPECT_EQ(setting->AudioSourceSeting.Output, nullptr);
    EXPECT_EQ(setting->AudioSourceSeting.Priority, 128);
    EXPECT_FLOAT_EQ(setting->AudioSourceSeting.MaxDistance, 500);
    EXPECT_FLOAT_EQ(engine::AssetDatabase::Find<AudioGroupDataSO>("plain_group")->Volume, 1);
    const auto info = engine::AssetDatabase::Find<AudioClipInfoSO>("plain_info");
    EXPECT_EQ(info->Clip, nullptr);
    EXPECT_FLOAT_EQ(info->Volume, 1);
    EXPECT_FLOAT_EQ(info->Rate, 0);
    const auto channel = engine::AssetDatabase::Find<MixerGroupChannelSO>("plain_channel");
    EXPECT_EQ(channel->VolumeParamName, "Sound");
    EXPECT_EQ(channel->Min, 0);
    EXPECT_EQ(channel->Max, 80);
}

TEST_F(AudioAssetTypesTest, AFileThatDoesNotFitIsReportedAndTheOthersLoad) {
    WriteScene();
    Write("broken.json", "AudioClipInfoSO", "broken", R"({"Clip": "missing"})");
    // The capture has to exist before LoadFolder runs, because the error is logged during that
    // call.
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(_dir), 1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "broken.json"));
    EXPECT_TRUE(engine::AssetDatabase::Find<AudioClipInfoSO>("shot_info"));
}

// ReadFields must be all or nothing. Several rows put a valid value beside the bad one, such as
// Volume 0.1 or Min 5, so a reader that stored fields as it went would be caught by the checks
// after the loop. The expected path runs from the root of the fields to the bad value, with dots
// for nested objects and an index from zero for lists: _clips[1] is the second entry.
TEST_F(AudioAssetTypesTest, BadValuesNameTheirFieldAndLeaveTheAssetAsItWas) {
    WriteScene();
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_dir), 0);
    struct Case {
        std::shared_ptr<engine::DataAsset> Asset;
        const char* Fields;
        const char* Path;
    };
    const auto setting = engine::AssetDatabase::Find<AudioSourceSettingSO>("sfx");
    const auto info = engine::AssetDatabase::Find<AudioClipInfoSO>("shot_info");
    const auto group = engine::AssetDatabase::Find<AudioGroupDataSO>("sounds");
    const auto clips = engine::AssetDatabase::Find<AudioClipGroupSO>("shots");
    const auto channel = engine::AssetDatabase::Find<MixerGroupChannelSO>("sound_volume");
    // The rows cover an enum number out of range, unknown asset and group names, a fraction for an
    // integer, and values of the wrong JSON kind.
    const std::vector<Case> cases = {
        {setting, R"({"AudioSourceSeting": {"Volume": 0.1, "AudioRolloffMode": 3}})",
         "AudioSourceSeting.AudioRolloffMode"},
        {setting, R"({"AudioSourceSeting": {"Output": {"Mixer": "Nope", "Group": "Sfx"}}})",
         "AudioSourceSeting.Output.Mixer"},
        {setting, R"({"AudioSourceSeting": {"Output": {"Mixer": "MainMixer", "Group": "Nope"}}})",
         "AudioSourceSeting.Output.Group"},
        {setting, R"({"AudioSourceSeting": {"Priority": 1.5}})", "AudioSourceSeting.Priority"},
        {info, R"({"Volume": 0.1, "Settings": "missing"})", "Settings"},
        {info, R"({"GroupDataSo": 3})", "GroupDataSo"},
        {group, R"({"Volume": 0.1, "IsPause": 1})", "IsPause"},
        {clips, R"({"_clips": ["shot_info", "missing"]})", "_clips[1]"},
        {channel, R"({"Min": 5, "Mixer": "Nope"})", "Mixer"},
        {channel, R"({"Max": "90"})", "Max"},
    };
    for (const Case& c : cases) {
        try {
            c.Asset->ReadFields(Json::parse(c.Fields));
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << c.Fields << " was accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path) << c.Fields;
        }
    }
    // These are the values from WriteScene, not those of the refused rows: Volume 0.7 and not 0.1,
    // Min 10 and not 5.
    EXPECT_FLOAT_EQ(setting->AudioSourceSeting.Volume, 0.7f);
    EXPECT_EQ(setting->AudioSourceSeting.Priority, 64);
    EXPECT_FLOAT_EQ(info->Volume, 0.5f);
    EXPECT_FLOAT_EQ(group->Volume, 0.8f);
    EXPECT_EQ(clips->Clips().size(), 2u);
    EXPECT_EQ(channel->Min, 10);
}

}  // namespace
}  // namespace velmora
