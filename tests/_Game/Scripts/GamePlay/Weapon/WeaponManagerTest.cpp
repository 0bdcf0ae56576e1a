/*
 * Runs the unlocking, selling and suggesting of bows on a booted level and reads the effects from
 * the save record. `GetNextWeaponData` draws a locked bow and stores its guid as the suggestion;
 * `TryBuySuggestBow` sells that bow for 500 coins, `RandomUnlock` sells some locked bow at the
 * same price, and `TryReset` restarts a full progress bar. The tests write coins, percent and
 * suggestion straight into the record after booting, then check that a refused purchase leaves
 * them alone.
 */
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"
#include "tests/_Game/support/LevelTestSupport.h"

namespace game {
namespace {

class WeaponManagerTest : public leveltest::LevelTest {
protected:
    static WeaponManager& Bows() { return *WeaponManager::Ins.Get(); }
    static WeaponStorageData& Storage() { return Record().WeaponStorageData; }
    // The list is optional; a record without one counts as having nothing unlocked.
    static bool Unlocked(const std::string& guid) {
        const auto& list = Storage().WeaponUnlockeds;
        return list && std::find(list->begin(), list->end(), guid) != list->end();
    }
    static std::size_t UnlockedCount() {
        return Storage().WeaponUnlockeds ? Storage().WeaponUnlockeds->size() : 0;
    }
    // Every bow of the catalogue but `keep` unlocked.
    static void UnlockAllBut(const std::string& keep) {
        for (const auto& bow : Bows().WeaponDataSos())
            if (bow->Guid() != keep) Bows().UnlockWeapon(bow);
    }
};

TEST_F(WeaponManagerTest, TheShipsCatalogueHasSixBowsAndAFreshRecordOwnsTheStandardOne) {
    BootAtLevel(1);
    ASSERT_GE(Bows().WeaponDataSos().size(), 6u);
    EXPECT_EQ(Bows().GetCurrentWeapon(), UserManager::Ins->StandartWeapon());
    EXPECT_EQ(UnlockedCount(), 1u);
    for (const auto& bow : Bows().WeaponDataSos()) {
        SCOPED_TRACE(bow->Name());
        EXPECT_TRUE(bow->WeaponPrefab());
        EXPECT_TRUE(bow->RenderSprite());
    }
}

TEST_F(WeaponManagerTest, A500CoinPurchaseNeedsAllFiveHundredAndLeavesNothing) {
    struct Case {
        const char* name;
        bool random;
        std::int32_t coins;
        // One coin either side of affordability: 499 must be refused, 500 must go through and
        // leave 0.
        bool bought;
    } cases[] = {{"suggested, 499", false, 499, false},
                 {"suggested, 500", false, 500, true},
                 {"random, 499", true, 499, false},
                 {"random, 500", true, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Booting again per case brings back a record that owns one bow, which the counts of 1 and
        // 2 below rely on.
        BootAtLevel(1);
        Record().CurrencyData.Count = c.coins;
        Storage().CurrentPercent = 60;
        // Besides returning a bow, this call stores it as the suggestion, so the refused cases
        // have something to compare with.
        const std::string suggested = Bows().GetNextWeaponData()->Guid();
        int changes = 0;
        // Added after the coins are written, so it counts just what the purchase does: one change
        // per sale, none per refusal.
        Record().CurrencyData.CurrenCyChangeEvent.AddEvent(engine::Action<>([&] { ++changes; }), 0);
        if (c.random)
            Bows().RandomUnlock();
        else
            EXPECT_EQ(Bows().TryBuySuggestBow(), c.bought);
        EXPECT_EQ(Record().CurrencyData.Count, c.bought ? 0 : c.coins);
        EXPECT_EQ(changes, c.bought ? 1 : 0);
        EXPECT_EQ(UnlockedCount(), c.bought ? 2u : 1u);
        if (!c.bought) {
            EXPECT_EQ(Storage().CurrentPercent, 60);
            EXPECT_EQ(Storage().SuggestWeaponId, suggested);
            continue;
        }
        // The new bow is selected; buying the suggested one also restarts the bar and draws anew.
        EXPECT_TRUE(Unlocked(*Storage().CurrentWeaponId));
        EXPECT_NE(Bows().GetCurrentWeapon(), UserManager::Ins->StandartWeapon());
        if (!c.random) {
            EXPECT_EQ(*Storage().CurrentWeaponId, suggested);
            EXPECT_EQ(Storage().CurrentPercent, 0);
            ASSERT_TRUE(Storage().SuggestWeaponId);
            EXPECT_FALSE(Unlocked(*Storage().SuggestWeaponId));
        }
    }
}

TEST_F(WeaponManagerTest, WithEveryBowUnlockedNeitherPurchaseTakesTheCoins) {
    BootAtLevel(1);
    // Drawn while locked bows still exist; the last check wants this guid left in place, though
    // its bow is unlocked by then.
    const std::string suggested = Bows().GetNextWeaponData()->Guid();
    UnlockAllBut("");
    ASSERT_TRUE(Storage().IsAllWeaponUnlocked());
    // Enough for two purchases at 500, so a refusal here cannot come from a lack of coins.
    Record().CurrencyData.Count = 1200;
    Bows().RandomUnlock();
    EXPECT_EQ(Record().CurrencyData.Count, 1200);
    EXPECT_FALSE(Bows().TryBuySuggestBow());
    EXPECT_EQ(Record().CurrencyData.Count, 1200);
    EXPECT_EQ(Storage().SuggestWeaponId, suggested);
}

TEST_F(WeaponManagerTest, ASuggestionUnlockedMeanwhileIsDrawnAgainBeforeItIsOffered) {
    BootAtLevel(1);
    const auto suggested = Bows().GetNextWeaponData();
    Bows().UnlockWeapon(suggested);  // as a random purchase may
    // Unlocking leaves the stored suggestion as it was; the replacement is drawn when the next bow
    // is asked for.
    EXPECT_EQ(Storage().SuggestWeaponId, suggested->Guid());
    const auto offered = Bows().GetNextWeaponData();
    EXPECT_NE(offered, suggested);
    EXPECT_FALSE(offered->IsUnlocked());

    // The purchase sells the redrawn bow: the one left locked.
    UnlockAllBut(offered->Guid());
    // Puts the unlocked bow back as the suggestion so the purchase has to redraw by itself; with
    // one bow locked, the draw can have just one result.
    Storage().SuggestWeaponId = suggested->Guid();
    Record().CurrencyData.Count = 500;
    EXPECT_TRUE(Bows().TryBuySuggestBow());
    EXPECT_TRUE(offered->IsUnlocked());
    EXPECT_TRUE(offered->IsSelected());
    EXPECT_EQ(Record().CurrencyData.Count, 0);
}

TEST_F(WeaponManagerTest, ABowThatCannotBeResolvedCostsNoCoins) {
    BootAtLevel(1);
    Storage().SuggestWeaponId = "no-bow-of-the-catalogue";
    // Exactly the price, so a shortage cannot be the reason for the failure; the unknown guid must
    // throw before anything is taken.
    Record().CurrencyData.Count = 500;
    EXPECT_THROW(Bows().TryBuySuggestBow(), engine::InvalidOperationError);
    EXPECT_EQ(Record().CurrencyData.Count, 500);
    EXPECT_EQ(UnlockedCount(), 1u);
}

TEST_F(WeaponManagerTest, AFullBarNotClaimedStartsAgainWithANewSuggestion) {
    struct Case {
        std::int32_t percent, expected;
        bool redrawn;
    } cases[] = {{98, 98, false}, {100, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        BootAtLevel(1);
        // One bow left locked and a stored suggestion that differs from it, so a new draw shows.
        const auto locked = Bows().WeaponDataSos().back();
        UnlockAllBut(locked->Guid());
        // With six or more bows, index 1 is not the last, so this one is already unlocked and
        // differs from `locked`. At 98 percent it must stay stored even so; at 100 the draw can
        // only give `locked`.
        const std::string stale = Bows().WeaponDataSos()[1]->Guid();
        Storage().SuggestWeaponId = stale;
        Storage().CurrentPercent = c.percent;
        Bows().TryReset();
        EXPECT_EQ(Storage().CurrentPercent, c.expected);
        EXPECT_EQ(Storage().SuggestWeaponId, c.redrawn ? locked->Guid() : stale);
        EXPECT_FALSE(locked->IsUnlocked());
    }
}

TEST_F(WeaponManagerTest, AStoredSuggestionNamingNoBowCountsAsNoneWhenTheRecordLoads) {
    BootAtLevel(1);
    const auto catalogue = UserManager::Ins->WeaponCatalog();
    const std::string standard = UserManager::Ins->StandartWeapon()->Guid();
    const std::string known = Bows().WeaponDataSos().back()->Guid();
    struct Case {
        std::optional<std::string> stored, loaded;
    } cases[] = {{"a-bow-since-removed", std::nullopt}, {known, known}, {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        WeaponStorageData data;
        data.CurrentWeaponId = standard;
        data.WeaponUnlockeds = std::vector<std::string>{standard};
        data.SuggestWeaponId = c.stored;
        // A guid found in the catalogue is kept, an unknown one becomes null and a null stays
        // null.
        data.ResolveDefault(standard, catalogue.get());
        EXPECT_EQ(data.SuggestWeaponId, c.loaded);
    }
    // Through the store: the next offer is a bow of the catalogue, not a failure.
    Storage().SuggestWeaponId = "a-bow-since-removed";
    // Has to come before the boot, which reads the record back from the store.
    UserManager::Ins->SaveData();
    BootAtLevel(1);
    EXPECT_FALSE(Storage().SuggestWeaponId);
    EXPECT_FALSE(Bows().GetNextWeaponData()->IsUnlocked());
}

}  // namespace
}  // namespace game
