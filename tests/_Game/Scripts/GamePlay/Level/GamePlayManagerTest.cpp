#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/UI/ButtonController.h"

namespace game {
namespace {

using leveltest::TestNpc;

class GamePlayManagerTest : public leveltest::LevelTest {
protected:
    static bool VictoryOpen() {
        auto* panel = velmora::Obj::GetSingle<CanvasVictoryController>(true);
        return panel && panel->GetGameObject().ActiveSelf();
    }
    // A test ad network on the interstitial format whose ads stay open until the test closes them.
    static std::shared_ptr<testsupport::TestFullScreenAds> HoldInterstitials() {
        return testsupport::TestFullScreenAds::Bind(testsupport::TestFullScreenAds::Format::Inter);
    }
    static std::string TemplateOfLevelCopy() {
        LevelController* copy = Level().CurLevel();
        return copy && copy->GetGameObject().SourceTemplate() ? copy->GetGameObject().SourceTemplate()->Name()
                                                              : "";
    }
    // Ticks every target of the test level through the operations the characters call.
    void WinTestLevel() {
        Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
        Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
        Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
        ASSERT_TRUE(Level().IsWin());
    }
};

TEST_F(GamePlayManagerTest, TheFirstLevelIsSetUpFromItsTemplateWithTheHudAndTheCheckpoint) {
    BootAtLevel(1);
    EXPECT_EQ(TemplateOfLevelCopy(), "level_1");
    ASSERT_TRUE(Level().RuntimeLevelData());
    EXPECT_EQ(Level().RuntimeLevelData()->CurrentEmoji, Emoji("emoji_happy"));
    EXPECT_EQ(Level().NpcControllers().size(), 6u);
    EXPECT_FALSE(Level().IsPlay());
    EXPECT_TRUE(Hud().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Hud().StartPanel()->ActiveSelf());
    EXPECT_FALSE(Hud().PlayPanel()->ActiveSelf());
    ASSERT_EQ(Sent("checkpoint_level").size(), 1u);
    EXPECT_EQ(Sent("checkpoint_level")[0].Field("level"), "1");
}

TEST_F(GamePlayManagerTest, ANewLevelStopsEverySoundButTheMusicAndRestartsAFullBowBar) {
    auto& world = BootAtLevel(1);
    const auto music = GameManager::Ins->BackgroundMusicAudioInstance();
    ASSERT_TRUE(music);
    auto clip = engine::AssetDatabase::Find<velmora::AudioClipInfoSO>("bg_music_info");
    const auto other = velmora::AudioManager::Ins->PlayAudio(clip);
    ASSERT_TRUE(other);
    ASSERT_NE(other.Get(), music.Get());
    ASSERT_TRUE(other->Source()->IsPlaying());
    Record().WeaponStorageData.CurrentPercent = 100;

    Level().ToHome();
    world.StepFrames(1);
    EXPECT_FALSE(other->Source()->IsPlaying());
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_EQ(Record().WeaponStorageData.CurrentPercent, 0);
}

TEST_F(GamePlayManagerTest, LevelsPastTheAuthoredOnesCycleThroughTheLastSixteen) {
    // Twenty templates named t1..t20, each the test level.
    std::vector<std::string> names;
    auto level = engine::TemplateLibrary::Find("test_level");
    for (int i = 1; i <= 20; ++i) {
        names.push_back("t" + std::to_string(i));
        engine::TemplateLibrary::Register(names.back(),
                                          [level](engine::GameObject& root) { level->Build(root); });
    }
    struct Case {
        std::int32_t level;
        const char* expected;
    } cases[] = {{1, "t1"},
                 {20, "t20"},
                 {21, "t20"},
                 {22, "t20"},
                 {33, "t16"},
                 {47, "t20"},
                 {48, "t15"},
                 {0, "t1"},
                 {-7, "t1"},
                 {std::numeric_limits<std::int32_t>::min(), "t1"},
                 {std::numeric_limits<std::int32_t>::max(), "t20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelList()->SetLevels(names);
        BootAtLevel(c.level);
        EXPECT_EQ(TemplateOfLevelCopy(), c.expected);
    }
}

TEST_F(GamePlayManagerTest, WithTheRemoteFlagOffPlayStartsAtOnceWithoutAnAdRequest) {
    auto& world = BootAtLevel(1);
    world.Simulate(11.0);
    auto ads = HoldInterstitials();
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();
    EXPECT_TRUE(Level().IsPlay());
    EXPECT_EQ(ads->ShowCalls, 0);
    EXPECT_FALSE(Hud().StartPanel()->ActiveSelf());
    EXPECT_TRUE(Hud().PlayPanel()->ActiveSelf());
    ASSERT_EQ(Sent("g_game_start").size(), 1u);
    EXPECT_EQ(Sent("g_game_start")[0].Field("level"), "1");
}

TEST_F(GamePlayManagerTest, TheInterstitialIsSkippedInTheFirstTenSecondsAndBeforeTheFirstLevel) {
    auto& world = BootAtLevel(1);
    auto ads = HoldInterstitials();
    world.Simulate(9.0);
    Level().ToPlay();
    EXPECT_TRUE(Level().IsPlay());
    EXPECT_EQ(ads->ShowCalls, 0);

    BootAtLevel(-1);
    auto later = HoldInterstitials();
    _world->Simulate(11.0);
    Level().ToPlay();
    EXPECT_TRUE(Level().IsPlay());
    EXPECT_EQ(later->ShowCalls, 0);
}

TEST_F(GamePlayManagerTest, AfterTenSecondsPlayWaitsForTheInterstitialAndASecondPressAsksAgain) {
    auto& world = BootAtLevel(1);
    world.Simulate(10.0);
    auto ads = HoldInterstitials();
    Level().ToPlay();
    EXPECT_EQ(ads->ShowCalls, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "drag_to_move");
    EXPECT_FALSE(Level().IsPlay());
    Level().EnterTriggerArea();
    EXPECT_FALSE(Level().IsTriggerArea());  // aiming needs play

    Level().ToPlay();
    EXPECT_EQ(ads->ShowCalls, 2);
    EXPECT_EQ(Sent("g_game_start").size(), 2u);
    ads->Close();
    EXPECT_TRUE(Level().IsPlay());
    Level().EnterTriggerArea();
    EXPECT_TRUE(Level().IsTriggerArea());
    Level().ExitTriggerArea();
    EXPECT_FALSE(Level().IsTriggerArea());
    Level().ToPlay();  // playing already: nothing
    EXPECT_EQ(ads->ShowCalls, 2);
}

TEST_F(GamePlayManagerTest, AnInterstitialThatCompletesAfterTheLevelWasLeftDoesNothing) {
    for (bool destroyedFirst : {false, true}) {
        SCOPED_TRACE(destroyedFirst ? "after the old level is gone" : "in the frame it was left");
        auto& world = BootAtLevel(1);
        world.Simulate(10.0);
        auto ads = HoldInterstitials();
        GamePlayManager& old = Level();
        engine::Handle<GamePlayManager> oldHandle(&old);
        old.ToPlay();
        old.ToHome();  // the victory, bow-progress and settings panels' way home or to a restart
        GamePlayManager& fresh = Level();
        ASSERT_NE(&fresh, &old);
        if (destroyedFirst) {
            world.StepFrames(1);
            EXPECT_FALSE(oldHandle);
        }
        ads->Close();
        if (oldHandle) {
            EXPECT_FALSE(oldHandle->IsPlay());
        }
        EXPECT_FALSE(Level().IsPlay());
        EXPECT_FALSE(Hud().PlayPanel()->ActiveSelf());
        EXPECT_TRUE(Hud().StartPanel()->ActiveSelf());
    }
}

TEST_F(GamePlayManagerTest, SelectingAnEmojiSetsItRaisesTheEventAndHidesTheTutorialHand) {
    BootTestLevel();
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();  // the buttons sit on the play panel
    Hud().ShowTutHand();
    int changes = 0;
    engine::Action<> count([&] { ++changes; });
    GamePlayManager::EmojiChangeEvent.AddEvent(count, 0);
    // The HUD's second button is the level's second emoji.
    auto buttons = Hud().EmojiUIHolder()->GetGameObject().Children();
    ASSERT_EQ(buttons.size(), 3u);  // the background and two buttons
    buttons[2]->GetComponent<ButtonController>()->OnPointerClick({});
    EXPECT_EQ(Level().RuntimeLevelData()->CurrentEmoji, Emoji("emoji_cry"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Hud().HandTut()->ActiveSelf());
    GamePlayManager::EmojiChangeEvent.RemoveEvent(count);
}

TEST_F(GamePlayManagerTest, ASingleHitTicksOnlyTheFirstMatchingTargetAndItsRow) {
    BootTestLevel();
    auto& targets = Targets();
    Level().TriggerEmoji(H(Npc("Man")), Emoji("emoji_cry"));      // no target for a crying man
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_happy"));  // the couple target takes no single
    EXPECT_FALSE(targets[0].IsOk || targets[1].IsOk || targets[2].IsOk);

    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    EXPECT_TRUE(targets[0].IsOk);
    EXPECT_FALSE(targets[1].IsOk);
    ASSERT_TRUE(targets[0].UILevelTargetController);
    EXPECT_TRUE(targets[0].UILevelTargetController->TickGo()->ActiveSelf());
    EXPECT_FALSE(targets[1].UILevelTargetController->TickGo()->ActiveSelf());
    ASSERT_EQ(Events("target_ticked").size(), 1u);
    EXPECT_EQ(Events("target_ticked")[0].Field("target"), "0");

    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    EXPECT_TRUE(targets[1].IsOk);
    EXPECT_FALSE(Level().IsWin());
}

TEST_F(GamePlayManagerTest, ACoupleTargetIsTickedByItsKindsInEitherOrder) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "woman and man" : "man and woman");
        BootTestLevel();
        auto& targets = Targets();
        Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Boy")), Emoji("emoji_happy"));
        Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_cry"));
        EXPECT_FALSE(targets[2].IsOk);
        if (reversed)
            Level().TriggerCoupleSuccess(H(Npc("Woman")), H(Npc("Man")), Emoji("emoji_happy"));
        else
            Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
        EXPECT_TRUE(targets[2].IsOk);
        EXPECT_FALSE(targets[0].IsOk);
    }
}

TEST_F(GamePlayManagerTest, TheWinPaysCoinsAndBowProgressRaisesTheLevelAndOpensTheVictoryPanelLater) {
    struct Case {
        std::int32_t percent, expected;
    } cases[] = {{0, 20}, {80, 100}, {100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        auto& world = BootTestLevel(4);
        Record().WeaponStorageData.CurrentPercent = c.percent;
        Record().CurrencyData.Count = 250;
        WinTestLevel();
        EXPECT_EQ(Record().WeaponStorageData.CurrentPercent, c.expected);
        EXPECT_EQ(Record().CurrencyData.Count, 350);
        EXPECT_EQ(UICoinController::CurrencyCount, 100);
        EXPECT_EQ(Record().LevelData.CurrentLevel, 5);
        ASSERT_EQ(Sent("g_game_end").size(), 1u);
        EXPECT_EQ(Sent("g_game_end")[0].Field("level"), "4");
        EXPECT_EQ(Sent("g_game_end")[0].Field("result"), "win");

        world.StepFrames(5, 0.25);
        EXPECT_FALSE(VictoryOpen());
        world.StepFrames(1, 0.25);  // 1.5 s of scaled time
        EXPECT_TRUE(VictoryOpen());

        // The claim plays the coin flight, which releases the coins in flight when its first coin
        // lands, and opens the bow-progress panel; no thanks goes on to the next level.
        velmora::Obj::GetSingle<CanvasVictoryController>(true)->ButtonClaim();
        EXPECT_EQ(UICoinController::CurrencyCount, 100);
        EXPECT_TRUE(world.RunUntil([] { return UICoinController::CurrencyCount == 0; }, 2.0));
        auto* progress = velmora::Obj::GetSingle<CanvasBowProgressController>(true);
        ASSERT_TRUE(progress && progress->GetGameObject().ActiveSelf());
        progress->ButtonNoThanks();
        world.StepFrames(1);
        EXPECT_FALSE(Level().IsWin());
        EXPECT_EQ(Record().LevelData.CurrentLevel, 5);
    }
}

TEST_F(GamePlayManagerTest, TheVictoryDelayStandsStillAtTimeScaleZeroAndDiesWithTheLevel) {
    auto& world = BootTestLevel();
    WinTestLevel();
    engine::Time::SetTimeScale(0);
    world.Simulate(10.0);
    EXPECT_FALSE(VictoryOpen());
    engine::Time::SetTimeScale(1);
    world.StepFrames(6, 0.25);
    EXPECT_TRUE(VictoryOpen());

    BootTestLevel();
    WinTestLevel();
    _world->StepFrames(2, 0.25);
    Level().ToHome();
    _world->Simulate(5.0, 0.25);
    EXPECT_FALSE(VictoryOpen());
}

TEST_F(GamePlayManagerTest, NothingIsTickedAfterTheWinAndTheLevelRaiseSaturates) {
    BootTestLevel(std::numeric_limits<std::int32_t>::max());
    WinTestLevel();
    EXPECT_EQ(Record().LevelData.CurrentLevel, std::numeric_limits<std::int32_t>::max());
    for (auto& target : Targets()) target.IsOk = false;
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
    for (const auto& target : Targets()) EXPECT_FALSE(target.IsOk);
    EXPECT_EQ(Events("target_ticked").size(), 3u);
    EXPECT_EQ(Sent("g_game_end").size(), 1u);
}

// The authored first level: standing characters, one single target for a happy man. A happy man
// and a happy woman pair and meet; once they perform, two bystanders stand by them until the
// couple's success a second later.
TEST_F(GamePlayManagerTest, BystandersReactToACoupleOnlyBeforeTheWin) {
    for (const bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst ? "won first" : "before the win");
        auto& world = BootAtLevel(1);
        NpcController* man = nullptr;
        NpcController* woman = nullptr;
        std::vector<NpcVeskaController*> others;
        for (const auto& npc : Level().NpcControllers()) {
            if (!man && npc->NpcDataSo() == Kind("npc_man"))
                man = npc.Get();
            else if (!woman && npc->NpcDataSo() == Kind("npc_woman"))
                woman = npc.Get();
            else
                others.push_back(dynamic_cast<NpcVeskaController*>(npc.Get()));
        }
        ASSERT_TRUE(man && woman);
        ASSERT_GE(others.size(), 2u);
        if (wonFirst) {
            Level().TriggerEmoji(H(*man), Emoji("emoji_happy"));
            ASSERT_TRUE(Level().IsWin());
        }
        Level().InvokeEmojiHitNpcEvent({Emoji("emoji_happy"), woman->GetTransform().Position()});
        Level().InvokeEmojiHitNpcEvent({Emoji("emoji_happy"), man->GetTransform().Position()});
        ASSERT_TRUE(
            world.RunUntil([&] { return man->IsDoingCoupleAction() && woman->IsDoingCoupleAction(); }, 15.0));
        auto placeBystanders = [&] {
            for (int i : {0, 1})
                others[i]->GetTransform().SetPosition(man->GetTransform().Position() +
                                                      engine::Vector3{1, 0, static_cast<float>(i)});
        };
        const bool reacted = world.RunUntil(
            [&] {
                placeBystanders();  // standing characters walk back to their places
                return others[0]->IsInReaction() || others[1]->IsInReaction();
            },
            3.0);
        EXPECT_EQ(reacted, !wonFirst);
    }
}

TEST_F(GamePlayManagerTest, ACoupleMeetsAroundItsMidpointAndIsWatchedUntilAnEmojiChanges) {
    auto& world = BootTestLevel();
    TestNpc& man = Npc("Man");
    TestNpc& woman = Npc("Woman");
    man.SetEmoji(Emoji("emoji_happy"));
    woman.SetEmoji(Emoji("emoji_happy"));
    const float d1 = Kind("npc_man")
                         ->NpcEmojiSettingInfo()
                         .GetEmojiSettingData(Emoji("emoji_happy"))
                         .MeetFarAwayFromCenter;
    const float d2 = Kind("npc_woman")
                         ->NpcEmojiSettingInfo()
                         .GetEmojiSettingData(Emoji("emoji_happy"))
                         .MeetFarAwayFromCenter;

    Level().MakeCouple(H(man), H(woman));
    ASSERT_EQ(man.Calls.size(), 1u);
    ASSERT_EQ(woman.Calls.size(), 1u);
    EXPECT_EQ(TestNpc::Order, (std::vector<std::string>{"Man couple", "Woman couple"}));
    const engine::Vector3 mid{2, 0, 0};
    EXPECT_EQ(man.Calls[0].To, (engine::Vector3{2 - d1, 0, 0}));
    EXPECT_EQ(woman.Calls[0].To, (engine::Vector3{2 + d2, 0, 0}));
    EXPECT_EQ(man.Calls[0].LookAt, mid);
    EXPECT_EQ(man.Calls[0].Other, &woman);
    EXPECT_TRUE(man.Calls[0].TriggerEventWhenMeet);
    EXPECT_EQ(woman.Calls[0].Other, &man);
    EXPECT_FALSE(woman.Calls[0].TriggerEventWhenMeet);
    EXPECT_EQ(Events("couple_made").size(), 1u);

    auto effects = [] { return velmora::Obj::Gets<EmojiCoupleObjController>(false); };
    world.StepFrames(3);
    man.SetDoingCoupleAction(true);
    world.StepFrames(3);
    EXPECT_TRUE(effects().empty());  // only once both perform
    woman.SetDoingCoupleAction(true);
    world.StepFrames(1);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0]->GetTransform().Position(), mid);
    EXPECT_EQ(effects()[0]->GetGameObject().Parent(), &Level().GetGameObject());
    world.StepFrames(3);
    EXPECT_EQ(effects().size(), 1u);  // one effect per couple

    TestNpc::Order.clear();
    woman.SetEmoji(Emoji("emoji_cry"));
    world.StepFrames(2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(TestNpc::Order, (std::vector<std::string>{"Man cancel", "Woman cancel"}));
    world.StepFrames(3);
    EXPECT_EQ(TestNpc::Order.size(), 2u);  // the watch has ended
}

TEST_F(GamePlayManagerTest, CharactersOnOnePointMeetThereWithoutANotANumber) {
    BootTestLevel();
    TestNpc& man = Npc("Man");
    TestNpc& woman = Npc("Woman");
    woman.GetTransform().SetPosition({0, 0, 0});
    man.SetEmoji(Emoji("emoji_happy"));
    woman.SetEmoji(Emoji("emoji_happy"));
    Level().MakeCouple(H(man), H(woman));
    EXPECT_EQ(man.Calls[0].To, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(woman.Calls[0].To, (engine::Vector3{0, 0, 0}));
}

TEST_F(GamePlayManagerTest, TheTutorialHandShowsOnLevelThreeOnlyTheFirstTime) {
    struct Case {
        std::int32_t level;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {3, false}};  // the flag stays triggered for the installation
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto& world = BootTestLevel(c.level);
        world.Simulate(2.0);  // the app record with its once-only flags has loaded
        ASSERT_TRUE(velmora::App::IsInitDone());
        AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
        Level().ToPlay();
        EXPECT_EQ(Hud().HandTut()->ActiveSelf(), c.shown);
        world.SendQuit();  // the flags are stored
    }
    EXPECT_TRUE(velmora::App::LifeTime::IsTriggered(GamePlayManager::TutorialFlag));
}

TEST_F(GamePlayManagerTest, TheHitEventCarriesItsRecordAndIsLogged) {
    BootTestLevel();
    std::vector<EmojiHitNpcEventInfo> seen;
    engine::Action<EmojiHitNpcEventInfo> listen([&](EmojiHitNpcEventInfo info) { seen.push_back(info); });
    GamePlayManager::EmojiHitNpcEvent.AddEvent(listen, 0);
    Level().InvokeEmojiHitNpcEvent({Emoji("emoji_cool"), {1, 2, 3}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].EmojiType, Emoji("emoji_cool"));
    EXPECT_EQ(seen[0].Position, (engine::Vector3{1, 2, 3}));
    ASSERT_EQ(Events("emoji_hit").size(), 1u);
    EXPECT_EQ(Events("emoji_hit")[0].Field("emoji"), "emoji_cool");
    GamePlayManager::EmojiHitNpcEvent.RemoveEvent(listen);
}

}  // namespace
}  // namespace game
