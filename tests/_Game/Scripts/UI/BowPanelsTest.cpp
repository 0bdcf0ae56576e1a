// The victory, bow-progress and bow-shop panels as the game scene authors them: the order after a
// win, the medium rectangle they share, the claims plain and ad-backed, the close button's real-time
// wait, the shop's cells and its unlock group, and each claim paying once per opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/ButtonBowIConController.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasBowShopController.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIText.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "tests/support/TestAds.h"
#include "velmora/Common/TimeScale/TimeManager.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {
namespace {

using testsupport::TestFullScreenAds;
using Full = TestFullScreenAds::Format;

class BowPanelsTest : public leveltest::LevelTest {
protected:
    template <typename T>
    static T& Panel() {
        return *velmora::Obj::GetSingle<T>(true);
    }
    template <typename T>
    static bool Open() {
        auto* panel = velmora::Obj::GetSingle<T>(true);
        return panel && panel->GetGameObject().ActiveSelf();
    }
    static CanvasVictoryController& Victory() { return Panel<CanvasVictoryController>(); }
    static CanvasBowProgressController& Progress() { return Panel<CanvasBowProgressController>(); }
    static CanvasBowShopController& Shop() { return Panel<CanvasBowShopController>(); }
    static engine::GameObject& Child(engine::GameObject& root, std::initializer_list<const char*> path) {
        engine::GameObject* at = &root;
        for (const char* name : path) {
            at = at->FindChild(name);
            if (!at) throw std::logic_error(std::string("no child ") + name);
        }
        return *at;
    }
    static bool Shown(engine::GameObject& root, std::initializer_list<const char*> path) {
        return Child(root, path).ActiveSelf();
    }
    static bool CoinFlightPlaying() {
        auto* effect = Child(Panel<CanvasFloatingController>().GetGameObject(), {"CoinFlight"})
                           .GetComponent<engine::UIParticleEffect>();
        return effect && effect->IsPlaying();
    }
    static WeaponManager& Weapons() { return *WeaponManager::Ins.Get(); }
    static std::size_t Unlocked() {
        const auto& list = Record().WeaponStorageData.WeaponUnlockeds;
        return list ? list->size() : 0;
    }
    // Unlocks bows in catalogue order until `locked` are left locked.
    static void UnlockAllBut(std::size_t locked) {
        for (const auto& bow : Weapons().WeaponDataSos())
            if (Unlocked() + locked < Weapons().WeaponDataSos().size()) Weapons().UnlockWeapon(bow);
    }
    // The win of a level as the running level pays it: 100 coins saved and in flight, +20 progress.
    static void PayWin() {
        UICoinController::Add(100);
        Record().CurrencyData.Add(100, "win");
        Record().WeaponStorageData.CurrentPercent += 20;
    }
    static void OpenVictory() { velmora::Obj::EnableSingle<CanvasVictoryController>(true); }
    // The victory claimed with no ad to wait for (the first 10 s), on to the bow-progress panel.
    static void OpenProgress() { velmora::Obj::EnableSingle<CanvasBowProgressController>(true); }
    static void WinTestLevel() {
        Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
        Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
        Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
    }
};

TEST_F(BowPanelsTest, AfterAWinVictoryClaimAndBowProgressLeadHomeWithTheMediumRectangleAllAlong) {
    auto& world = BootTestLevel(1);
    auto mrec = testsupport::TestStayingAds::Bind(testsupport::TestStayingAds::Format::Mrec);
    // The victory panel closes the settings when it opens.
    velmora::Obj::EnableSingle<CanvasSettingController>(true);
    OpenVictory();
    EXPECT_FALSE(Open<CanvasSettingController>());
    velmora::Obj::DisableSingle<CanvasVictoryController>(true);
    EXPECT_EQ(mrec->ShowCalls, 1);
    EXPECT_EQ(Ads::Mrec::Placement(), "setting");
    EXPECT_EQ(mrec->HideCalls, 1);

    GamePlayManager* won = &Level();
    WinTestLevel();
    world.Simulate(1.5, 0.05);
    ASSERT_TRUE(Open<CanvasVictoryController>());
    EXPECT_EQ(mrec->ShowCalls, 2);
    EXPECT_EQ(Ads::Mrec::Placement(), "victory");

    Victory().ButtonClaim();  // within the first 10 s: no interstitial, the claim at once
    EXPECT_FALSE(Open<CanvasVictoryController>());
    ASSERT_TRUE(Open<CanvasBowProgressController>());
    EXPECT_TRUE(CoinFlightPlaying());
    // The bow-progress panel asked before the victory panel gave its request back: the one medium
    // rectangle stays up, still placed for the victory.
    EXPECT_EQ(mrec->ShowCalls, 2);
    EXPECT_EQ(mrec->HideCalls, 1);
    EXPECT_EQ(AdsManager::Ins->MrecRequestCount(), 1);
    EXPECT_EQ(Ads::Mrec::Placement(), "victory");

    Progress().ButtonNoThanks();
    world.StepFrames(1);
    EXPECT_NE(&Level(), won);
    EXPECT_FALSE(Level().IsWin());
    EXPECT_FALSE(Open<CanvasBowProgressController>()) << "the next level's set-up closes every panel";
    EXPECT_EQ(mrec->HideCalls, 2);
    EXPECT_EQ(AdsManager::Ins->MrecRequestCount(), 0);
}

TEST_F(BowPanelsTest, WithEveryBowUnlockedTheClaimGoesStraightHomeWithoutTheCoinFlight) {
    auto& world = BootAtLevel(1);
    UnlockAllBut(0);
    GamePlayManager* before = &Level();
    PayWin();
    OpenVictory();
    Victory().ButtonClaim();
    EXPECT_NE(&Level(), before);  // the next level at once, and no bow-progress panel
    EXPECT_FALSE(Open<CanvasBowProgressController>());
    EXPECT_FALSE(Open<CanvasVictoryController>());
    EXPECT_EQ(UICoinController::CurrencyCount, 100);  // held until the next level's own fly-in lands
    world.StepFrames(1);
    EXPECT_TRUE(world.RunUntil([] { return UICoinController::CurrencyCount == 0; }, 2.0));
}

TEST_F(BowPanelsTest, TheBowProgressPanelShowsTheSuggestedBowAndItsBar) {
    struct Case {
        std::int32_t percent;
        float fill;
        bool full;
        const char* label;
    } cases[] = {{0, 1.0f, false, "0%"}, {20, 0.8f, false, "20%"}, {100, 0.0f, true, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        BootAtLevel(1);
        Record().WeaponStorageData.CurrentPercent = c.percent;
        OpenProgress();
        auto& root = Progress().GetGameObject();
        EXPECT_NEAR(Child(root, {"Bow", "Fill"}).GetComponent<engine::Image>()->FillAmount(), c.fill, 1e-6);
        EXPECT_EQ(Shown(root, {"First"}), !c.full);
        EXPECT_EQ(Shown(root, {"Second"}), c.full);
        EXPECT_EQ(Child(root, {"Bow", "Percent"}).GetComponent<engine::Text>()->GetText(), c.label);
        const auto bow = Weapons().GetNextWeaponData();
        EXPECT_FALSE(bow->IsUnlocked());
        EXPECT_EQ(Child(root, {"Bow", "Render"}).GetComponent<engine::Image>()->GetSprite(),
                  bow->RenderSprite());
    }
}

TEST_F(BowPanelsTest, TheCloseButtonWaitsThreeSecondsOfRealTimeEvenWhileTheSettingsPauseTheGame) {
    auto& world = BootAtLevel(1);
    OpenProgress();
    auto& close = Child(Progress().GetGameObject(), {"Close"});
    velmora::Obj::EnableSingle<CanvasSettingController>(true);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    world.Simulate(2.9, 0.1);
    EXPECT_FALSE(close.ActiveSelf());
    world.Simulate(0.1, 0.1);
    EXPECT_TRUE(close.ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // Closed before its time, the wait dies with it; the next opening hides the button again and
    // waits its own 3 s.
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    OpenProgress();
    EXPECT_FALSE(close.ActiveSelf());
    world.Simulate(2.0, 0.1);
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    world.Simulate(0.5, 0.1);
    OpenProgress();
    world.Simulate(1.5, 0.1);
    EXPECT_FALSE(close.ActiveSelf()) << "the first opening's wait ran out after it closed";
    world.Simulate(1.5, 0.1);
    EXPECT_TRUE(close.ActiveSelf());
}

TEST_F(BowPanelsTest, TheCoinClaimNeedsFiveHundredCoinsAndTakesTheSuggestedBow) {
    auto& world = BootAtLevel(1);
    Record().CurrencyData.Count = 499;
    Record().WeaponStorageData.CurrentPercent = 60;
    OpenProgress();
    GamePlayManager* before = &Level();
    const auto bow = Weapons().GetNextWeaponData();
    Progress().ButtonClaimByCoin();
    world.StepFrames(1);
    EXPECT_TRUE(Open<CanvasBowProgressController>());
    EXPECT_EQ(&Level(), before);
    EXPECT_EQ(Record().CurrencyData.Count, 499);

    Record().CurrencyData.Count = 500;
    Progress().ButtonClaimByCoin();
    EXPECT_TRUE(bow->IsUnlocked());
    EXPECT_TRUE(bow->IsSelected());
    EXPECT_EQ(Record().CurrencyData.Count, 0);
    EXPECT_EQ(Record().WeaponStorageData.CurrentPercent, 0);
    world.StepFrames(1);
    EXPECT_NE(&Level(), before);
    const auto unlocked = Events("bow_unlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].Field("bow"), bow->Name());
    EXPECT_EQ(unlocked[0].Field("how"), "coins");
}

TEST_F(BowPanelsTest, AdBackedClaimsPayThroughTheRewardedAdAndARefusalGrantsNothing) {
    auto& world = BootAtLevel(1);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Record().CurrencyData.Count = 100;

    // Refused (not ready) and closed early: nothing, the panel stays.
    reward->Ready = false;
    OpenVictory();
    Victory().ButtonClaimX5();
    EXPECT_EQ(reward->ShowCalls, 0);
    reward->Ready = true;
    Victory().ButtonClaimX5();
    EXPECT_EQ(Ads::Reward::PlaceMent(), "victory_x5_reward");
    reward->Finish(false);
    EXPECT_TRUE(Open<CanvasVictoryController>());
    EXPECT_EQ(Record().CurrencyData.Count, 100);

    // Earned: +400 saved and in flight, then the claim.
    Victory().ButtonClaimX5();
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 500);
    EXPECT_EQ(UICoinController::CurrencyCount, 400);
    EXPECT_FALSE(Open<CanvasVictoryController>());
    ASSERT_TRUE(Open<CanvasBowProgressController>());

    // The coin ad of the bow-progress panel: +500, the panel stays.
    Progress().ButtonWatchAdsToReceiveCoin();
    EXPECT_EQ(Ads::Reward::PlaceMent(), "button_watch_ads_receive_coin_bow_progress");
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 1000);
    EXPECT_EQ(UICoinController::CurrencyCount, 900);
    EXPECT_TRUE(Open<CanvasBowProgressController>());

    // The ad claim: the suggested bow for free, then home.
    const auto bow = Weapons().GetNextWeaponData();
    GamePlayManager* before = &Level();
    Progress().ButtonClaimByAds();
    EXPECT_EQ(Ads::Reward::PlaceMent(), "claim_bow");
    reward->Finish(false);
    EXPECT_FALSE(bow->IsUnlocked());
    Progress().ButtonClaimByAds();
    reward->Finish(true);
    EXPECT_TRUE(bow->IsUnlocked());
    EXPECT_EQ(Record().CurrencyData.Count, 1000);
    world.StepFrames(1);
    EXPECT_NE(&Level(), before);

    // The shop's coin ad.
    velmora::Obj::EnableSingle<CanvasBowShopController>(true);
    Shop().ButtonAdsMoney();
    EXPECT_EQ(Ads::Reward::PlaceMent(), "button_watch_ads_to_receive_coin_bow_shop");
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 1500);

    std::vector<std::string> sources;
    for (const auto& e : Events("coins")) sources.push_back(e.Field("source") + " " + e.Field("delta"));
    EXPECT_EQ(sources, (std::vector<std::string>{"x5 400", "ad 500", "ad 500"}));
    ASSERT_EQ(Events("bow_unlocked").size(), 1u);
    EXPECT_EQ(Events("bow_unlocked")[0].Field("how"), "ad");
}

TEST_F(BowPanelsTest, EachClaimPaysAtMostOncePerOpening) {
    auto& world = BootAtLevel(1);
    world.StepTo(11.0);  // interstitials are asked for from now on
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Record().CurrencyData.Count = 100;

    // A double tap on the plain claim: the second request is refused (the network has no second ad)
    // and completes at once; the first ad's close then claims nothing more.
    OpenVictory();
    Victory().ButtonClaim();
    inter->Ready = false;
    Victory().ButtonClaim();
    ASSERT_TRUE(Open<CanvasBowProgressController>());
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    inter->Close();
    EXPECT_FALSE(Open<CanvasBowProgressController>()) << "a second claim reopened the next panel";
    inter->Ready = true;

    // The five-fold ad held open while the plain claim goes through: its reward comes too late.
    OpenVictory();
    Victory().ButtonClaimX5();
    inter->Ready = false;
    Victory().ButtonClaim();
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 100);
    EXPECT_EQ(UICoinController::CurrencyCount, 0);

    // Two taps on the coin ad, both accepted: the ad pays once, however often it reports; the panel
    // stays open, and a later ad in the same opening pays again; a reward arriving after the panel
    // has closed pays nothing.
    Progress().ButtonWatchAdsToReceiveCoin();
    Progress().ButtonWatchAdsToReceiveCoin();
    EXPECT_EQ(reward->ShowCalls, 3);
    reward->Finish(true);
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 600);
    Progress().ButtonWatchAdsToReceiveCoin();
    EXPECT_EQ(reward->ShowCalls, 4);
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 1100);
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    OpenProgress();
    Progress().ButtonWatchAdsToReceiveCoin();
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    reward->Finish(true);
    EXPECT_EQ(Record().CurrencyData.Count, 1100);

    // A double tap on the coin claim with coins for two bows buys one; an ad claim still pending
    // then unlocks nothing.
    Record().CurrencyData.Count = 1000;
    OpenProgress();
    Progress().ButtonClaimByAds();
    const std::size_t before = Unlocked();
    Progress().ButtonClaimByCoin();
    Progress().ButtonClaimByCoin();
    Progress().ButtonNoThanks();
    reward->Finish(true);
    EXPECT_EQ(Unlocked(), before + 1);
    EXPECT_EQ(Record().CurrencyData.Count, 500);
}

TEST_F(BowPanelsTest, TheShopShowsACellPerBowSelectsUnlockedBowsAndSellsARandomOne) {
    auto& world = BootAtLevel(1);
    // The start panel's shop button opens it.
    auto& button = Child(Hud().GetGameObject(), {"Start", "BowShopButton"});
    button.GetComponent<ButtonController>()->PointerClickedEvent.Invoke();
    ASSERT_TRUE(Open<CanvasBowShopController>());
    world.StepFrames(1);

    auto& root = Shop().GetGameObject();
    const auto& bows = Weapons().WeaponDataSos();
    auto cells = root.GetComponentsInChildren<ButtonBowIConController>();
    ASSERT_EQ(cells.size(), bows.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->WeaponData(), bows[i]);
        const bool unlocked = bows[i]->IsUnlocked();
        auto& cell = cells[i]->GetGameObject();
        EXPECT_EQ(Shown(cell, {"Unlock"}), unlocked);
        EXPECT_EQ(Shown(cell, {"Lock"}), !unlocked);
        EXPECT_EQ(Shown(cell, {"LockMask"}), !unlocked);
        EXPECT_EQ(Shown(cell, {"Select"}), unlocked && bows[i]->IsSelected());
        EXPECT_EQ(Child(cell, {"Render"}).GetComponent<engine::Image>()->GetSprite(),
                  bows[i]->RenderSprite());
    }
    EXPECT_EQ(Child(root, {"Selected"}).GetComponent<engine::Image>()->GetSprite(),
              Weapons().GetCurrentWeapon()->RenderSprite());

    // A locked bow's cell selects nothing; buying one selects it and its cell shows it.
    const auto standard = Weapons().GetCurrentWeapon();
    cells[1]->ButtonSelect();
    EXPECT_EQ(Weapons().GetCurrentWeapon(), standard);
    Record().CurrencyData.Count = 499;
    Shop().ButtonUseCoinToUnlock();
    EXPECT_EQ(Unlocked(), 1u);
    Record().CurrencyData.Count = 500;
    Shop().ButtonUseCoinToUnlock();
    EXPECT_EQ(Unlocked(), 2u);
    EXPECT_EQ(Record().CurrencyData.Count, 0);
    const auto bought = Weapons().GetCurrentWeapon();
    EXPECT_NE(bought, standard);
    world.StepFrames(1);
    EXPECT_EQ(Child(root, {"Selected"}).GetComponent<engine::Image>()->GetSprite(), bought->RenderSprite());
    for (auto* cell : cells)
        EXPECT_EQ(Shown(cell->GetGameObject(), {"Select"}), cell->WeaponData() == bought);
    cells[0]->ButtonSelect();  // the standard bow again
    EXPECT_EQ(Weapons().GetCurrentWeapon(), standard);

    // The unlock group goes the frame after the last bow is unlocked.
    UnlockAllBut(1);
    world.StepFrames(1);
    EXPECT_TRUE(Shown(root, {"Unlock"}));
    Record().CurrencyData.Count = 500;
    Shop().ButtonUseCoinToUnlock();
    EXPECT_EQ(Unlocked(), bows.size());
    EXPECT_TRUE(Shown(root, {"Unlock"}));
    world.StepFrames(1);
    EXPECT_FALSE(Shown(root, {"Unlock"}));

    Shop().ButtonBack();
    EXPECT_FALSE(Open<CanvasBowShopController>());
}

}  // namespace
}  // namespace game
