/*
 * Checks that AudioClipGroupSO resolves its listed names through the shared asset database and
 * that GetRandomClip draws from the result.
 */
#include "velmora/Core/Audio/AudioClipGroupSO.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/data/DataAsset.h"

namespace velmora {
namespace {

class AudioClipGroupSOTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetDatabase::Clear(); }
    void TearDown() override { engine::AssetDatabase::Clear(); }
};

TEST_F(AudioClipGroupSOTest, GetRandomClipDrawsEveryListedClip) {
    // The clip infos must exist before ReadFields, which looks the names up.
    for (const char* name : {"a", "b", "c"}) engine::AssetDatabase::Create<AudioClipInfoSO>(name);
    AudioClipGroupSO group;
    group.ReadFields(nlohmann::ordered_json::parse(R"({"_clips": ["a", "b", "c"]})"));
    // The fixed seed repeats the same 200 draws in each run, far more than three clips need to all
    // turn up.
    engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(group.GetRandomClip()->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(AudioClipGroupSOTest, AnEmptyGroupHasNothingToDraw) {
    AudioClipGroupSO group;
    EXPECT_THROW(group.GetRandomClip(), engine::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace velmora
