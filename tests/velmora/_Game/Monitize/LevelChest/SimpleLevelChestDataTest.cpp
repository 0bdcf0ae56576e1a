/*
 * Tests SimpleLevelChestData together with the LevelChestDataSO table that sets its prices. The
 * table has to be handed over with SetLevelChestDataSO before prices can be read, though currency
 * can be collected without it. AddCurrency fills the balance, LevelUp spends the current row's
 * price, and TryClaim marks a level's chest as taken. Further tests cover lookups outside the
 * table, the snapshot, refused tables, and saved records written and read under different
 * cultures.
 */
#include "velmora/_Game/Monitize/LevelChest/SimpleLevelChestData.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Errors.h"
#include "tests/support/ScopedCulture.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace {

using engine::DateTime;
using velmora::ServiceState;
using velmora::levelchest::LevelChestDataSO;
using velmora::levelchest::SimpleLevelChestData;

// An empty list gives a table with no rows, which the set-up tests use as a refused input. Rows
// carry no reward bundle, since these tests compare prices and row addresses only.
std::shared_ptr<LevelChestDataSO> Table(std::initializer_list<std::int32_t> prices) {
    auto table = std::make_shared<LevelChestDataSO>();
    table->SetName("Chests");
    for (std::int32_t price : prices) table->LevelChestInfos.push_back({price, nullptr});
    return table;
}

class SimpleLevelChestDataTest : public ::testing::Test {
protected:
    void SetUp() override { chest.SetLevelChestDataSO(table); }

    std::shared_ptr<LevelChestDataSO> table = Table({10, 20});
    SimpleLevelChestData chest{DateTime(2026, 1, 1), DateTime(2026, 2, 1)};
};

// The sums are 15 - 10 = 5, then 5 + 15 = 20, which pays the second price exactly and reaches the
// maximum level 2. The update event fires for the two AddCurrency calls and not for the spending.
TEST_F(SimpleLevelChestDataTest, LevelsAreBoughtWithCurrencyAndEachChestIsClaimedOnce) {
    int levelUps = 0, updates = 0;
    chest.GetEventLevelUp().Add([&] { ++levelUps; });
    chest.GetEventUpdateCurrency().Add([&] { ++updates; });
    EXPECT_TRUE(chest.CanClaim(0));
    EXPECT_FALSE(chest.CanClaim(1));
    EXPECT_FALSE(chest.CanClaim(-1));

    chest.AddCurrency(15);
    EXPECT_TRUE(chest.CanLevelUp());
    chest.LevelUp();
    EXPECT_EQ(chest.GetCurrentLevel(), 1);
    EXPECT_EQ(chest.GetCurrentCurrency(), 5);
    EXPECT_FALSE(chest.CanLevelUp());
    chest.LevelUp();  // short of 20: nothing
    EXPECT_EQ(chest.GetCurrentLevel(), 1);
    EXPECT_TRUE(chest.TryClaim(1));
    EXPECT_FALSE(chest.TryClaim(1));

    chest.AddCurrency(15);
    chest.LevelUp();
    EXPECT_TRUE(chest.IsMaxLevel());
    EXPECT_FALSE(chest.CanLevelUp());
    EXPECT_EQ(chest.GetTargetCurrency(), 20);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(updates, 2);
}

// LevelUp does not stop at the maximum level, although CanLevelUp answers false there. Starting
// from 75, the prices 10 and 20 leave 45 at level 2, and a third call takes another 20 and leaves
// 25 at level 3.
TEST_F(SimpleLevelChestDataTest, PastTheTableLevelUpKeepsChargingTheLastRowsPrice) {
    chest.AddCurrency(75);
    chest.LevelUp();
    chest.LevelUp();
    ASSERT_TRUE(chest.IsMaxLevel());
    chest.LevelUp();
    EXPECT_EQ(chest.GetCurrentLevel(), 3);
    EXPECT_EQ(chest.GetCurrentCurrency(), 25);
}

// Both lookups clamp their index, so every int finds a row. For level 1 the table gives row 0 and
// the chest row 1; for level 9 both give the last row.
TEST_F(SimpleLevelChestDataTest, LookupsHoldTheirIndexWithinTheTable) {
    struct Case {
        std::int32_t Level;
        std::size_t TableRow, ChestRow;
    };
    // The table's own lookup counts from 1, the chest's from 0.
    const Case cases[] = {{std::numeric_limits<std::int32_t>::min(), 0, 0},
                          {-1, 0, 0},
                          {0, 0, 0},
                          {1, 0, 1},
                          {2, 1, 1},
                          {9, 1, 1}};
    for (const Case& c : cases) {
        // Comparing addresses shows that the result points at the table's own row and not at a
        // copy of it.
        EXPECT_EQ(table->GetLevelChestRewardByLevel(c.Level).get(), &table->LevelChestInfos[c.TableRow])
            << c.Level;
        EXPECT_EQ(chest.GetRewardByLevel(c.Level).get(), &table->LevelChestInfos[c.ChestRow]) << c.Level;
    }
}

// The second bake comes at level 2 with 12 + 20 - 10 - 20 = 2 currency. Being at the maximum
// level, it changes nothing, so the snapshot still shows level 0 and 12.
TEST_F(SimpleLevelChestDataTest, TheSnapshotFollowsUntilTheMaximumLevelAndThenKeepsItsLastValues) {
    chest.AddCurrency(12);
    chest.BakeSnapShotData();
    auto snapshot = chest.GetLevelChestSnapShotData();
    EXPECT_EQ(snapshot->Level, 0);
    EXPECT_EQ(snapshot->CurrentCurrency, 12);
    EXPECT_EQ(snapshot->TargetCurrency, 10);
    chest.AddCurrency(20);
    chest.LevelUp();
    chest.LevelUp();
    chest.BakeSnapShotData();
    // Both reads return the same object, so a holder of the snapshot sees later bakes without
    // fetching it again.
    EXPECT_EQ(snapshot, chest.GetLevelChestSnapShotData());
    EXPECT_EQ(snapshot->Level, 0);
    EXPECT_EQ(snapshot->CurrentCurrency, 12);
}

// A refused table must not disturb the chest: after the second empty one the earlier table is
// still set and its price of 7 still applies.
TEST(SimpleLevelChestSetUpTest, AnEmptyOrMissingTableIsRefusedAndTheOldOneKept) {
    SimpleLevelChestData chest(DateTime(2026, 1, 1), DateTime(2026, 2, 1));
    EXPECT_THROW(chest.GetTargetCurrency(), engine::InvalidOperationError);
    EXPECT_THROW(chest.SetLevelChestDataSO(Table({})), engine::ArgumentError);
    EXPECT_THROW(chest.SetLevelChestDataSO(nullptr), engine::ArgumentError);
    auto table = Table({7});
    chest.SetLevelChestDataSO(table);
    EXPECT_THROW(chest.SetLevelChestDataSO(Table({})), engine::ArgumentError);
    EXPECT_EQ(chest.GetLevelChestDataSO(), table);
    EXPECT_EQ(chest.GetTargetCurrency(), 7);
}

// No table is set here, so collecting must work without one. The second addition would overflow an
// int and must stay at the maximum.
TEST(SimpleLevelChestSetUpTest, CurrencyBeyondTheIntRangeSaturates) {
    SimpleLevelChestData chest(DateTime(2026, 1, 1), DateTime(2026, 2, 1));
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    chest.AddCurrency(max);
    chest.AddCurrency(max);
    EXPECT_EQ(chest.GetCurrentCurrency(), max);
}

TEST(SimpleLevelChestSetUpTest, TheJsonFormKeepsItsFieldsAndItsWindowReadsUnderAnotherCulture) {
    std::string text;
    {
        // The German culture covers only the writing of the record; it ends with this block, and
        // reading happens under the English one.
        testsupport::ScopedCulture german("de-DE");
        SimpleLevelChestData chest(DateTime(2026, 4, 3, 2, 1, 0), DateTime(2026, 5, 3, 2, 1, 0));
        chest.SetServiceState(ServiceState::Active);
        chest.SetLevelChestDataSO(Table({10}));
        chest.AddCurrency(4);
        chest.TryClaim(0);
        text = velmora::DataExtensions::SerializeObject(chest);
    }
    // The window is stored in a fixed ISO-like form, not in the culture's own date text, which is
    // what lets another culture read it. The price table is left out of the record.
    EXPECT_EQ(text, R"({"_serviceState":1,"_curLevel":0,"_rawStartTime":"2026-04-03T02:01:00",)"
                    R"("_rawEndTime":"2026-05-03T02:01:00","_levelClaimeds":[0],"_curCurrency":4})");
    testsupport::ScopedCulture english("en-US");
    SimpleLevelChestData back = velmora::DataExtensions::DeserializeObject<SimpleLevelChestData>(text);
    EXPECT_EQ(back.GetServiceState(), ServiceState::Active);
    EXPECT_EQ(back.GetCurrentCurrency(), 4);
    EXPECT_FALSE(back.CanClaim(0));
    EXPECT_EQ(back.GetStartTime(), DateTime(2026, 4, 3, 2, 1, 0));
    EXPECT_EQ(back.GetEndTime(), DateTime(2026, 5, 3, 2, 1, 0));
}

// Records may also hold dates in the text of the active culture, so the reader must accept that
// form beside the fixed one. The culture stays the same for writing and reading, because such text
// is only sure to read back under its own culture.
TEST(SimpleLevelChestSetUpTest, ARecordInTheCulturesOwnDateTextStillLoads) {
    testsupport::ScopedCulture german("de-DE");
    const std::string old = DateTime(2026, 4, 3, 2, 1, 0).ToString();
    // Only the two dates are given; loading must cope with the other fields being absent.
    SimpleLevelChestData back = velmora::DataExtensions::DeserializeObject<SimpleLevelChestData>(
        R"({"_rawStartTime":")" + old + R"(","_rawEndTime":")" + old + R"("})");
    EXPECT_EQ(back.GetStartTime(), DateTime(2026, 4, 3, 2, 1, 0));
}

}  // namespace
