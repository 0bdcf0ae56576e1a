/*
 * Loads level tables from data files and checks that the registered types turn them into usable
 * assets. Each test writes its files into an asset folder and loads the folder through
 * AssetDatabase, which returns 0 when everything fits. The first test then passes the loaded
 * tables to a level chest and an item collector, which joins authoring to the classes that use it.
 * The second feeds in rows that do not fit and reads the captured log for the file and the place
 * of each problem.
 */
#include "velmora/_Game/Monitize/MonitizeTypes.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Authoring.h"
#include "tests/support/AssetFolder.h"
#include "velmora/Core/Reward/RewardAssetTypes.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollector.h"
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollectorDataSO.h"
#include "velmora/_Game/Monitize/LevelChest/LevelChestDataSO.h"
#include "velmora/_Game/Monitize/LevelChest/SimpleLevelChestData.h"

namespace {

using velmora::itemcollector::SimpleItemCollectorDataSO;
using velmora::levelchest::LevelChestDataSO;

class MonitizeTypesTest : public testing::Test {
protected:
    void SetUp() override {
        // Reward types are registered as well because the level tables refer to RewardGroupCountSO
        // assets.
        velmora::RegisterRewardAssetTypes();
        velmora::RegisterMonitizeTypes();
        // The second call is deliberate: registering again must be harmless, and SetUp repeats it
        // for each test anyway.
        velmora::RegisterMonitizeTypes();
    }
    const testsupport::AssetFolder _assets{"velmora-monitize"};
};

TEST_F(MonitizeTypesTest, LevelTablesAreAuthoredAsDataFilesNamingTheirBundles) {
    // Rows name their bundle by asset name, "Small", and not by the file small.json. The second
    // row names none, which is allowed and gives a null bundle.
    _assets.Write(
        "chests.json", "LevelChestDataSO", "Chests",
        R"({"Guid":"c-1","LevelChestInfos":[{"CurrencyRequiredCount":10,"RewardGroupCountSo":"Small"},
                  {"CurrencyRequiredCount":20}]})");
    _assets.Write("collector.json", "SimpleItemCollectorDataSO", "Summer",
                  R"({"ItemCollectorLevelDatas":[{"ItemRequireCount":5,"RewardGroupCountSo":"Small"}]})");
    _assets.Write("small.json", "RewardGroupCountSO", "Small", R"({})");
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 0);

    auto small = engine::AssetDatabase::Find<RewardGroupCountSO>("Small");
    auto chests = engine::AssetDatabase::Find<LevelChestDataSO>("Chests");
    auto summer = engine::AssetDatabase::Find<SimpleItemCollectorDataSO>("Summer");
    ASSERT_TRUE(small && chests && summer);
    EXPECT_EQ(chests->Guid(), "c-1");
    ASSERT_EQ(chests->LevelChestInfos.size(), 2u);
    // Equality of the pointers shows that the row refers to the loaded asset itself, so the chest
    // table and the collector table share one bundle.
    EXPECT_EQ(chests->LevelChestInfos[0].RewardGroupCountSo, small);
    EXPECT_EQ(chests->LevelChestInfos[1].CurrencyRequiredCount, 20);
    EXPECT_EQ(chests->LevelChestInfos[1].RewardGroupCountSo, nullptr);

    velmora::levelchest::SimpleLevelChestData chest(engine::DateTime(2026, 1, 1),
                                                    engine::DateTime(2026, 2, 1));
    chest.SetLevelChestDataSO(chests);
    // The same first row is level 0 for the chest but level 1 for the collector below.
    EXPECT_EQ(chest.GetRewardByLevel(0)->RewardGroupCountSo, small);

    velmora::itemcollector::SimpleItemCollector collector(engine::DateTime(2026, 1, 1),
                                                          engine::DateTime(2026, 2, 1));
    collector.Setup("Summer", summer->ItemCollectorLevelDatas);
    EXPECT_EQ(collector.GetTargetItemCollected(), 5);
    EXPECT_EQ(collector.GetRewardByLevel(1), small);

    EXPECT_NE(engine::ComponentRegistry::Find("SimpleLevelChestController"), nullptr);
}

// Each of the four files has one problem: an unknown bundle name, text where a number belongs, an
// object in place of the array, and a number in place of a row.
TEST_F(MonitizeTypesTest, RowsThatDoNotFitAreReportedWithTheirFileAndPlace) {
    // The empty first row is valid, so the problem must be reported at index 1.
    _assets.Write("bad_bundle.json", "LevelChestDataSO", "BadBundle",
                  R"({"LevelChestInfos":[{},{"RewardGroupCountSo":"Nope"}]})");
    _assets.Write("bad_price.json", "LevelChestDataSO", "BadPrice",
                  R"({"LevelChestInfos":[{"CurrencyRequiredCount":"ten"}]})");
    _assets.Write("bad_rows.json", "SimpleItemCollectorDataSO", "BadRows",
                  R"({"ItemCollectorLevelDatas":{}})");
    _assets.Write("bad_row.json", "SimpleItemCollectorDataSO", "BadRow",
                  R"({"ItemCollectorLevelDatas":[7]})");
    // Starts before the load so that its error lines are captured.
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 4);
    EXPECT_TRUE(log.Contains("bad_bundle.json"));
    EXPECT_TRUE(log.Contains("LevelChestInfos[1].RewardGroupCountSo"));
    EXPECT_TRUE(log.Contains("'Nope'"));
    EXPECT_TRUE(log.Contains("LevelChestInfos[0].CurrencyRequiredCount"));
    EXPECT_TRUE(log.Contains("ItemCollectorLevelDatas: expected an array"));
    EXPECT_TRUE(log.Contains("ItemCollectorLevelDatas[0]"));
    // The asset itself is still found after the failure, but it has no rows: even the valid first
    // one is not kept when a later one fails.
    EXPECT_TRUE(engine::AssetDatabase::Find<LevelChestDataSO>("BadBundle")->LevelChestInfos.empty());
}

}  // namespace
