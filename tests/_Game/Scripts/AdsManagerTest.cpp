/*
 * Drives the ad policy inside a booted level and checks what reached the ad network, which
 * placement was recorded and how often the caller's completion ran. Test networks stand in for
 * real ones: a request is carried out once one is bound, and the test then ends the ad by hand
 * with Finish or Close, or lets the network's mode decide. World time is simulated, so the
 * start-up and capping windows can be approached to the half second. A level must be booted before
 * the policy is used, because the policy object comes with it.
 */
#include "_Game/Scripts/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "engine/core/Log.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "tests/support/TestAds.h"
#include "velmora/_Game/Ads/Ads.h"
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"

namespace game {
namespace {

using testsupport::TestFullScreenAds;
using testsupport::TestStayingAds;
using Full = TestFullScreenAds::Format;
using velmora::RemoteConfigData;
using velmora::SuperDataType;

class AdsManagerTest : public leveltest::LevelTest {
protected:
    // Counts the runs of a completion. The action captures this, so a copied Calls would go on
    // counting into the original; keep the object where it was created.
    struct Calls {
        int Count = 0;
        engine::Action<> Action = engine::Action<>([this] { ++Count; });
    };
    // Dereferences the current instance without a check, so a level has to be booted first.
    static AdsManager& Policy() { return *AdsManager::Ins.Get(); }
};

TEST_F(AdsManagerTest, AtCreationItAsksForTheBannerAndSetsBothCappings) {
    BootAtLevel(1);
    ASSERT_TRUE(AdsManager::Ins);
    EXPECT_TRUE(Ads::CollapseBanner::IsShowing());
    EXPECT_EQ(Ads::CollapseBanner::Placement(), "default");
    EXPECT_FALSE(Ads::CollapseBanner::IsCollapse());
    EXPECT_EQ(Ads::FullSceneAds::DefaultCapping(), 20);
    EXPECT_EQ(Ads::AppOpen::Capping(), 1.0f);
    auto banner = TestStayingAds::Bind(TestStayingAds::Format::CollapseBanner);
    EXPECT_EQ(banner->ShowCalls, 1);  // the early request, carried out by the first binder
}

// The completion runs whether or not an ad is shown, because the caller's flow goes on from it. A
// skipped request completes at once, a shown one at Finish.
TEST_F(AdsManagerTest, AnInterstitialIsSkippedInTheFirstTenSecondsAndBelowLevelZero) {
    auto& world = BootAtLevel(1);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    Calls done;
    world.StepTo(9.0);
    Policy().ShowInter("level_win", done.Action);
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(inter->ShowCalls, 0);

    world.StepTo(11.0);
    Policy().ShowInter("level_win", done.Action);
    EXPECT_EQ(inter->ShowCalls, 1);
    EXPECT_EQ(done.Count, 1);
    inter->Finish();
    EXPECT_EQ(done.Count, 2);

    // The 30 simulated seconds outlast the default capping of 20, so the level below zero is what
    // holds this request back.
    Record().LevelData.CurrentLevel = -1;
    world.Simulate(30.0, 0.5);
    Policy().ShowInter("level_win", done.Action);
    EXPECT_EQ(done.Count, 3);
    EXPECT_EQ(inter->ShowCalls, 1);
}

TEST_F(AdsManagerTest, ARefusedInterstitialCompletesThroughItsFailureOnce) {
    auto& world = BootAtLevel(1);
    world.StepTo(11.0);
    Calls done;
    // The placement is recorded even though the request is refused, and the completion comes
    // through the failure path.
    Policy().ShowInter("drag_to_move", done.Action);  // no network bound
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "drag_to_move");

    auto inter = TestFullScreenAds::Bind(Full::Inter);
    inter->Mode = TestFullScreenAds::ShowMode::FailToShow;
    Policy().ShowInter("drag_to_move", done.Action);
    EXPECT_EQ(done.Count, 2);
    inter->Close();  // a stray close after the failure completes nothing more
    EXPECT_EQ(done.Count, 2);
}

// The policy counts holders. After the stray hide the count goes 0, 1, 2, 1, 0, and the network
// sees one show at the step from 0 to 1 and one hide at the step from 1 to 0. The second holder
// does not replace the first one's placement.
TEST_F(AdsManagerTest, TheMediumRectangleStaysWhileAnyPanelHoldsItAndAStrayHideIsANoOp) {
    BootAtLevel(1);
    auto mrec = TestStayingAds::Bind(TestStayingAds::Format::Mrec);
    Policy().HideMrec();  // more hides than shows: the count stays at 0
    EXPECT_EQ(Policy().MrecRequestCount(), 0);
    Policy().ShowMrec("setting");
    Policy().ShowMrec("victory");
    EXPECT_EQ(mrec->ShowCalls, 1);
    EXPECT_EQ(Ads::Mrec::Placement(), "setting");
    Policy().HideMrec();
    EXPECT_TRUE(Ads::Mrec::IsShowing());
    EXPECT_EQ(mrec->HideCalls, 0);
    Policy().HideMrec();
    EXPECT_FALSE(Ads::Mrec::IsShowing());
    EXPECT_EQ(mrec->HideCalls, 1);
    // If this extra hide took the count to -1, the next show would bring it just to 0 and the
    // rectangle would stay down.
    Policy().HideMrec();
    Policy().ShowMrec("bowprogress");
    EXPECT_TRUE(Ads::Mrec::IsShowing());
    EXPECT_EQ(mrec->ShowCalls, 2);
}

// The flag follows the latest load result and is false before there is one.
TEST_F(AdsManagerTest, TheMediumRectangleLoadResultsAreFollowed) {
    BootAtLevel(1);
    auto mrec = TestStayingAds::Bind(TestStayingAds::Format::Mrec);
    EXPECT_FALSE(Policy().MrecLoaded());
    mrec->Load();
    EXPECT_TRUE(Policy().MrecLoaded());
    mrec->FailLoad();
    EXPECT_FALSE(Policy().MrecLoaded());
}

TEST_F(AdsManagerTest, RemoteValuesAreAppliedEachUnderItsOwnGuard) {
    // The remote data, then the settings expected once it is applied. A value that does not parse
    // leaves its default (20, true or 4) in place and logs one exception, without stopping the
    // keys beside it: in the last case "maybe" and "12.5" fail, which makes two exceptions, while
    // 9 is still taken and the unknown key is ignored.
    struct Case {
        RemoteConfigData data;
        std::int32_t capping;
        bool dragToMove;
        std::int32_t minLoading;
        std::size_t exceptions;
    } cases[] = {
        {{{"inter_capping", SuperDataType("30")}}, 30, true, 4, 0},
        {{{"inter_capping", SuperDataType("abc")}}, 20, true, 4, 1},
        {{{"inter_capping", SuperDataType("0")}}, 0, true, 4, 0},  // the operator's setting, unchecked
        {{{"inter_capping", SuperDataType("-5")}}, -5, true, 4, 0},
        {{{"drag_to_move_inter", SuperDataType("False")}, {"min_loading_duration", SuperDataType("7")}},
         20,
         false,
         7,
         0},
        {{{"drag_to_move_inter", SuperDataType("maybe")},
          {"inter_capping", SuperDataType("12.5")},
          {"min_loading_duration", SuperDataType("9")},
          {"other", SuperDataType("x")}},
         20,
         true,
         9,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.capping));
        // A fresh boot brings the defaults back, so a value left by the previous case cannot make
        // this one pass.
        BootAtLevel(1);
        // Capturing starts after the boot, which keeps start-up lines out of the exception count.
        engine::LogCapture log;
        velmora::RemoteConfig::InvokeReceiveData(c.data);
        EXPECT_EQ(Ads::FullSceneAds::DefaultCapping(), c.capping);
        EXPECT_EQ(static_cast<bool>(AdsManager::INTER_DRAG_TO_MOVE_ENABLED), c.dragToMove);
        EXPECT_EQ(static_cast<std::int32_t>(AdsManager::MIN_LOADING_DURATION), c.minLoading);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), c.exceptions);
    }
}

TEST_F(AdsManagerTest, ARemoteCappingOfThirtySpacesInterstitialsThirtySeconds) {
    auto& world = BootAtLevel(1);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    velmora::RemoteConfig::InvokeReceiveData({{"inter_capping", SuperDataType("30")}});
    // The first ad is shown and finished at 11 s. At 40.5 s just 29.5 s have passed, so the
    // request is skipped but completes; at 41 s exactly 30 s have passed, and that is already
    // enough.
    world.StepTo(11.0);
    Policy().ShowInter("level_win", {});
    inter->Finish();
    world.StepTo(40.5);
    Calls done;
    Policy().ShowInter("level_win", done.Action);
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(inter->ShowCalls, 1);
    world.StepTo(41.0);
    Policy().ShowInter("level_win", done.Action);
    EXPECT_EQ(inter->ShowCalls, 2);
}

TEST_F(AdsManagerTest, ReturningFromAnotherAppShowsTheSwitchAppAdOnlyAfterTwoSecondsAndAUsersSwitch) {
    struct Case {
        const char* name;
        double pauseAt;
        bool byInterstitial;
        bool ready;
        int appOpenShows;
    } cases[] = {{"a pause 1 s after start", 1.0, false, true, 0},
                 {"a pause 3 s after start", 3.0, false, true, 1},
                 {"no app-open ad ready", 3.0, false, false, 0},
                 {"the interstitial's own pause", 12.0, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& world = BootAtLevel(1);
        auto appOpen = TestFullScreenAds::Bind(Full::AppOpen);
        auto inter = TestFullScreenAds::Bind(Full::Inter);
        appOpen->Ready = c.ready;
        world.StepTo(c.pauseAt);
        // At 12 s the interstitial is past the start-up window and really opens. It is left
        // unfinished, so the pause that follows belongs to it and the return must not count as a
        // user's switch of apps.
        if (c.byInterstitial) Policy().ShowInter("level_win", {});
        world.SendPause(true);
        world.StepFrames(3);
        EXPECT_EQ(appOpen->ShowCalls, 0);  // not while paused
        world.SendPause(false);
        world.StepFrames(2);
        EXPECT_EQ(appOpen->ShowCalls, c.appOpenShows);
        if (c.appOpenShows) {
            EXPECT_EQ(Ads::AppOpen::PlaceMent(), "switch_app");
        }
    }
}

TEST_F(AdsManagerTest, APlayingModeInterstitialIsAskedOnlyWhilePlaying) {
    auto& world = BootAtLevel(1);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    // In this mode the ad runs through within the request itself, which is why the completion is
    // counted below without a call to Finish.
    inter->Mode = TestFullScreenAds::ShowMode::Fill;
    world.StepTo(11.0);
    Calls done;
    Policy().TryShowInterWhenPlaying("button_setting", done.Action);
    EXPECT_EQ(done.Count, 1);
    EXPECT_EQ(inter->ShowCalls, 0);

    // Switched off before play starts, to keep the drag-to-move interstitial out of the show count
    // checked below.
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Level().ToPlay();
    ASSERT_TRUE(Level().IsPlay());
    Policy().TryShowInterWhenPlaying("button_setting", done.Action);
    EXPECT_EQ(inter->ShowCalls, 1);
    // The network gets one fixed placement for requests made while playing, not the
    // "button_setting" the caller passed.
    EXPECT_EQ(Ads::Inter::PlaceMent(), "click_button_when_in_playing_mode");
    EXPECT_EQ(done.Count, 2);
}

// Here the action is the grant itself, unlike an interstitial's completion. A refusal or an ad
// closed early must therefore leave it uncalled, or the reward would be given for nothing.
TEST_F(AdsManagerTest, ARewardedAdGrantsOnlyWhenEarnedAndARefusalCallsNothing) {
    BootAtLevel(1);
    Calls earned;
    Policy().ShowReward("claim_bow", earned.Action);  // no network bound
    EXPECT_EQ(earned.Count, 0);
    auto reward = TestFullScreenAds::Bind(Full::Reward);
    Policy().ShowReward("claim_bow", earned.Action);
    reward->Finish(false);
    EXPECT_EQ(earned.Count, 0);
    Policy().ShowReward("victory_x5_reward", earned.Action);
    reward->Finish(true);
    EXPECT_EQ(earned.Count, 1);
    EXPECT_EQ(Ads::Reward::PlaceMent(), "victory_x5_reward");
}

TEST_F(AdsManagerTest, TheVictoryPanelHoldsTheMediumRectangleAndClaimsBehindTheLevelWinInterstitial) {
    auto& world = BootAtLevel(1);
    auto inter = TestFullScreenAds::Bind(Full::Inter);
    auto* panel = velmora::Obj::GetSingle<CanvasVictoryController>(true);
    ASSERT_NE(panel, nullptr);
    // Past the ten-second start-up window; earlier, the claim would go through without an ad and
    // there would be no wait to observe.
    world.StepTo(11.0);
    panel->GetGameObject().SetActive(true);
    EXPECT_TRUE(Ads::Mrec::IsShowing());
    EXPECT_EQ(Ads::Mrec::Placement(), "victory");
    panel->ButtonClaim();
    EXPECT_EQ(inter->ShowCalls, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "level_win");
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());  // the claim waits for the ad
    inter->Finish();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // The bow-progress panel took its request before the victory panel gave its own back: the medium
    // rectangle stays up through the change.
    EXPECT_TRUE(Ads::Mrec::IsShowing());
    // One holder is left, the bow-progress panel, so disabling it takes the count to 0 and the
    // rectangle down.
    EXPECT_EQ(Policy().MrecRequestCount(), 1);
    velmora::Obj::DisableSingle<CanvasBowProgressController>(true);
    EXPECT_FALSE(Ads::Mrec::IsShowing());
}

// These settings are reached through the class and not through a world's object, so without a
// reset at boot a changed value would carry over into the next world.
TEST_F(AdsManagerTest, EveryWorldStartsFromThePolicysDefaults) {
    BootAtLevel(1);
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    AdsManager::MIN_LOADING_DURATION = 1;
    BootAtLevel(1);
    EXPECT_TRUE(AdsManager::INTER_DRAG_TO_MOVE_ENABLED);
    EXPECT_EQ(static_cast<std::int32_t>(AdsManager::MIN_LOADING_DURATION), 4);
}

}  // namespace
}  // namespace game
