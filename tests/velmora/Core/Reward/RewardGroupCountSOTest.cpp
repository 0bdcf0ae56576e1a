/*
 * Runs reward bundles through the life of a grant: SetUp decides each entry's Count, ApplyRewards
 * pays that Count out through the entry's kind, and Combine merges the counts of several bundles
 * into a new one. SetUp works in two parts, first the amount (fixed or rolled), then a weighted
 * draw that sets Count to 0 for the drawn entries that lose. Granting reads Count and not
 * RewardCount, so the tests either call SetUp first or write Count by hand. Results are read from
 * the entries themselves or from the call log that the recording kinds share. Random results
 * depend on the seed set before each test.
 */
#include "velmora/Core/Reward/RewardGroupCountSO.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataAsset.h"
#include "tests/support/TestWorld.h"
#include "tests/velmora/Core/Reward/TestRewardKinds.h"

namespace {

using rewardtest::Call;
using rewardtest::Calls;
using rewardtest::Entry;
using rewardtest::Kind;
using Info = RewardGroupCountSO::RewardGroupCountInfo;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class RewardGroupCountSOTest : public testing::Test {
protected:
    // The call log is a static that outlives a test, so calls left over from an earlier one would
    // break the exact comparisons below. The fixed seed makes the loops that count outcomes give
    // the same result on each run.
    void SetUp() override {
        Calls().clear();
        engine::Random::InitState(20240611);
    }
    void TearDown() override {
        Calls().clear();
        engine::AssetDatabase::Clear();
    }
    testsupport::TestWorld _world;  // the currency slot belongs to it

    // The default name matters: ApplyRewards called without a source reports the bundle's name,
    // and one test expects "Bundle" for that reason.
    static std::shared_ptr<RewardGroupCountSO> Bundle(std::vector<Info> entries,
                                                      const std::string& name = "Bundle") {
        auto bundle = std::make_shared<RewardGroupCountSO>();
        bundle->SetName(name);
        bundle->RewardCountGroups = std::move(entries);
        return bundle;
    }

    // The RewardCount of 0 is only a placeholder, because the roll overwrites it. A non-zero
    // amount can therefore come only from the range.
    static Info Rolled(std::int32_t start, std::int32_t end) {
        Info info = Entry(Kind("gem"), 0);
        info.RandomRange = true;
        info.StartCount = start;
        info.EndCount = end;
        return info;
    }

    // RandomHave puts the entry into the presence draw, while its amount stays fixed at count. The
    // weight only influences whether the entry survives, not how much it grants.
    static Info Drawn(const std::string& kind, std::int32_t count, float weight = 1) {
        Info info = Entry(Kind(kind), count);
        info.RandomHave = true;
        info.Weight = weight;
        return info;
    }

    // A losing entry is recognised by its Count of 0, so this works only for bundles whose entries
    // have positive amounts.
    static int Kept(const RewardGroupCountSO& bundle) {
        int kept = 0;
        for (const Info& info : bundle.RewardCountGroups) kept += info.Count > 0 ? 1 : 0;
        return kept;
    }
};

// ---- the amount roll ----

TEST_F(RewardGroupCountSOTest, RolledAmountCoversTheWholeInclusiveRangeAndIsKeptInRewardCount) {
    // With four possible values, 400 rolls miss one of them with a chance of about 4 * 0.75^400,
    // which is practically zero. A missing 2 or 5 therefore points to a bound that is left out.
    auto bundle = Bundle({Rolled(2, 5)});
    std::set<std::int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        bundle->SetUp();
        const Info& info = bundle->RewardCountGroups[0];
        ASSERT_GE(info.Count, 2);
        ASSERT_LE(info.Count, 5);
        // The roll is stored in both fields, so RewardCount still shows the rolled amount when the
        // draw later clears Count.
        ASSERT_EQ(info.RewardCount, info.Count);
        seen.insert(info.Count);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4, 5}));
}

TEST_F(RewardGroupCountSOTest, RolledAmountStaysWithinBoundsGivenInAnyOrderUpToTheEdgesOfTheRange) {
    struct Case {
        std::int32_t Start, End, Lo, Hi;
    };
    const Case cases[] = {
        {5, 2, 2, 5},                      // reversed bounds are taken in order
        {7, 7, 7, 7},                      // a single value
        {kMax - 1, kMax, kMax - 1, kMax},  // the exclusive upper bound would not fit
        {kMax, kMax, kMax, kMax},
        {kMin, kMin + 1, kMin, kMin + 1},
        {kMax, kMin, kMin, kMax},  // the whole range, reversed
    };
    for (const Case& c : cases) {
        auto bundle = Bundle({Rolled(c.Start, c.End)});
        std::set<std::int32_t> seen;
        for (int i = 0; i < 200; ++i) {
            bundle->SetUp();
            const std::int32_t got = bundle->RewardCountGroups[0].Count;
            ASSERT_GE(got, c.Lo) << c.Start << ".." << c.End;
            ASSERT_LE(got, c.Hi) << c.Start << ".." << c.End;
            seen.insert(got);
        }
        // Two-value ranges reach both ends; the whole range yields many distinct values.
        if (static_cast<std::int64_t>(c.Hi) - c.Lo == 1) {
            // The difference is taken in 64 bits because kMax - kMin is 4294967295, which does not
            // fit in int32. Rolling a two-value range 200 times leaves one end out with a chance
            // of about 2^-199.
            EXPECT_EQ(seen.size(), 2u) << c.Start << ".." << c.End;
        }
        if (c.Lo == kMin && c.Hi == kMax) {
            // Among 200 values drawn from 2^32 a repeat is already rare, so a result of 150 or
            // fewer would mean that only a small part of the range is reached.
            EXPECT_GT(seen.size(), 150u);
        }
    }
}

TEST_F(RewardGroupCountSOTest, FixedAmountIsCopiedIntoCount) {
    auto bundle = Bundle({Entry(Kind("coin"), 30), Entry(Kind("gem"), 0)});
    bundle->RewardCountGroups[1].Count = 99;  // a stale count from an earlier roll
    // Count must be overwritten even when the amount is 0. If SetUp wrote positive amounts only,
    // the stale 99 would stay and be granted.
    bundle->SetUp();
    EXPECT_EQ(bundle->RewardCountGroups[0].Count, 30);
    EXPECT_EQ(bundle->RewardCountGroups[1].Count, 0);
    EXPECT_TRUE(bundle->RewardCountGroups[0].IsActive());
    EXPECT_FALSE(bundle->RewardCountGroups[1].IsActive());
}

TEST_F(RewardGroupCountSOTest, SameSeedGivesTheSameRoll) {
    // The bundle mixes rolled ranges with a draw of one or two out of three, so the replay covers
    // both uses of the generator. A change in how many values SetUp takes, or in which order, is
    // fine as long as it is the same for the same seed.
    auto bundle = Bundle({Rolled(1, 1000), Drawn("a", 5), Drawn("b", 6), Drawn("c", 7), Rolled(-50, 50)});
    bundle->MinRandomItemType = 1;
    bundle->MaxRandomItemType = 2;
    auto counts = [&] {
        std::vector<std::int32_t> out;
        for (const Info& info : bundle->RewardCountGroups) out.push_back(info.Count);
        return out;
    };
    engine::Random::InitState(77);
    bundle->SetUp();
    const auto first = counts();
    bundle->SetUp();
    const auto second = counts();
    engine::Random::InitState(77);
    bundle->SetUp();
    EXPECT_EQ(counts(), first);
    EXPECT_NE(second, first);  // the sequence moves on between rolls
}

// ---- the presence draw ----

TEST_F(RewardGroupCountSOTest, PresenceDrawKeepsBetweenMinAndMaxOfTheDrawnEntriesLimitedToTheirNumber) {
    // LeastKept and MostKept count only the three drawn entries, not the "always" entry that sits
    // between them.
    struct Case {
        std::int32_t Min, Max;
        int LeastKept, MostKept;
    };
    const Case cases[] = {
        {1, 1, 1, 1},       {5, 9, 3, 3},  // k is capped at n
        {2, 100, 2, 3},     {0, 0, 0, 0},  //
        {-4, -1, 0, 0},                    // negative bounds keep none rather than clearing past the list
        {-2, 1, 0, 1},      {3, 0, 0, 3},  // reversed bounds are taken in order
        {kMin, kMax, 0, 3},
    };
    for (const Case& c : cases) {
        auto bundle = Bundle({Drawn("a", 10), Entry(Kind("always"), 4), Drawn("b", 20), Drawn("c", 30)});
        bundle->MinRandomItemType = c.Min;
        bundle->MaxRandomItemType = c.Max;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            bundle->SetUp();
            ASSERT_EQ(bundle->RewardCountGroups[1].Count, 4) << "entries outside the draw are always kept";
            // The subtracted 1 is the "always" entry, whose Count of 4 was checked just above.
            const int kept = Kept(*bundle) - 1;
            ASSERT_GE(kept, c.LeastKept) << c.Min << ".." << c.Max;
            ASSERT_LE(kept, c.MostKept) << c.Min << ".." << c.Max;
            seen.insert(kept);
            // A kept entry keeps its own amount.
            for (const Info& info : bundle->RewardCountGroups)
                ASSERT_TRUE(info.Count == 0 || info.Count == info.RewardCount);
        }
        // Each possible number of survivors has to turn up. For {kMin, kMax} that means 0, 1, 2
        // and 3 within 200 rolls, which works only if the bounds are limited to 0..3 before k is
        // rolled. Rolling over the whole range and capping afterwards would give almost nothing
        // but 0 or 3.
        EXPECT_EQ(static_cast<int>(seen.size()), c.MostKept - c.LeastKept + 1) << c.Min << ".." << c.Max;
    }
}

// The bounds ask for one to three survivors, but neither entry has RandomHave set. The draw runs
// over zero entries and must not touch those outside it.
TEST_F(RewardGroupCountSOTest, PresenceDrawWithNoDrawnEntriesClearsNothing) {
    auto bundle = Bundle({Entry(Kind("a"), 1), Entry(Kind("b"), 2)});
    bundle->MinRandomItemType = 1;
    bundle->MaxRandomItemType = 3;
    bundle->SetUp();
    EXPECT_EQ(Kept(*bundle), 2);
}

TEST_F(RewardGroupCountSOTest, HeavierEntrySurvivesTheDrawMoreOftenButALightOneCanSurvive) {
    auto bundle = Bundle({Drawn("light", 1, 1), Drawn("heavy", 1, 9)});
    bundle->MinRandomItemType = 1;
    bundle->MaxRandomItemType = 1;
    int heavy = 0, light = 0;
    for (int i = 0; i < 2000; ++i) {
        // Both amounts are 1 and exactly one entry survives, so adding up the Counts tallies the
        // wins, and the two tallies must sum to the number of rolls.
        bundle->SetUp();
        light += bundle->RewardCountGroups[0].Count;
        heavy += bundle->RewardCountGroups[1].Count;
    }
    EXPECT_EQ(heavy + light, 2000);
    // Keys 0.1 + u and 0.9 + u': the light one wins only when u - u' > 0.8, about 2 % of the time.
    EXPECT_GT(heavy, 1900);
    // The light entry's chance is 0.2 * 0.2 / 2 = 0.02, so about 40 wins in 2000 are expected.
    // Picking the heaviest entry outright would give 0 here.
    EXPECT_GT(light, 0);
}

// A key is weight / W plus a random number, where W is the sum of the drawn weights. Entries are
// sorted by key, the lowest are cleared and the highest k stay. NaN has no order of its own, so
// the sort has to rank NaN keys as equal to each other and below the rest, and it has to be stable
// for the list order to decide.
TEST_F(RewardGroupCountSOTest, KeysThatAreNotNumbersKeepListOrderSoTheLastEntriesSurvive) {
    struct Case {
        std::vector<float> Weights;
        std::int32_t K;
        std::vector<bool> Survivors;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For weights {0, 1, -1} the keys sort as entry 0 (NaN), entry 2 (-inf), entry 1 (+inf). With
    // k = 1 only entry 1 stays; with k = 2 entry 2 joins it.
    const Case cases[] = {
        {{0, 0, 0}, 1, {false, false, true}},  // W = 0: every key is 0/0
        {{0, 0, 0, 0}, 2, {false, false, true, true}},
        {{1, nan, 2}, 2, {false, true, true}},  // one NaN weight makes W and every key NaN
        // W = 0 with signed weights: keys NaN, +inf, -inf; NaN sorts lowest, then -inf, then +inf.
        {{0, 1, -1}, 1, {false, true, false}},
        {{0, 1, -1}, 2, {false, true, true}},
        {{1, -1, 0}, 1, {true, false, false}},  // the NaN key sorts lowest wherever it stands
        {{1, -1, 0}, 2, {true, true, false}},
        // Long enough that an unstable sort would reorder equal keys.
        {std::vector<float>(40, 0.0f), 3,
         [] {
             // With 40 equal keys and k = 3 the first 37 entries are cleared, which leaves indexes
             // 37, 38 and 39.
             std::vector<bool> last(40, false);
             last[37] = last[38] = last[39] = true;
             return last;
         }()},
    };
    for (const Case& c : cases) {
        std::vector<Info> entries;
        for (std::size_t i = 0; i < c.Weights.size(); ++i)
            entries.push_back(Drawn("k" + std::to_string(i), 5, c.Weights[i]));
        auto bundle = Bundle(entries);
        bundle->MinRandomItemType = c.K;
        bundle->MaxRandomItemType = c.K;
        // Adding a random number to NaN or to an infinity changes nothing, so the survivors must
        // be the same on each roll.
        for (int roll = 0; roll < 50; ++roll) {
            bundle->SetUp();
            std::vector<bool> survivors;
            for (const Info& info : bundle->RewardCountGroups) survivors.push_back(info.Count > 0);
            ASSERT_EQ(survivors, c.Survivors) << "k " << c.K << ", first weight " << c.Weights[0];
        }
    }
}

// ---- granting ----

TEST_F(RewardGroupCountSOTest, ApplyRewardsGrantsPositiveCountsTimesTheMultiplierWithTheGivenSource) {
    auto coin = Kind("coin");
    auto gem = Kind("gem");
    auto bundle = Bundle({Entry(coin, 10), Entry(gem, 0)});
    bundle->SetUp();
    // The coin entry grants 10 * 2 = 20. The gem entry has Count 0 and makes no call, yet its
    // reward_source is written as well.
    bundle->ApplyRewards("daily_login", 2);
    EXPECT_EQ(Calls(), (std::vector<Call>{{"coin", 20, "daily_login"}}));
    EXPECT_EQ(bundle->RewardCountGroups[0].reward_source, "daily_login");
    EXPECT_EQ(bundle->RewardCountGroups[1].reward_source, "daily_login");

    Calls().clear();
    // Without arguments the source falls back to the bundle's name and the multiplier is 1. The
    // earlier multiplier leaves no trace in Count, so 10 is granted and not 20.
    bundle->ApplyRewards();
    EXPECT_EQ(Calls(), (std::vector<Call>{{"coin", 10, "Bundle"}}));
    EXPECT_EQ(bundle->RewardCountGroups[1].reward_source, "Bundle");

    Calls().clear();
    bundle->ApplyRewards("");  // an empty source is a given source
    EXPECT_EQ(Calls(), (std::vector<Call>{{"coin", 10, ""}}));
}

TEST_F(RewardGroupCountSOTest, ApplyRewardsGrantsInListOrderAndSkipsCountsOfZeroOrLess) {
    auto bundle =
        Bundle({Entry(Kind("a"), 3), Entry(Kind("b"), -4), Entry(Kind("c"), 1), Entry(Kind("a"), 2)});
    bundle->SetUp();
    bundle->ApplyRewards("x");
    // The two "a" entries stay two separate calls; granting does not merge entries of the same
    // name.
    EXPECT_EQ(Calls(), (std::vector<Call>{{"a", 3, "x"}, {"c", 1, "x"}, {"a", 2, "x"}}));
}

TEST_F(RewardGroupCountSOTest, ApplyRewardsPaysIntoTheCurrencySlot) {
    auto wallet = std::make_shared<rewardtest::Wallet>();
    // CoinRewardSO looks up slot 0 at the moment of the grant, so the wallet has to be registered
    // before ApplyRewards runs.
    velmora::currency::GameCurrency::Driver().Add(0, wallet);
    auto coins = Kind<rewardtest::CoinRewardSO>("coins");
    auto bundle = Bundle({Entry(coins, 0)}, "LevelChest");
    bundle->RewardCountGroups[0].RandomRange = true;
    bundle->RewardCountGroups[0].StartCount = 50;
    bundle->RewardCountGroups[0].EndCount = 60;

    bundle->SetUp();
    const std::int32_t rolled = bundle->RewardCountGroups[0].Count;
    // ApplyRewards pays the amount SetUp rolled and does not roll again, so the value read
    // beforehand still holds. A roll of 55 arrives as one payment of 165.
    bundle->ApplyRewards(std::nullopt, 3);
    EXPECT_EQ(wallet->Count, 3 * rolled);
    EXPECT_EQ(wallet->Sources, std::vector<std::string>{"LevelChest"});
    velmora::currency::GameCurrency::Driver().Remove(0);
}

TEST_F(RewardGroupCountSOTest, AGrantThatDoesNotFitThrowsBeforeAnythingIsWrittenOrGranted) {
    // kMax / 2 + 1 is 1073741824, and doubled it is 2147483648, one more than int32 can hold. The
    // entry that fits comes first on purpose: its 10 must not be paid before the second product
    // has been checked.
    auto bundle = Bundle({Entry(Kind("a"), 5), Entry(Kind("b"), kMax / 2 + 1)});
    bundle->SetUp();
    EXPECT_THROW(bundle->ApplyRewards("big", 2), engine::OverflowError);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(bundle->RewardCountGroups[0].reward_source, "");
    // A negative multiplier past the range is refused too; the largest product that fits is granted.
    EXPECT_THROW(bundle->ApplyRewards("neg", -3), engine::OverflowError);
    // Counts are written by hand so that only the second entry grants, and kMax * 1 is exactly the
    // upper limit.
    bundle->RewardCountGroups[0].Count = 0;
    bundle->RewardCountGroups[1].Count = kMax;
    bundle->ApplyRewards("max", 1);
    EXPECT_EQ(Calls(), (std::vector<Call>{{"b", kMax, "max"}}));
}

TEST_F(RewardGroupCountSOTest, AnEntryWithoutAKindGrantsNothingAndIsLoggedWhileTheOthersStillGrant) {
    auto bundle = Bundle({Entry(nullptr, 5), Entry(Kind("b"), 2)});
    bundle->SetUp();
    // The capture opens after SetUp, so the single error counted comes from ApplyRewards.
    engine::LogCapture log;
    bundle->ApplyRewards("s");
    EXPECT_EQ(Calls(), (std::vector<Call>{{"b", 2, "s"}}));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_EQ(bundle->RewardCountGroups[0].reward_source, "s");
}

// ---- combining ----

TEST_F(RewardGroupCountSOTest, CombineSumsCountsPerKindAndAppendsNewKindsInOrder) {
    // Both bundles refer to this same coin object, which is what makes their coin entries one
    // kind.
    auto coin = Kind("coin");
    auto gem = Kind("gem");
    auto first = Bundle({Entry(coin, 100)}, "first");
    first->RewardCountGroups[0].Count = 100;
    first->RewardCountGroups[0].Weight = 3;
    first->RewardCountGroups[0].RandomHave = true;
    first->RewardCountGroups[0].RandomRange = true;
    first->RewardCountGroups[0].StartCount = 90;
    first->RewardCountGroups[0].EndCount = 110;
    first->RewardCountGroups[0].reward_source = "old";
    first->MinRandomItemType = 1;
    first->MaxRandomItemType = 4;
    auto second = Bundle({Entry(coin, 7), Entry(gem, 5)}, "second");
    second->RewardCountGroups[0].Count = 100;
    second->RewardCountGroups[1].Count = 5;
    second->MinRandomItemType = 9;

    auto combined = RewardGroupCountSO::Combine(std::vector{first, second});
    ASSERT_EQ(combined->RewardCountGroups.size(), 2u);
    const Info& c = combined->RewardCountGroups[0];
    EXPECT_EQ(c.CountRewardSO, coin);
    // Count is 100 + 100. The other fields come from the first entry of the kind, so RewardCount
    // stays 100 instead of becoming 107, while the roll and draw settings are reset.
    EXPECT_EQ(c.Count, 200);
    EXPECT_EQ(c.RewardCount, 100);  // not summed
    EXPECT_EQ(c.Weight, 3);
    EXPECT_EQ(c.reward_source, "old");
    EXPECT_FALSE(c.RandomHave);
    EXPECT_FALSE(c.RandomRange);
    EXPECT_EQ(c.StartCount, 0);
    EXPECT_EQ(c.EndCount, 0);
    EXPECT_EQ(combined->RewardCountGroups[1].CountRewardSO, gem);
    EXPECT_EQ(combined->RewardCountGroups[1].Count, 5);
    // The draw bounds come from the first bundle alone; the 9 set on the second one is ignored.
    EXPECT_EQ(combined->MinRandomItemType, 1);
    EXPECT_EQ(combined->MaxRandomItemType, 4);
    // A new bundle: the sources are untouched and it is not listed as an asset.
    EXPECT_EQ(first->RewardCountGroups[0].Count, 100);
    EXPECT_NE(combined, first);
    EXPECT_TRUE(engine::AssetDatabase::FindAll<RewardGroupCountSO>().empty());

    // Combine takes a std::array as well as a vector. Getting 200 again also shows that the first
    // call left its sources alone.
    const std::array<std::shared_ptr<RewardGroupCountSO>, 2> asArray{first, second};
    auto fromArray = RewardGroupCountSO::Combine(asArray);
    ASSERT_EQ(fromArray->RewardCountGroups.size(), 2u);
    EXPECT_EQ(fromArray->RewardCountGroups[0].Count, 200);
    EXPECT_EQ(fromArray->RewardCountGroups[1].Count, 5);
}

TEST_F(RewardGroupCountSOTest, CombineTreatsEntriesWithoutAKindAsOneKindAndSkipsMissingBundles) {
    auto a = Bundle({Entry(nullptr, 0), Entry(Kind("x"), 0)});
    a->RewardCountGroups[0].Count = 2;
    a->RewardCountGroups[1].Count = 1;
    a->MaxRandomItemType = 6;
    auto b = Bundle({Entry(nullptr, 0)});
    b->RewardCountGroups[0].Count = 3;
    auto combined =
        RewardGroupCountSO::Combine(std::vector<std::shared_ptr<RewardGroupCountSO>>{nullptr, a, nullptr, b});
    ASSERT_EQ(combined->RewardCountGroups.size(), 2u);
    EXPECT_EQ(combined->RewardCountGroups[0].CountRewardSO, nullptr);
    // The entries without a kind add up to 2 + 3 = 5 in one entry instead of being dropped or
    // listed twice.
    EXPECT_EQ(combined->RewardCountGroups[0].Count, 5);
    EXPECT_EQ(combined->MaxRandomItemType, 6);  // from the first bundle that is there

    // Combining nothing still returns a bundle, so the caller gets an empty one and not null.
    auto none = RewardGroupCountSO::Combine(std::vector<std::shared_ptr<RewardGroupCountSO>>{});
    EXPECT_TRUE(none->RewardCountGroups.empty());
    EXPECT_EQ(none->MinRandomItemType, 0);
    EXPECT_EQ(none->MaxRandomItemType, 0);
}

TEST_F(RewardGroupCountSOTest, CombineRefusesASumThatDoesNotFit) {
    auto coin = Kind("coin");
    auto a = Bundle({Entry(coin, 0)});
    a->RewardCountGroups[0].Count = kMax;
    auto b = Bundle({Entry(coin, 0)});
    b->RewardCountGroups[0].Count = 1;
    EXPECT_THROW(RewardGroupCountSO::Combine(std::vector{a, b}), engine::OverflowError);
    // A negative count is added like any other: kMax + (-1) fits, so the limit applies to the sum
    // and not to the size of an input.
    b->RewardCountGroups[0].Count = -1;
    EXPECT_EQ(RewardGroupCountSO::Combine(std::vector{a, b})->RewardCountGroups[0].Count, kMax - 1);
}

}  // namespace
