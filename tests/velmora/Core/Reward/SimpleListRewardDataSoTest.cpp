/*
 * Checks that a one-based level picks the bundle at Level - 1, held to the ends of the list, and
 * that an empty list yields null.
 */
#include "velmora/Core/Reward/SimpleListRewardDataSo.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

TEST(SimpleListRewardDataSoTest, GetRewardByLevelHoldsTheIndexWithinTheList) {
    velmora::SimpleListRewardDataSo list;
    for (int i = 0; i < 3; ++i) list.Rewards.push_back(std::make_shared<RewardGroupCountSO>());
    struct Case {
        std::int32_t Level;
        std::size_t Index;
    };
    // Level 7 would be index 6 and is held at 2. For the smallest int32, Level - 1 would overflow,
    // so that case needs the limit applied without the plain subtraction.
    const Case cases[] = {{1, 0},
                          {2, 1},
                          {3, 2},
                          {7, 2},
                          {0, 0},
                          {-5, 0},
                          {std::numeric_limits<std::int32_t>::min(), 0},
                          {std::numeric_limits<std::int32_t>::max(), 2}};
    for (const Case& c : cases) EXPECT_EQ(list.GetRewardByLevel(c.Level), list.Rewards[c.Index]) << c.Level;
    EXPECT_EQ(list.GetRewards(), list.Rewards);
}

TEST(SimpleListRewardDataSoTest, AnEmptyListHasNoBundleForAnyLevel) {
    velmora::SimpleListRewardDataSo list;
    velmora::IListRewardData& data = list;
    EXPECT_EQ(data.GetRewardByLevel(1), nullptr);
    EXPECT_TRUE(data.GetRewards().empty());
}

}  // namespace
