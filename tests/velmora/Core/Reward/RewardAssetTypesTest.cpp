/*
 * Writes small JSON files to a folder, loads them through AssetDatabase and checks the reward
 * bundles and lists that come out. The types have to be registered before LoadFolder runs, which
 * SetUp takes care of. Names inside the files become pointers to the loaded assets, which the
 * tests then find by type and name. One test loads files that fit; the other loads files with bad
 * fields and checks the failure count, the logged places and the untouched defaults.
 */
#include "velmora/Core/Reward/RewardAssetTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "tests/support/AssetFolder.h"
#include "tests/velmora/Core/Reward/TestRewardKinds.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/Core/Reward/SimpleListRewardDataSo.h"

namespace {

class RewardAssetTypesTest : public testing::Test {
protected:
    void SetUp() override {
        velmora::RegisterRewardAssetTypes();
        // Registering a second time must do no harm, since both tests load their files after it.
        velmora::RegisterRewardAssetTypes();
        engine::AssetDatabase::RegisterType<rewardtest::RecordingRewardSO>("TestRewardKind");
    }
    const testsupport::AssetFolder _assets{"velmora-rewards"};
};

TEST_F(RewardAssetTypesTest, BundlesAndListsAreAuthoredAsDataFilesNamingTheirKinds) {
    // The list comes first in file order: references resolve whatever the order.
    _assets.Write("a_list.json", "SimpleListRewardDataSo", "LevelRewards",
                  R"({"Guid":"g-1","IntId":7,"Rewards":["Level1","Level2"]})");
    _assets.Write("b_coin.json", "TestRewardKind", "Coin", R"({"Guid":"coin"})");
    // The entries cover a fixed count, a rolled one with its range and weight, and one naming no
    // reward, which is kept with a null CountRewardSO.
    _assets.Write("c_level1.json", "RewardGroupCountSO", "Level1",
                  R"({"RewardCountGroups":[{"CountRewardSO":"Coin","RewardCount":10},
               {"CountRewardSO":"Coin","RandomHave":true,"Weight":2.5,"RandomRange":true,
                "StartCount":3,"EndCount":8,"reward_source":"authored","Count":4},
               {"RewardCount":1}],
              "MinRandomItemType":1,"MaxRandomItemType":2})");
    _assets.Write("d_level2.json", "RewardGroupCountSO", "Level2", R"({})");
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 0);

    auto coin = engine::AssetDatabase::Find<CountRewardSO>("Coin");
    auto level1 = engine::AssetDatabase::Find<RewardGroupCountSO>("Level1");
    auto level2 = engine::AssetDatabase::Find<RewardGroupCountSO>("Level2");
    auto list = engine::AssetDatabase::Find<velmora::SimpleListRewardDataSo>("LevelRewards");
    ASSERT_TRUE(coin && level1 && level2 && list);

    ASSERT_EQ(level1->RewardCountGroups.size(), 3u);
    const auto& fixed = level1->RewardCountGroups[0];
    EXPECT_EQ(fixed.CountRewardSO, coin);
    EXPECT_EQ(fixed.RewardCount, 10);
    EXPECT_FALSE(fixed.RandomHave);
    // The file gives this entry no Weight, so the default of 1 shows through.
    EXPECT_EQ(fixed.Weight, 1);
    EXPECT_TRUE(fixed._diffRandomRange());
    const auto& rolled = level1->RewardCountGroups[1];
    EXPECT_TRUE(rolled.RandomHave);
    EXPECT_EQ(rolled.Weight, 2.5f);
    EXPECT_TRUE(rolled.RandomRange);
    EXPECT_EQ(rolled.StartCount, 3);
    EXPECT_EQ(rolled.EndCount, 8);
    EXPECT_EQ(rolled.reward_source, "authored");
    EXPECT_EQ(rolled.Count, 4);
    EXPECT_EQ(level1->RewardCountGroups[2].CountRewardSO, nullptr);
    EXPECT_EQ(level1->MinRandomItemType, 1);
    EXPECT_EQ(level1->MaxRandomItemType, 2);
    EXPECT_EQ(level1->Source(), "Level1");
    EXPECT_TRUE(level2->RewardCountGroups.empty());

    EXPECT_EQ(list->Guid(), "g-1");
    EXPECT_EQ(list->IntId(), 7);
    EXPECT_EQ(list->GetRewards(), (std::vector{level1, level2}));
    // The list holds two bundles, so level 9 lies past its end and gets the last one, Level2.
    EXPECT_EQ(list->GetRewardByLevel(9), level2);
}

TEST_F(RewardAssetTypesTest, FieldsThatDoNotFitAreReportedWithTheirPlaceAndLeaveTheAssetUnread) {
    // This file is valid, so four of the five files fail to load.
    _assets.Write("coin.json", "TestRewardKind", "Coin", R"({})");
    // No asset is called Gem. The entry is the second, and places count from zero, hence
    // RewardCountGroups[1] in the log.
    _assets.Write("bad_kind.json", "RewardGroupCountSO", "BadKind",
                  R"({"RewardCountGroups":[{},{"CountRewardSO":"Gem"}]})");
    // MinRandomItemType is well formed here, yet it must still read 0 afterwards: one bad field
    // keeps the good ones from being applied too.
    _assets.Write(
        "bad_weight.json", "RewardGroupCountSO", "BadWeight",
        R"({"RewardCountGroups":[{"CountRewardSO":"Coin","Weight":"heavy"}],"MinRandomItemType":3})");
    // A fraction such as 1.5 is refused for this whole-number field, not rounded or cut.
    _assets.Write("bad_count.json", "RewardGroupCountSO", "BadCount", R"({"MaxRandomItemType":1.5})");
    _assets.Write("bad_list.json", "SimpleListRewardDataSo", "BadList", R"({"Rewards":["BadKind","Nope"]})");
    // The capture has to exist before the load so that it catches the messages logged meanwhile.
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::LoadFolder(_assets.Path()), 4);
    EXPECT_TRUE(log.Contains("RewardCountGroups[1].CountRewardSO"));
    EXPECT_TRUE(log.Contains("'Gem'"));
    EXPECT_TRUE(log.Contains("RewardCountGroups[0].Weight"));
    EXPECT_TRUE(log.Contains("MaxRandomItemType"));
    EXPECT_TRUE(log.Contains("Rewards[1]"));

    // An asset whose fields were refused can still be found by name; it just holds its defaults.
    // Even the valid first entry of BadKind is not kept.
    EXPECT_TRUE(engine::AssetDatabase::Find<RewardGroupCountSO>("BadKind")->RewardCountGroups.empty());
    auto badWeight = engine::AssetDatabase::Find<RewardGroupCountSO>("BadWeight");
    EXPECT_TRUE(badWeight->RewardCountGroups.empty());
    EXPECT_EQ(badWeight->MinRandomItemType, 0);
    EXPECT_TRUE(engine::AssetDatabase::Find<velmora::SimpleListRewardDataSo>("BadList")->Rewards.empty());
}

}  // namespace
