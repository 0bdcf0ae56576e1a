/*
 * Tests a piggy bank built with a window, a cap and an unlock threshold. AddCurrency fills it up
 * to the cap and sets its state, and TryBreak succeeds only while it is unlocked.
 */
#include "velmora/_Game/Monitize/PiggyBank/SimplePiggyBankData.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tests/support/ScopedCulture.h"

namespace {

using engine::DateTime;
using velmora::ItemState;
using velmora::piggybank::SimplePiggyBankData;

// With cap 100 and threshold 60, 70 unlocks the bank and 50 more would make 120, which is cut to
// 100.
TEST(SimplePiggyBankDataTest, UnlocksAtTheThresholdBreaksOnceAndUnlocksAgainWhileFull) {
    SimplePiggyBankData bank(DateTime(2026, 1, 1), DateTime(2026, 2, 1), 100, 60);
    EXPECT_EQ(bank.GetItemState(), ItemState::Locked);
    EXPECT_FALSE(bank.TryBreak());
    bank.AddCurrency(70);
    EXPECT_EQ(bank.GetItemState(), ItemState::Unlocked);
    EXPECT_EQ(bank.GetCurCurrency(), 70);
    bank.AddCurrency(50);
    EXPECT_EQ(bank.GetCurCurrency(), 100);
    EXPECT_TRUE(bank.TryBreak());
    EXPECT_FALSE(bank.TryBreak());
    EXPECT_EQ(bank.GetItemState(), ItemState::Claimed);
    EXPECT_EQ(bank.GetCurCurrency(), 100);  // paying out is the host's business
    // Breaking leaves the balance at 100, so even adding 0 makes the state be worked out again,
    // and 100 still reaches the threshold of 60.
    bank.AddCurrency(0);
    EXPECT_EQ(bank.GetItemState(), ItemState::Unlocked);
}

// The cap is itself the largest int, so the sum has to be limited before it overflows; cutting it
// afterwards would be too late.
TEST(SimplePiggyBankDataTest, ASumBeyondTheIntRangeStopsAtTheCap) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    SimplePiggyBankData bank(DateTime(2026, 1, 1), DateTime(2026, 2, 1), max, max);
    bank.AddCurrency(max);
    bank.AddCurrency(max);
    EXPECT_EQ(bank.GetCurCurrency(), max);
    EXPECT_EQ(bank.GetItemState(), ItemState::Unlocked);
}

TEST(SimplePiggyBankDataTest, TheWindowReadsBackToTheSecondUnderAnotherCulture) {
    // Optional, because the bank must be built inside the German block and outlive it, and it is
    // constructed from arguments that are given there.
    std::optional<SimplePiggyBankData> bank;
    {
        testsupport::ScopedCulture german("de-DE");
        // The start carries 500 milliseconds that the stored text does not keep, so it reads back
        // as 18:00:01 exactly.
        bank.emplace(DateTime(2026, 12, 24, 18, 0, 1, 500), DateTime(2026, 12, 31, 23, 59, 59), 100, 60);
    }
    for (const char* culture : {"en-US", ""}) {
        testsupport::ScopedCulture reader(culture);
        EXPECT_EQ(bank->GetStartDateTime(), DateTime(2026, 12, 24, 18, 0, 1)) << culture;
        EXPECT_EQ(bank->GetEndDateTime(), DateTime(2026, 12, 31, 23, 59, 59)) << culture;
    }
}

}  // namespace
