/*
 * Checks the contract of ILevelChest through an in-memory implementation that is reached by an
 * interface reference. Currency collected with AddCurrency is spent by LevelUp at the price of the
 * current level, while claims depend on the level reached and not on the currency. Subscribers
 * count the level-up, currency and claim events, which shows which calls raise them and which do
 * not.
 */
#include "velmora/_Game/Monitize/LevelChest/ILevelChest.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "tests/velmora/_Game/Monitize/FakeFeatures.h"

namespace {

using engine::DateTime;
using velmora::ServiceState;
using velmora::levelchest::ILevelChest;

// Both checks run at compile time. Deleting an implementation through a base pointer is undefined
// behaviour in C++ unless the base has a virtual destructor.
static_assert(std::is_abstract_v<ILevelChest>);
static_assert(std::has_virtual_destructor_v<ILevelChest>,
              "chests are owned and released through the interface");

// Two chest levels costing 10 and 20, driven through the interface only.
class ILevelChestTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the dates must come before impl,
    // which is built from them, and impl before the reference bound to it.
    const DateTime start = DateTime(2026, 5, 1, 0, 0, 0);
    const DateTime end = DateTime(2026, 5, 8, 0, 0, 0);
    fakes::InMemoryLevelChest impl{start, end, {10, 20}};
    ILevelChest& chest = impl;
};

// With prices 10 and 20: 15 less 10 leaves 5 at level 1, 14 more make 19, one short, and 1 more
// reaches 20, which leaves 0 at level 2.
TEST_F(ILevelChestTest, CurrencyIsSpentLevelByLevelUntilTheLastAndTheTargetStaysTheLastPrice) {
    int levelUps = 0, updates = 0;
    chest.GetEventLevelUp().Add([&levelUps] { ++levelUps; });
    chest.GetEventUpdateCurrency().Add([&updates] { ++updates; });
    EXPECT_EQ(chest.GetCurrentLevel(), 0);
    EXPECT_EQ(chest.GetTargetCurrency(), 10);
    EXPECT_FALSE(chest.CanLevelUp());

    chest.AddCurrency(15);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(levelUps, 0);  // collecting never levels up by itself
    EXPECT_TRUE(chest.CanLevelUp());
    chest.LevelUp();
    EXPECT_EQ(chest.GetCurrentLevel(), 1);
    EXPECT_EQ(chest.GetCurrentCurrency(), 5);
    EXPECT_EQ(chest.GetTargetCurrency(), 20);
    EXPECT_EQ(levelUps, 1);

    chest.AddCurrency(14);
    EXPECT_FALSE(chest.CanLevelUp());
    chest.LevelUp();  // short of the price: nothing
    EXPECT_EQ(chest.GetCurrentLevel(), 1);
    EXPECT_EQ(chest.GetCurrentCurrency(), 19);
    EXPECT_EQ(levelUps, 1);

    chest.AddCurrency(1);
    EXPECT_TRUE(chest.CanLevelUp());
    chest.LevelUp();
    EXPECT_EQ(chest.GetCurrentLevel(), 2);
    EXPECT_EQ(chest.GetCurrentCurrency(), 0);
    EXPECT_TRUE(chest.IsMaxLevel());
    // No price follows the last one, so the target stays at 20 instead of failing or dropping to
    // zero.
    EXPECT_EQ(chest.GetTargetCurrency(), 20);
    chest.AddCurrency(50);
    EXPECT_FALSE(chest.CanLevelUp());  // past the last level, whatever is collected
    // One update for each of the four AddCurrency calls; spending in LevelUp raises the level-up
    // event but no currency update.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(levelUps, 2);
}

// Levels count from 0 here and the chest starts on level 0, so that chest can be claimed before
// any currency is collected. Level 1 opens only once LevelUp has moved the chest there.
TEST_F(ILevelChestTest, ALevelsChestIsClaimedOnceFromTheMomentThatLevelIsBeingFilled) {
    int claimedEvents = 0;
    chest.GetEventClaimedItem().Add([&claimedEvents](std::int32_t) { ++claimedEvents; });
    struct Case {
        std::int32_t Level;
        bool Expected;
    };
    // Covers one level on each side of the current one: -1 is not a level and 1 has not been
    // reached.
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, false}})
        EXPECT_EQ(chest.CanClaim(c.Level), c.Expected) << c.Level;
    EXPECT_FALSE(chest.TryClaim(1));
    EXPECT_TRUE(chest.TryClaim(0));
    EXPECT_FALSE(chest.CanClaim(0));
    EXPECT_FALSE(chest.TryClaim(0));

    chest.AddCurrency(10);
    chest.LevelUp();
    EXPECT_TRUE(chest.CanClaim(1));
    EXPECT_TRUE(chest.TryClaim(1));
    EXPECT_EQ(claimedEvents, 0);  // a claim raises nothing by itself
}

TEST_F(ILevelChestTest, TheServiceStateIsTheHostsAndTheDatesAreTheWindow) {
    EXPECT_EQ(chest.GetServiceState(), ServiceState::Inactive);
    // The order includes a step from Expired back to Inactive, since the state is stored as given
    // and no transition is refused.
    for (ServiceState state : {ServiceState::Active, ServiceState::Expired, ServiceState::Inactive}) {
        chest.SetServiceState(state);
        EXPECT_EQ(chest.GetServiceState(), state);
    }
    EXPECT_EQ(chest.GetStartTime(), start);
    EXPECT_EQ(chest.GetEndTime(), end);
}

// Compares addresses, because a getter that handed out a new event on each call would lose the
// handlers added through an earlier one.
TEST_F(ILevelChestTest, EachEventGetterHandsOutOneEventForTheWholeWindow) {
    EXPECT_EQ(&chest.GetEventClaimedItem(), &chest.GetEventClaimedItem());
    EXPECT_EQ(&chest.GetEventLevelUp(), &chest.GetEventLevelUp());
    EXPECT_EQ(&chest.GetEventUpdateCurrency(), &chest.GetEventUpdateCurrency());
    EXPECT_NE(&chest.GetEventLevelUp(), &chest.GetEventUpdateCurrency());
}

}  // namespace
