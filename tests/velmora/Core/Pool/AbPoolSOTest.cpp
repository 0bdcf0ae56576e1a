/*
 * Tests the pool settings asset: the count it reads from JSON, the values it refuses, and the pool
 * name it takes from the asset.
 */
#include "velmora/Core/Pool/AbPoolSO.h"

#include <gtest/gtest.h>

#include "engine/data/Json.h"

namespace velmora {
namespace {

class Shard : public engine::Behaviour {};

TEST(AbPoolSOTest, ThePoolTakesTheAuthoredCountAndIsNamedAfterTheAsset) {
    AbPoolSO<Shard> asset;
    asset.SetName("shards");
    asset.ReadFields(nlohmann::ordered_json::parse(R"({"InitCount": 6})"));
    EXPECT_EQ(asset.AbPool.InitCount, 6u);
    EXPECT_EQ(asset.AbPool.Name, "defaultname");
    // Reading the fields leaves the pool's default name in place; OnValidate is the step that
    // copies the asset's name.
    asset.OnValidate();
    EXPECT_EQ(asset.AbPool.Name, "shards");
}

TEST(AbPoolSOTest, ACountThatIsNotAnUnsignedIntegerIsRefused) {
    AbPoolSO<Shard> asset;
    // A valid count is loaded first, so that each refused value can be shown to leave the 2
    // unchanged.
    asset.ReadFields(nlohmann::ordered_json::parse(R"({"InitCount": 2})"));
    for (const char* bad : {R"({"InitCount": -1})", R"({"InitCount": 1.5})", R"({"InitCount": "3"})"}) {
        EXPECT_THROW(asset.ReadFields(nlohmann::ordered_json::parse(bad)), engine::JsonError) << bad;
        EXPECT_EQ(asset.AbPool.InitCount, 2u) << bad;
    }
}

}  // namespace
}  // namespace velmora
