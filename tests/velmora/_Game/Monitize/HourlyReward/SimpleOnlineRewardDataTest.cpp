/*
 * Checks a free reward that can be taken once, and a window whose dates survive a change of
 * culture between construction and reading.
 */
#include "velmora/_Game/Monitize/HourlyReward/SimpleOnlineRewardData.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/DateTime.h"
#include "tests/support/ScopedCulture.h"

namespace {

using engine::DateTime;
using velmora::ItemState;
using velmora::onlinereward::SimpleOnlineRewardData;

TEST(SimpleOnlineRewardDataTest, IsReceivedOnceWhateverTheTime) {
    SimpleOnlineRewardData reward(DateTime(2020, 1, 1), DateTime(2020, 1, 2));  // a window long past
    EXPECT_EQ(reward.GetItemState(), ItemState::Unlocked);
    // The first receipt flips the state to Claimed, although the window ended long ago.
    EXPECT_TRUE(reward.TryReceiveFree());
    EXPECT_EQ(reward.GetItemState(), ItemState::Claimed);
    EXPECT_FALSE(reward.TryReceiveFree());
}

TEST(SimpleOnlineRewardDataTest, TheWindowReadsBackWithoutItsFractionUnderAnotherCulture) {
    std::optional<SimpleOnlineRewardData> reward;
    {
        testsupport::ScopedCulture german("de-DE");
        // The 999 milliseconds are cut and not rounded, so the start reads back as second 42, not
        // 43.
        reward.emplace(DateTime(2026, 7, 9, 23, 15, 42, 999), DateTime(2026, 7, 10, 1, 2, 3));
    }
    testsupport::ScopedCulture english("en-US");
    EXPECT_EQ(reward->GetFreeStartDateTime(), DateTime(2026, 7, 9, 23, 15, 42));
    EXPECT_EQ(reward->GetFreeEndDateTime(), DateTime(2026, 7, 10, 1, 2, 3));
}

}  // namespace
