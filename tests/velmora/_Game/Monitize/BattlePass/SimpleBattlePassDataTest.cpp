/*
 * Checks a battle pass whose level, lock states and service state are worked out from collected
 * currency and the trusted clock. Currency enters through AddCurrency, is capped, and is divided
 * by the price per level; claims are kept apart from that and do not look at it. The fixture
 * supplies the clock, so the season test can walk across both ends of the window in quarter-second
 * steps.
 */
#include "velmora/_Game/Monitize/BattlePass/SimpleBattlePassData.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/velmora/_Game/Monitize/FeatureClock.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using featuretest::Local;
using velmora::ItemState;
using velmora::ServiceState;
using velmora::battlepass::SimpleBattlePassData;

class SimpleBattlePassDataTest : public featuretest::FeatureClockTest {};

TEST_F(SimpleBattlePassDataTest, TheLevelFollowsTheCappedCurrencyAndRaisesAnEventOnlyWhenItChanges) {
    // The last three numbers are the currency cap, the top level and the currency per level.
    SimpleBattlePassData pass(Local(2026, 1, 1), Local(2026, 2, 1), 35, 3, 10);
    int levelUps = 0;
    pass.GetEventLevelUp().Add([&] { ++levelUps; });
    struct Step {
        std::int32_t Add;
        std::int32_t Currency, Level, LevelUps;
    };
    // 25 / 10 gives level 2, 29 stays there without an event, and 39 is capped to 35, giving level
    // 3.
    const Step steps[] = {{25, 25, 2, 1}, {4, 29, 2, 1}, {10, 35, 3, 2}, {0, 35, 3, 2}};
    for (const Step& s : steps) {
        pass.AddCurrency(s.Add);
        EXPECT_EQ(pass.GetCurrentCurrency(), s.Currency) << "add " << s.Add;
        EXPECT_EQ(pass.GetCurLevel(), s.Level) << "add " << s.Add;
        EXPECT_EQ(levelUps, s.LevelUps) << "add " << s.Add;
    }
}

TEST_F(SimpleBattlePassDataTest, ClaimsArePerTrackAndIgnoreTheLevelsState) {
    SimpleBattlePassData pass(Local(2026, 1, 1), Local(2026, 2, 1), 100, 10, 10);
    EXPECT_EQ(pass.GetLevelState(0, false), ItemState::Unlocked);
    EXPECT_EQ(pass.GetLevelState(3, true), ItemState::Locked);
    EXPECT_FALSE(pass.IsActiveVip());
    // Level 3 costs 30 and nothing is collected yet, but the claim still succeeds, once per track.
    EXPECT_TRUE(pass.TryClaim(3, true));
    EXPECT_FALSE(pass.TryClaim(3, true));
    EXPECT_EQ(pass.GetLevelState(3, true), ItemState::Claimed);
    EXPECT_EQ(pass.GetLevelState(3, false), ItemState::Locked);
    pass.AddCurrency(30);
    EXPECT_EQ(pass.GetLevelState(3, false), ItemState::Unlocked);
    EXPECT_EQ(&pass.GetEventClaimedItem(1, true), &pass.GetEventClaimedItem(2, false));
}

TEST_F(SimpleBattlePassDataTest, SumsBeyondTheIntRangeSaturateAndLevelPricesNeverWrap) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    SimpleBattlePassData pass(Local(2026, 1, 1), Local(2026, 2, 1), max, 10, 1000);
    pass.AddCurrency(max);
    pass.AddCurrency(max);
    EXPECT_EQ(pass.GetCurrentCurrency(), max);
    // The level divides the saturated sum: 2147483647 / 1000 is 2147483.
    EXPECT_EQ(pass.GetCurLevel(), max / 1000);
    // level * 1000 leaves the int range: it is still above the collected currency, never wrapped below.
    EXPECT_EQ(pass.GetLevelState(max / 2, false), ItemState::Locked);
    EXPECT_EQ(pass.GetLevelState(max / 1000, false), ItemState::Unlocked);
}

TEST_F(SimpleBattlePassDataTest, IsActiveFromItsStartToItsEndOnTheTrustedClock) {
    const DateTime start = Local(2026, 3, 1, 9);
    SimpleBattlePassData pass(start, start + TimeSpan::FromSeconds(2), 100, 10, 10);
    InitClock(start - TimeSpan::FromSeconds(1));
    EXPECT_EQ(pass.GetServiceState(), ServiceState::Inactive);
    // One second reaches the start exactly, two more reach the end exactly, and the last quarter
    // second passes it.
    world.Simulate(1.0, 0.25);
    EXPECT_EQ(pass.GetServiceState(), ServiceState::Active);
    world.Simulate(2.0, 0.25);
    EXPECT_EQ(pass.GetServiceState(), ServiceState::Active);
    world.Step(0.25);
    EXPECT_EQ(pass.GetServiceState(), ServiceState::Inactive);
}

}  // namespace
