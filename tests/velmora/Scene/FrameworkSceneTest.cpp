// The framework core running on its own, as a game scene would hold it: `App` with its data-store
// asset and `TouchEvent`, the start-up objects the framework creates before the first scene, and
// time stepped by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/text/DateTime.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Common/TimeScale/TimeManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/Core/Input/TouchEvent.h"
#include "velmora/FrameworkStartup.h"

using namespace velmora;

namespace {

// A NIST server starts its reply with a new line, so the time stands at offset 7.
constexpr const char* kDaytimeReply = "\n61392 26-12-18 08:46:23 00 0 0 812.3 UTC(NIST) * \n";

// An empty behaviour that gives routines and scheduled callbacks an owner, which a test can
// destroy.
class Host : public engine::Behaviour {};

class FrameworkSceneTest : public ::testing::Test {
protected:
    // Pins what a run could pick up from the machine: time zone, data folder and device clock. The
    // folder has to be set before the preferences are reloaded, or they would be read from the
    // previous place.
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        _oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        _dir = std::filesystem::temp_directory_path() / ("framework-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        engine::DataFolder::SetPath(_dir);
        engine::PlayerPrefs::Reload();
        // The device clock stands still at 09:00 on 20 December, two days after the time in the
        // server's reply, so an asserted date tells which clock it came from.
        engine::WallClock::SetUtcNow(
            [] { return engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc); });
        FrameworkStartup::Install();
        _store = std::make_shared<PlayerPrefDatatTypeSO>();
        _store->ReadFields({{"RootPath", "Test"}});
    }
    void TearDown() override {
        engine::WallClock::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(_dir);
        // A variable that was unset and one that was empty look the same here; both end up unset.
        if (_oldTz.empty())
            unsetenv("TZ");
        else
            setenv("TZ", _oldTz.c_str(), 1);
    }
    // One run of the program up to the game scene: start-up objects, then scene 0 with App and TouchEvent.
    // No run reaches a public time server: unless a test names its own loopback server (after Boot), a
    // fetch is refused on this machine.
    void Boot(testsupport::TestWorld& world) {
        DateTimeExtensions::SetDaytimeServer("127.0.0.1", enginetest::ClosedPort());
        DateTimeExtensions::SetTimeWebServer("http://127.0.0.1:" + std::to_string(enginetest::ClosedPort()) +
                                             "/");
        // The loader captures the fixture for its store asset. The worlds are locals of the test
        // bodies, so they are gone before the fixture is.
        world.RegisterScene(0, "Game", [this] {
            engine::GameObject& app = engine::GameObject::Create("App");
            app.AddComponent<App>().AbDataTypeSO = _store;
            engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        });
        world.Boot(0);
        world.Step(0.25);
    }

    std::filesystem::path _dir;
    std::string _oldTz;
    std::shared_ptr<PlayerPrefDatatTypeSO> _store;
};

TEST_F(FrameworkSceneTest, StartUpObjectsExistBeforeTheSceneAndSurviveALoad) {
    testsupport::TestWorld world;
    Boot(world);
    std::vector<std::string> kept;
    for (auto* root : world.RootObjects())
        if (root->SceneHandle() == -1) kept.push_back(root->Name());
    EXPECT_EQ(kept, (std::vector<std::string>{"ComponentMapManager", "ScheduleManager", "DebugExtension",
                                              "ObjDependencyManager"}));
    EXPECT_NE(App::Ins(), nullptr);
}

TEST_F(FrameworkSceneTest, LifeCycleEventsRunHighestPriorityFirstAndTheRecordHandlersLast) {
    testsupport::TestWorld world;
    Boot(world);
    // App finishes its own initialisation only once the trusted clock is set. Until then there is
    // no current session whose pauses could be counted.
    DateTimeExtensions::Init(DateTimeExtensions::TimeNow());
    world.Step(0.25);
    ASSERT_TRUE(App::IsInitDone());

    std::vector<std::string> calls;
    engine::Action<> high([&] {
        calls.push_back("high:" +
                        std::to_string(App::AppLocalData()->GetCurrentAppSession()->AppPauseDatas.size()));
    });
    engine::Action<> zero([&] { calls.push_back("zero"); });
    App::EventAppPause.AddEvent(zero, 0);
    // Added second but with the higher priority, so the order of the calls proves that priority
    // decides and not the order of adding. With 5, 0 and App's own -1, the pause count is still 0
    // when this handler reads it.
    App::EventAppPause.AddEvent(high, 5);
    world.SendPause(true);
    // Both handlers ran before App's own (-1) added the pause entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"high:0", "zero"}));
    EXPECT_EQ(App::AppLocalData()->GetCurrentAppSession()->AppPauseDatas.size(), 1u);
    EXPECT_TRUE(App::IsPausing());
}

// Two worlds in separate scopes stand for two launches that share one data folder. The first opens
// a session, pauses, resumes and quits; the second must find that session, its finished pause and
// the one-time flag.
TEST_F(FrameworkSceneTest, TheAppRecordKeepsRunsPausesAndOnceOnlyFlagsAcrossTwoStarts) {
    {
        testsupport::TestWorld world;
        Boot(world);
        enginetest::ThreadedServer daytime([](enginetest::Socket& s) { s.SendAll(kDaytimeReply); });
        // Set after Boot, because Boot points the server at a closed port.
        DateTimeExtensions::SetDaytimeServer("127.0.0.1", daytime.Port());
        engine::LogCapture log;
        const engine::DateTime fetched = DateTimeExtensions::GetInternetDateTime();
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
        EXPECT_EQ(fetched, engine::DateTime(2026, 12, 18, 8, 46, 23));
        EXPECT_FALSE(App::IsInitDone());  // the record waits for the trusted clock
        DateTimeExtensions::Init(fetched);
        world.Step(0.25);
        ASSERT_TRUE(App::IsInitDone());
        App::LifeTime::Trigger("select_emoji_tut");
        world.SendPause(true);
        world.Step(0.5);
        world.SendPause(false);
        world.Step(0.5);
        EXPECT_TRUE(App::IsSwitchAppByUser());
        world.SendQuit();
    }
    // Makes the second launch start from what the first one stored and not from values still held
    // in memory.
    engine::PlayerPrefs::Reload();
    {
        testsupport::TestWorld world;
        Boot(world);
        DateTimeExtensions::SetDaytimeServer("127.0.0.1", enginetest::ClosedPort());  // refused: device clock
        engine::DateTime now = DateTimeExtensions::GetInternetDateTime();
        // With the connection refused, the fetch falls back to the device clock instead of
        // failing.
        EXPECT_EQ(now.ToUniversalTime(), engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        DateTimeExtensions::Init(now);
        world.Step(0.25);
        ASSERT_TRUE(App::IsInitDone());
        auto record = App::AppLocalData();
        // The second launch appends its own session, so the first is at index 0 and carries the
        // server's time, not the device's.
        ASSERT_EQ(record->AppSessionInfos.size(), 2u);
        const auto& first = record->AppSessionInfos[0];
        EXPECT_EQ(first.OpenDateTime, engine::DateTime(2026, 12, 18, 8, 46, 23));
        ASSERT_EQ(first.AppPauseDatas.size(), 1u);
        // Resuming closes the entry that the pause opened and adds no second one.
        EXPECT_FALSE(first.AppPauseDatas[0].IsPaused);
        EXPECT_TRUE(App::LifeTime::IsTriggered("select_emoji_tut"));
    }
}

// Time moves in quarters of a second, which a double holds exactly, so the opening moment can be
// compared for equality. An optional dependency that does not come up holds the gate for its wait
// time and no longer: registered at 1.0 with 2 s, it lets go at 3.0.
TEST_F(FrameworkSceneTest, StartUpDependenciesGateAWaitingRoutineExactlyAtTheirWaitTime) {
    testsupport::TestWorld world;
    Boot(world);  // unscaled time 0.25
    Host& host = engine::GameObject::Create("waiter").AddComponent<Host>();
    double openedAt = -1;
    // The lambda captures nothing and takes the result by reference parameter. The closure is a
    // temporary that dies at the end of this statement, while the routine lives on, so a capture
    // would dangle.
    host.StartRoutine([](double& out) -> engine::Routine {
        // Waiting for the first entry keeps the routine from asking a controller that has nothing
        // registered yet.
        co_await engine::WaitUntil([] { return !App::appDependencyController->AppDependencyInfos.empty(); });
        co_await engine::WaitUntil([] { return App::appDependencyController->IsOk(); });
        out = engine::Time::UnscaledTimeAsDouble();
    }(openedAt));
    world.Step(0.75);  // 1.0
    App::appDependencyController->AddAppdependency(
        AppDependencyInfo("MaxMediation", false, 2, engine::Func<bool>([] { return false; })));
    bool userReady = false;
    App::appDependencyController->AddAppdependency(
        AppDependencyInfo("UserManager", true, 2, engine::Func<bool>([&] { return userReady; })));
    world.Simulate(1.5, 0.5);  // 2.5
    userReady = true;
    world.Step(0.25);  // 2.75: the required entry holds, the optional one still waits
    EXPECT_EQ(openedAt, -1);
    world.Step(0.25);  // 3.0 = created at 1.0 + 2 s
    EXPECT_EQ(openedAt, 3.0);
}

// Both timers ask for 0.5 s, but with the time scale at 0 only real time advances. The scaled one
// keeps its full delay and fires after another half second once the pause is lifted.
TEST_F(FrameworkSceneTest, ScheduledCallbacksRunInScaledAndRealTimeAndDieWithTheirHost) {
    testsupport::TestWorld world;
    Boot(world);
    Host& host = engine::GameObject::Create("host").AddComponent<Host>();
    Host& doomed = engine::GameObject::Create("doomed").AddComponent<Host>();
    std::vector<std::string> calls;
    TimeManager* time = TimeManager::Ins();
    // The key identifies this pause and has to be kept, since UnPause needs it to lift the pause
    // again.
    Key pause = time->Pause(0);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ScheduleManager::Ins->Schedule(&host, 0.5f, engine::Action<>([&] { calls.push_back("scaled"); }));
    ScheduleManager::Ins->ScheduleRealTime(&host, 0.5f, engine::Action<>([&] { calls.push_back("real"); }));
    ScheduleManager::Ins->ScheduleRealTime(&doomed, 0.5f,
                                           engine::Action<>([&] { calls.push_back("doomed"); }));
    // Destroyed before its callback is due, so the step below must run the other host's callback
    // alone.
    engine::DestroyImmediate(&doomed.GetGameObject());
    world.Step(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));  // scaled time is paused
    time->UnPause(pause);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    world.Simulate(0.5, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "scaled"}));
}

// A press is reported as just clicked for one frame only. The clicking state is checked one frame
// later than the release, and the whole press counts as a single click.
TEST_F(FrameworkSceneTest, TouchesAreTrackedFromTheFeed) {
    testsupport::TestWorld world;
    Boot(world);
    int clicks = 0;
    engine::Action<> onClick([&] { ++clicks; });
    TouchEvent::EventClick.Add(onClick);
    engine::TouchFeed::Begin(3, {100, 200});
    world.Step(0.25);
    EXPECT_TRUE(TouchEvent::JustClicked());
    EXPECT_TRUE(TouchEvent::IsClicking());
    engine::TouchFeed::End(3);
    world.Step(0.25);
    EXPECT_FALSE(TouchEvent::JustClicked());
    world.Step(0.25);
    EXPECT_FALSE(TouchEvent::IsClicking());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
