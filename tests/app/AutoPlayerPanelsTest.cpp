// The stand-in through the panels after a win and before a level, as the game scene authors them:
// the ad-backed claim first, the plain one once nothing was granted within its ad wait, nothing at
// all while a full-screen ad is open, the coin claim with 500 coins or else the close button, and the
// shop before the next level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasBowShopController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "app/AutoPlayer.h"
#include "app/HeadlessDisplay.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "tests/support/TestAds.h"
#include "velmora/_Game/Ads/Ads.h"

namespace {

using testsupport::TestFullScreenAds;

constexpr double kDt = 1.0 / 120;  // the program's --fast frame

template <typename T>
bool Open() {
    auto* panel = velmora::Obj::GetSingle<T>(true);
    return panel && panel->GetGameObject().ActiveSelf();
}

class AutoPlayerPanelsTest : public leveltest::LevelTest {
protected:
    void Start() {
        engine::Screen::SetProfile(engine::ScreenProfile{});
        auto& world = BootAtLevel(1);
        app::HeadlessDisplay::Install(world);
        world.StepFrames(2, kDt);
    }
    // A win as the running level pays it, and its victory panel.
    void Win() {
        game::UICoinController::Add(100);
        Record().CurrencyData.Add(100, "win");
        Record().WeaponStorageData.CurrentPercent += 20;
        velmora::Obj::EnableSingle<game::CanvasVictoryController>(true);
    }
    // Steps the stand-in and the World until done holds (true) or `seconds` of real time have passed.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            _player.Step();
            _world->StepFrames(1, kDt);
        }
        return done();
    }
    static double Now() { return engine::Time::UnscaledTimeAsDouble(); }
    static std::size_t Unlocked() {
        const auto& list = Record().WeaponStorageData.WeaponUnlockeds;
        return list ? list->size() : 0;
    }

    app::AutoPlayer _player;
};

TEST_F(AutoPlayerPanelsTest, WithNoAdNetworkItTriesTheFiveFoldClaimWaitsItsAdWaitThenClaimsAndCloses) {
    Start();
    EXPECT_DOUBLE_EQ(_player.AdWait(), 6.0);  // the stand-in SDKs' 5 s ads and a second
    game::GamePlayManager* won = &Level();
    Win();
    const double opened = Now();
    ASSERT_TRUE(PlayUntil([] { return Ads::Reward::PlaceMent() == "victory_x5_reward"; }, 1.0));
    ASSERT_TRUE(PlayUntil([] { return !Open<game::CanvasVictoryController>(); }, 10.0));
    EXPECT_GE(Now() - opened, _player.AdWait());
    EXPECT_LT(Now() - opened, _player.AdWait() + 1.0);
    ASSERT_TRUE(Open<game::CanvasBowProgressController>());

    // 100 coins: no coin claim; the close button shows after 3 s of real time and is tapped.
    const double progress = Now();
    ASSERT_TRUE(PlayUntil([won] { return &Level() != won; }, 10.0));
    EXPECT_GE(Now() - progress, game::CanvasBowProgressController::CloseButtonSeconds);
    EXPECT_EQ(Unlocked(), 1u);
    EXPECT_EQ(Record().CurrencyData.Count, 100);
}

TEST_F(AutoPlayerPanelsTest, AGrantedFiveFoldClaimIsTakenAndFiveHundredCoinsBuyTheSuggestedBow) {
    Start();
    auto reward = TestFullScreenAds::Bind(TestFullScreenAds::Format::Reward);
    reward->Mode = TestFullScreenAds::ShowMode::Fill;
    Record().CurrencyData.Count = 0;
    game::GamePlayManager* won = &Level();
    Win();
    const auto bow = game::WeaponManager::Ins->GetNextWeaponData();
    ASSERT_TRUE(PlayUntil([won] { return &Level() != won; }, 10.0));
    EXPECT_TRUE(bow->IsUnlocked());
    EXPECT_EQ(Record().CurrencyData.Count, 0);  // 100 + 400 - 500
    EXPECT_EQ(reward->ShowCalls, 1);
    const auto unlocked = Events("bow_unlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].Field("how"), "coins");
}

TEST_F(AutoPlayerPanelsTest, ItDoesNothingWhileAFullScreenAdIsOpen) {
    Start();
    auto reward = TestFullScreenAds::Bind(TestFullScreenAds::Format::Reward);
    Win();
    ASSERT_TRUE(PlayUntil([&] { return reward->IsHolding(); }, 1.0));
    reward->Display();
    EXPECT_FALSE(PlayUntil([] { return !Open<game::CanvasVictoryController>(); }, 3 * _player.AdWait()));
    reward->EarnReward();
    reward->Close();
    EXPECT_FALSE(Open<game::CanvasVictoryController>());
    EXPECT_EQ(Record().CurrencyData.Count, 500);
    EXPECT_TRUE(Open<game::CanvasBowProgressController>());
}

TEST_F(AutoPlayerPanelsTest, BeforeALevelItBuysBowsInTheShopWhileItHoldsFiveHundredCoinsThenStarts) {
    Start();
    Record().CurrencyData.Count = 1100;
    ASSERT_TRUE(PlayUntil([] { return Level().IsPlay(); }, 10.0));
    EXPECT_EQ(Unlocked(), 3u);
    EXPECT_EQ(Record().CurrencyData.Count, 100);
    EXPECT_FALSE(Open<game::CanvasBowShopController>());
    const auto bought = Events("bow_unlocked");
    ASSERT_EQ(bought.size(), 2u);
    for (const auto& entry : bought) EXPECT_EQ(entry.Field("how"), "shop");
}

}  // namespace
