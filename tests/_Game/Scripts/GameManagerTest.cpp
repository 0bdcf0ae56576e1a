/*
 * Boots the game in a test world and follows it until a level runs, then checks how that level is
 * replaced. Some tests boot the full game scene; others use a small scene whose dependency gate
 * starts empty, so that the test decides when it opens. In the small scene the level carries a
 * probe that records what it saw on waking and whether it ran after losing its place as the
 * current level. Levels are looked up afresh under the manager's holder, because a replaced one is
 * destroyed at the end of the frame.
 */
#include "_Game/Scripts/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFile.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace game {
namespace {

// A NIST server starts its reply with a new line, so the time stands at offset 7.
constexpr const char* kDaytimeReply = "\n61392 26-12-18 08:46:23 00 0 0 812.3 UTC(NIST) * \n";
constexpr const char* kRecordKey = "EmojiShooter_UserData";
// Compared as a whole string, so field order and null values count, and a new field in the record
// means a change here. The weapon id is still null in this first record; the second-start test
// finds one filled in.
constexpr const char* kFirstRecord =
    R"({"GameSetting":{"Music":100,"Sound":100,"Vibrate":true},"LevelData":{"CurrentLevel":1},)"
    R"("CurrencyData":{"Count":0},"WeaponStorageData":{"CurrentPercent":0,"WeaponUnlockeds":null,)"
    R"("CurrentWeaponId":null,"SuggestWeaponId":null}})";

// Rides on a running level: counts its updates and routine steps, notes what it saw when it woke and
// whether it ever ran while another level was the running one.
class LevelProbe : public engine::Behaviour {
public:
    // The clock's state is noted here and not later, because only its value at waking can show
    // that the clock was started before the level was made.
    void Awake() override {
        SawClock = velmora::DateTimeExtensions::IsInit();
        SawRecord = UserManager::IsInitDone();
        StartRoutine(IeCount());
    }
    void Update() override {
        ++Updates;
        CheckLevel();
    }
    // Waits before it counts, so the step count covers later frames and not the waking itself. The
    // loop has no end of its own and runs for as long as the level keeps its routines going.
    engine::Routine IeCount() {
        for (;;) {
            co_await engine::NextFrame{};
            ++Steps;
            CheckLevel();
        }
    }
    // Compares the running level with the GamePlayManager on the probe's own object. They differ
    // once another level has taken over, so a call at that point is a stray run.
    void CheckLevel() {
        if (GamePlayManager::Ins.Get() != GetComponent<GamePlayManager>()) ++StrayRuns;
    }

    bool SawClock = false;
    bool SawRecord = false;
    int Updates = 0;
    int Steps = 0;
    // Updates and routine steps of any probe made while its level was not the running one; kept
    // here because the probe itself is gone by the time a test could read it.
    static inline int StrayRuns = 0;
};

// Calls ToGamePlay from its Update once armed; it updates before every level (lower order).
class LevelRestarter : public engine::Behaviour {
public:
    int ExecutionOrder() const override { return -100; }
    void Update() override {
        if (!Armed) return;
        // Disarmed before the call, so arming it once causes exactly one restart.
        Armed = false;
        GameManager::Ins->ToGamePlay();
    }
    bool Armed = false;
};

// Adds a probed level and a minimal boot scene to the game's test base. Tests that use BootOnly
// have to register a gate entry themselves before a level can appear.
class GameManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ComponentRegistry::Register<LevelProbe>("LevelProbe");
        // The counter is static and outlives each test, so strays from an earlier test would
        // otherwise be counted in the next.
        LevelProbe::StrayRuns = 0;
        // The probe has to sit on the same object as the GamePlayManager, because CheckLevel looks
        // for its level there. The boot scene below refers to this template by the name given
        // here.
        engine::TemplateLibrary::Register("ProbedLevel", [](engine::GameObject& root) {
            root.AddComponent<GamePlayManager>();
            root.AddComponent<LevelProbe>();
        });
        // Boot alone: no save record, so the gate is whatever the test registers.
        _bootOnly = engine::TemplateFiles::Read(R"({"template":"BootOnly","root":{"children":[
            {"name":"GameManager","components":[{"type":"GameManager","fields":{
                "_gamePlayManagerPrefab":"ProbedLevel","_holder":{"object":"Holder"},"_bgMusic":"bg_music_info"}}]},
            {"name":"AudioManager","components":[{"type":"AudioManager","fields":{
                "infos":[{"AudioSourceSettingSO":"music_setting","InitCount":1}]}}]},
            {"name":"Holder"}]}})",
                                                "boot_only.json");
    }

    // Gives a list of the levels under the holder as they are now, or an empty list while there is
    // no manager or holder. A replaced level stays in it until the end of its last frame, so a
    // caller in mid-frame has to look at ActiveSelf as well.
    static std::vector<engine::GameObject*> Levels() {
        GameManager* game = GameManager::Ins.Get();
        if (!game || !game->Holder()) return {};
        return game->Holder()->GetGameObject().Children();
    }
    static std::string Stored() {
        engine::PlayerPrefs::Reload();
        return engine::PlayerPrefs::GetString(kRecordKey);
    }
    testsupport::TestWorld& BootOnly() {
        // The lambda holds its own shared pointer to the template and does not reach back into the
        // fixture.
        auto scene = _bootOnly;
        return Boot([scene] { engine::Instantiate(scene); });
    }

    std::shared_ptr<const engine::Template> _bootOnly;
};

TEST_F(GameManagerTest, TheGameSceneBootsToOneRunningLevelWithInternetTimeAndMusic) {
    // The server and its port have to be in place before the boot, because the boot is what asks
    // for the time.
    enginetest::ThreadedServer daytime([](enginetest::Socket& s) { s.SendAll(kDaytimeReply); });
    UseDaytimeServer(daytime.Port());
    engine::LogCapture log;
    auto& world = BootGame();

    GameManager* game = GameManager::Ins.Get();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 120);
    EXPECT_EQ(game->GetGameObject().SceneHandle(), -1);  // kept across scene loads
    // Booting alone starts neither clock nor level; both appear with the first stepped frame
    // below.
    EXPECT_FALSE(velmora::DateTimeExtensions::IsInit());
    EXPECT_TRUE(Levels().empty());
    const auto& gate = velmora::App::AppDependencyController().AppDependencyInfos;
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].Source, "UserManager");
    EXPECT_EQ(Stored(), kFirstRecord);  // the first start writes the record as it stands

    world.StepFrames(1);
    ASSERT_TRUE(velmora::DateTimeExtensions::IsInit());
    const engine::DateTime fetched(2026, 12, 18, 8, 46, 23);
    // The clock runs on after the fetch, so the check is a window: from 08:46:23 up to, but not
    // including, 08:46:24.
    EXPECT_GE(velmora::DateTimeExtensions::TimeNow(), fetched);
    EXPECT_LT(velmora::DateTimeExtensions::TimeNow(), fetched + engine::TimeSpan::FromSeconds(1));
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->SourceTemplate(), engine::TemplateLibrary::Find("GamePlayManager"));
    ASSERT_NE(levels[0]->GetComponent<GamePlayManager>(), nullptr);
    EXPECT_EQ(GamePlayManager::Ins.Get(), levels[0]->GetComponent<GamePlayManager>());
    // Kept so that the check after two more seconds looks at this same playback and not at a newly
    // started one.
    const auto music = game->BackgroundMusicAudioInstance();
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->Source());
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_TRUE(music->Source()->Loop());
    EXPECT_EQ(music->Source()->Clip(), engine::AssetDatabase::Find<engine::AudioClip>("bg_music"));

    world.Simulate(2.0);
    EXPECT_TRUE(velmora::App::IsInitDone());  // the app record followed the trusted clock
    EXPECT_EQ(Levels().size(), 1u);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST_F(GameManagerTest, ASecondStartWithTheSameDataFolderReadsTheRecordBack) {
    BootGame().StepFrames(2);
    velmora::currency::GameCurrency::Driver().Get(0)->Add(40, "test");
    // The quit is sent while the world still exists to receive it; then the world goes and the
    // prefs are reloaded, so the second boot begins from the stored record.
    _world->SendQuit();
    _world.reset();
    engine::PlayerPrefs::Reload();

    auto& world = BootGame();
    world.StepFrames(1);
    ASSERT_EQ(Levels().size(), 1u);
    EXPECT_EQ(UserManager::Ins->UserData().CurrencyData.Count, 40);
    EXPECT_EQ(UserManager::Ins->UserData().WeaponStorageData.CurrentWeaponId,
              "3f6d2c1a-8b4e-4a57-9c2d-0e1f5a7b9c31");
    EXPECT_NE(Stored().find(R"("CurrencyData":{"Count":40})"), std::string::npos);
}

// Checks both conditions of the gate in turn: no entry at all, then a required entry whose answer
// is still false. The level may come only when an entry exists and is ready.
TEST_F(GameManagerTest, TheLevelWaitsForAGateEntryAndItsStateAndComesAfterTheClock) {
    auto& world = BootOnly();
    world.StepFrames(30);  // an empty gate is open, but nobody has registered yet
    EXPECT_TRUE(Levels().empty());
    EXPECT_FALSE(velmora::DateTimeExtensions::IsInit());

    bool ready = false;
    velmora::App::AppDependencyController().AddAppdependency(
        velmora::AppDependencyInfo("Test", true, 2.0f, engine::Func<bool>([&] { return ready; })));
    world.StepFrames(30);
    EXPECT_TRUE(Levels().empty());
    EXPECT_FALSE(velmora::DateTimeExtensions::IsInit());

    ready = true;
    world.StepFrames(1);
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    // The probe took this value when it woke, so true means the clock was started earlier in the
    // same frame that made the level.
    EXPECT_TRUE(levels[0]->GetComponent<LevelProbe>()->SawClock);
    ASSERT_TRUE(GameManager::Ins->BackgroundMusicAudioInstance());
    world.StepFrames(30);
    EXPECT_EQ(Levels().size(), 1u);  // the routine made one level and ended
}

TEST_F(GameManagerTest, AnOptionalEntryOpensTheGateAfterItsWaitInUnscaledTime) {
    auto& world = BootOnly();
    world.StepFrames(6, 0.25);  // unscaled time 1.5
    // The entry is optional and its condition is empty, so only the wait of 2 can open the gate.
    // The wait counts from this registration at 1.5; counted from the boot, it would already be
    // over during the next seven frames. Steps of 0.25 are exact in floating point, so 3.5 is met
    // without rounding.
    velmora::App::AppDependencyController().AddAppdependency(
        velmora::AppDependencyInfo("MaxMediation", false, 2.0f, engine::Func<bool>()));
    engine::Time::SetTimeScale(0);  // the gate's wait is real time
    world.StepFrames(7, 0.25);      // 3.25
    EXPECT_TRUE(Levels().empty());
    world.StepFrames(1, 0.25);  // 3.5 = 1.5 + 2
    EXPECT_EQ(Levels().size(), 1u);
    // The time scale is engine-wide, so it is put back to normal before the test ends.
    engine::Time::SetTimeScale(1);
}

// No time server is set up, so the fetch fails during the boot. The device time of 20 December
// differs from the 18 December sent by the server in the first test, so the two sources cannot be
// mistaken for each other.
TEST_F(GameManagerTest, AFailedTimeFetchStartsTheClockFromTheDeviceAndTheBootGoesOn) {
    engine::LogCapture log;
    auto& world = BootGame();
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);  // the refused fetch
    world.StepFrames(1);
    ASSERT_TRUE(velmora::DateTimeExtensions::IsInit());
    EXPECT_GE(velmora::DateTimeExtensions::TimeNow(), engine::DateTime(2026, 12, 20, 9, 0, 0));
    EXPECT_LT(velmora::DateTimeExtensions::TimeNow(), engine::DateTime(2026, 12, 20, 9, 0, 1));
    EXPECT_EQ(Levels().size(), 1u);
}

TEST_F(GameManagerTest, ANewLevelReplacesTheOldOneWhichNeverRunsAgainstIt) {
    auto& world = BootOnly();
    velmora::App::AppDependencyController().AddAppdependency(
        velmora::AppDependencyInfo("Test", true, 2.0f, engine::Func<bool>([] { return true; })));
    auto& restarter = engine::GameObject::Create("Restarter").AddComponent<LevelRestarter>();
    world.StepFrames(3);
    ASSERT_EQ(Levels().size(), 1u);
    // A handle, unlike a plain pointer, can still be asked after the level is destroyed, which the
    // check after the restart relies on.
    engine::Handle<LevelProbe> old(Levels()[0]->GetComponent<LevelProbe>());
    // The old level must have been running by update and by routine; otherwise a stray count of
    // zero would prove nothing.
    ASSERT_GT(old->Updates, 0);
    ASSERT_GT(old->Steps, 0);

    // Restarting from an update that runs before the level's: the old level stays until the end of
    // the frame, but neither its update nor its routine runs in that frame.
    restarter.Armed = true;
    world.StepFrames(1);
    EXPECT_EQ(LevelProbe::StrayRuns, 0);
    EXPECT_FALSE(old);  // destroyed at the end of that frame
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    LevelProbe* fresh = levels[0]->GetComponent<LevelProbe>();
    EXPECT_EQ(GamePlayManager::Ins.Get(), levels[0]->GetComponent<GamePlayManager>());
    // Gives the new level frames of its own, to show that it runs and that nothing of the old one
    // does.
    world.StepFrames(5);
    EXPECT_EQ(LevelProbe::StrayRuns, 0);
    EXPECT_GT(fresh->Updates, 0);
    EXPECT_GT(fresh->Steps, 0);
}

// Runs the ways of starting over one after another in the same world, so each round replaces the
// level that the round before left behind.
TEST_F(GameManagerTest, EveryWayHomeLeavesExactlyOneRunningLevel) {
    auto& world = BootOnly();
    velmora::App::AppDependencyController().AddAppdependency(
        velmora::AppDependencyInfo("Test", true, 2.0f, engine::Func<bool>([] { return true; })));
    world.StepFrames(2);
    ASSERT_EQ(Levels().size(), 1u);
    struct Case {
        const char* name;
        void (*go)();
    };
    const Case cases[] = {
        {"ToGamePlay", [] { GameManager::Ins->ToGamePlay(); }},
        {"twice in a row",
         [] {
             GameManager::Ins->ToGamePlay();
             GameManager::Ins->ToGamePlay();
         }},
        {"GameManager.ToHome", [] { GameManager::Ins->ToHome(); }},
        {"GamePlayManager.ToHome", [] { GamePlayManager::Ins->ToHome(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* before = Levels()[0];
        // The plain pointer is used only until the frame is stepped; after that the handle tells
        // whether the level is gone.
        engine::Handle<engine::GameObject> old(before);
        c.go();
        int active = 0;
        // Before the frame ends, replaced levels can still hang under the holder, so active ones
        // are counted and not children. With two calls in a row, the level made by the first call
        // must be inactive as well.
        for (auto* level : Levels()) active += level->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        EXPECT_FALSE(before->ActiveSelf());
        world.StepFrames(1);
        EXPECT_FALSE(old);
        ASSERT_EQ(Levels().size(), 1u);
        EXPECT_EQ(GamePlayManager::Ins.Get(), Levels()[0]->GetComponent<GamePlayManager>());
    }
}

TEST_F(GameManagerTest, DoOkVibratesOnce) {
    BootOnly();
    GameManager::Ins->DoOk();
    // Comparing the full list checks the number of vibrations as well as their kind.
    EXPECT_EQ(engine::Haptics::Current().Played(),
              std::vector<engine::HapticPattern>{engine::HapticPattern::Vibrate});
}

}  // namespace
}  // namespace game
