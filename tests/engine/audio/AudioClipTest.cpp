/*
 * Checks that a clip's length, sample count and frequency agree whether it is built from seconds
 * or from samples, and that values which cannot make a clip are refused with an exception. The
 * refusals are then repeated with JSON fields, first straight through ReadFields and then through
 * files that AssetDatabase loads from a folder. The last test fills the database through its
 * static functions, so it clears it again at the end.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// 2.5 s * 44100 Hz gives 110250 samples; the other way, 24000 samples / 48000 Hz gives 0.5 s.
TEST(AudioClip, LengthAndSampleCountFollowEachOther) {
    auto byLength = AudioClip::Create("music", 2.5f, 44100);
    EXPECT_EQ(byLength->Name(), "music");
    EXPECT_EQ(byLength->Length(), 2.5f);
    EXPECT_EQ(byLength->Samples(), 110250);
    auto bySamples = AudioClip::CreateFromSamples("click", 24000, 48000);
    EXPECT_EQ(bySamples->Length(), 0.5f);
    EXPECT_EQ(bySamples->Frequency(), 48000);
}

TEST(AudioClip, ImpossibleValuesAreRefused) {
    EXPECT_THROW(AudioClip::Create("a", -1), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("a", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("a", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("a", 1, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip::CreateFromSamples("a", -5), std::invalid_argument);
    EXPECT_NO_THROW(AudioClip::Create("silence", 0));
    // max() is finite, so a check for infinity alone would let it through; it is the sample count
    // that fits no 64-bit integer. By contrast 2e14 * 44100 = 8.82e18 stays just under the signed
    // limit of about 9.22e18.
    EXPECT_THROW(AudioClip::Create("a", std::numeric_limits<float>::max()), std::invalid_argument);
    // The longest length that still counts: about 6.6 million years at 44100 Hz.
    EXPECT_NO_THROW(AudioClip::Create("long", 2e14f));
}

TEST(AudioClip, AuthoredFieldsOfTheWrongTypeOrRangeDoNotFit) {
    // A length whose sample count no 64-bit integer holds: 3e38 s at 44100 Hz, 3e14 s at 1 GHz.
    for (const char* fields : {R"({"length": 1, "frequency": 44.1})", R"({"length": 1, "frequency": 1e10})",
                               R"({"length": true})", R"({"samples": 1.5})", R"({"frequency": 8000})",
                               R"({"length": 3e38})", R"({"length": 3e14, "frequency": 1000000000})"}) {
        SCOPED_TRACE(fields);
        AudioClip clip;
        // Only the common base is asserted, so the test does not fix which exception type a bad
        // field raises.
        EXPECT_THROW(clip.ReadFields(nlohmann::ordered_json::parse(fields)), std::exception);
    }
}

TEST(AudioClip, AuthoredClipsLoadAndBadOnesAreReported) {
    AudioClip::RegisterAssetType();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFolder reads it.
    std::ofstream(dir / "a.json") << R"({"type":"AudioClip","name":"hit","fields":{"length":1.25}})";
    std::ofstream(dir / "b.json")
        << R"({"type":"AudioClip","name":"pop","fields":{"samples":22050,"frequency":22050}})";
    std::ofstream(dir / "c.json") << R"({"type":"AudioClip","name":"bad","fields":{"length":-2}})";
    LogCapture log;
    // The result counts the file that failed, c.json with its negative length, and not the two
    // that loaded.
    EXPECT_EQ(AssetDatabase::LoadFolder(dir), 1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "c.json"));
    auto hit = AssetDatabase::Find<AudioClip>("hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Length(), 1.25f);
    EXPECT_EQ(hit->Frequency(), AudioClip::DefaultFrequency);
    auto pop = AssetDatabase::Find<AudioClip>("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->Length(), 1.0f);
    AssetDatabase::Clear();
    std::filesystem::remove_all(dir);
}

}  // namespace
