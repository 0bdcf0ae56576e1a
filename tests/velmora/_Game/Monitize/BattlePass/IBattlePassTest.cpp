/*
 * Checks the behaviour expected of an IBattlePass against an in-memory season: levels from
 * currency, claims per track, shared events and the active period. Tests change the season through
 * the implementation and read the result through the interface reference to the same object. Each
 * test gets a new season, but steps within one test build on each other.
 */
#include "velmora/_Game/Monitize/BattlePass/IBattlePass.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "tests/velmora/_Game/Monitize/FakeFeatures.h"

namespace {

using engine::DateTime;
using velmora::ItemState;
using velmora::ServiceState;
using velmora::battlepass::IBattlePass;

static_assert(std::is_abstract_v<IBattlePass>);
static_assert(std::has_virtual_destructor_v<IBattlePass>,
              "passes are owned and released through the interface");

// A season of 10 currency per level, capped at 35, read and claimed through the interface only; the
// currency comes in through the implementation, since collecting it is not part of the interface.
class IBattlePassTest : public ::testing::Test {
protected:
    const DateTime start = DateTime(2026, 3, 1, 0, 0, 0);
    const DateTime end = DateTime(2026, 3, 31, 23, 59, 59);
    // Arguments are the dates, the currency cap, the highest level and the currency per level. The
    // members above must stay declared first, since they are read here. The cap stops the level at
    // 35 / 10 = 3, short of the maximum of 5.
    fakes::InMemoryBattlePass season{start, end, 35, 5, 10};
    IBattlePass& pass = season;
};

TEST_F(IBattlePassTest, TheLevelFollowsTheCurrencyAndEachChangeRaisesTheLevelUpEventOnce) {
    int levelUps = 0;
    const engine::Action<> count = [&levelUps] { ++levelUps; };
    pass.GetEventLevelUp().Add(count);
    struct Step {
        std::int32_t Added, Currency, Level, LevelUps;
    };
    // The amounts add up: 25 gives level 2 and one event even though two levels were gained, 29
    // stays at level 2, 39 is cut to 35 for level 3, and adding 0 raises nothing.
    for (const Step& s : {Step{25, 25, 2, 1}, Step{4, 29, 2, 1}, Step{10, 35, 3, 2}, Step{0, 35, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "add " << s.Added);
        season.AddCurrency(s.Added);
        EXPECT_EQ(pass.GetCurrentCurrency(), s.Currency);  // never above the cap
        EXPECT_EQ(pass.GetCurLevel(), s.Level);
        EXPECT_EQ(levelUps, s.LevelUps);
    }
    EXPECT_EQ(pass.GetCurrencyPerLevel(), 10);
    EXPECT_EQ(pass.GetMaxLevel(), 5);
}

TEST_F(IBattlePassTest, ALevelIsUnlockedOnceItsCurrencyIsCollectedAndClaimedPerTrack) {
    season.AddCurrency(20);
    struct Case {
        std::int32_t Level;
        ItemState Expected;
    };
    // With 20 currency, level 2 is just reached (2 * 10) and level 3 would need 30. Both tracks
    // read the same, even without the premium flag.
    for (const Case& c :
         {Case{0, ItemState::Unlocked}, Case{2, ItemState::Unlocked}, Case{3, ItemState::Locked}}) {
        EXPECT_EQ(pass.GetLevelState(c.Level, false), c.Expected) << c.Level;
        EXPECT_EQ(pass.GetLevelState(c.Level, true), c.Expected) << c.Level;
    }

    // A claim is recorded on its own track only, whatever the level's state or the premium flag.
    ASSERT_FALSE(pass.IsActiveVip());
    EXPECT_TRUE(pass.TryClaim(3, true));
    EXPECT_FALSE(pass.TryClaim(3, true));
    // Claimed takes precedence over Locked: level 3 still lacks its currency, yet only the
    // unclaimed track reports that.
    EXPECT_EQ(pass.GetLevelState(3, true), ItemState::Claimed);
    EXPECT_EQ(pass.GetLevelState(3, false), ItemState::Locked);
    EXPECT_TRUE(pass.TryClaim(3, false));
    EXPECT_EQ(pass.GetLevelState(3, false), ItemState::Claimed);
}

TEST_F(IBattlePassTest, EachEventGetterHandsOutOneEventForTheWholeSeason) {
    EXPECT_EQ(&pass.GetEventLevelUp(), &pass.GetEventLevelUp());
    EXPECT_EQ(&pass.GetEventCompleteBattlePass(), &pass.GetEventCompleteBattlePass());
    // Level and track do not select an event, so a handler added for level 1 is also on the event
    // returned for level 4 premium.
    EXPECT_EQ(&pass.GetEventClaimedItem(1, false), &pass.GetEventClaimedItem(4, true));
    EXPECT_NE(&pass.GetEventLevelUp(), &pass.GetEventCompleteBattlePass());
    EXPECT_NE(&pass.GetEventLevelUp(), &pass.GetEventClaimedItem(1, false));
    int claims = 0;
    pass.GetEventClaimedItem(1, false).Add([&claims] { ++claims; });
    EXPECT_TRUE(pass.TryClaim(1, false));
    EXPECT_EQ(claims, 0);  // a claim raises nothing by itself
}

TEST_F(IBattlePassTest, TheSeasonIsActiveBetweenItsDatesBothIncluded) {
    EXPECT_EQ(pass.GetStartTime(), start);
    EXPECT_EQ(pass.GetEndTime(), end);
    struct Case {
        DateTime Now;
        ServiceState Expected;
    };
    // One second either side of each boundary pins down that both ends are inclusive.
    for (const Case& c :
         {Case{start.AddSeconds(-1), ServiceState::Inactive}, Case{start, ServiceState::Active},
          Case{DateTime(2026, 3, 15, 12, 0, 0), ServiceState::Active}, Case{end, ServiceState::Active},
          Case{end.AddSeconds(1), ServiceState::Inactive}}) {
        // The season takes its current time from this field, so the result does not depend on the
        // real clock.
        season.Now = c.Now;
        EXPECT_EQ(pass.GetServiceState(), c.Expected) << c.Now;
    }
}

}  // namespace
