/*
 * Drives App through whole program runs and checks its static state, its stored record, its
 * life-cycle events and the start-up gate. StartRun builds the World and the App,
 * DateTimeExtensions::Init then supplies the trusted time, and the next frame loads the record;
 * focus loss, pause, resume and quit save it. StoredRecord and StoredText read the preferences
 * back from disk and so show what a later start would find, while App::AppLocalData gives the copy
 * in memory. Swapping the World, as Restart and NewEmptyWorld do, puts the static side back to its
 * starting values.
 */
#include "velmora/Core/App/App.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/text/DateTime.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Data/DataExtensions.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;

// Has to agree with the RootPath "Game" given to the data store in SetUp; the tests use it to look
// at the stored text without going through App.
constexpr const char* RecordKey = "Game_AppLocalData";

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Waits on the start-up gate as the boot sequence and the loading screen do.
class GateWaiter : public engine::Behaviour {
public:
    void Start() override { StartRoutine(IeWait()); }
    // Stays at -1 until the gate has let the routine through, which keeps "not yet" apart from any
    // real frame number.
    std::int64_t OpenedFrame = -1;

private:
    engine::Routine IeWait() {
        // An empty gate counts as open, so without this first wait the routine would pass before
        // anything had been registered.
        co_await engine::WaitUntil([] { return !App::AppDependencyController().AppDependencyInfos.empty(); });
        co_await engine::WaitUntil([] { return App::AppDependencyController().IsOk(); });
        OpenedFrame = engine::Time::FrameCount();
    }
};

// Each test is one or more runs of the program sharing one data folder. A run is one World with the
// scheduler and a scene-built App; each run's World starts clean and the preference store is read
// again from disk, as a second start would. The device clock and the zone (UTC+7) are
// fixed.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        ::setenv("TZ", "Asia/Ho_Chi_Minh", 1);
        // The process id and the test name keep the folders apart when several test programs run
        // at the same time.
        _dir = fs::temp_directory_path() / ("velmora-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::DataFolder::SetPath(_dir);
        // Reload comes after SetPath so that the preferences are read from the new, empty folder
        // and not kept from the test before.
        engine::PlayerPrefs::Reload();
        // The function reads deviceUtc at every call through the captured fixture pointer, so
        // TearDown has to reset the clock before the fixture is gone.
        engine::WallClock::SetUtcNow([this] { return deviceUtc; });
        engine::Screen::SetProfile(engine::ScreenProfile{});
        _store = std::make_shared<PlayerPrefDatatTypeSO>();
        _store->ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
    }
    void TearDown() override {
        // The World goes first, while the clock, the screen and the data folder that its objects
        // were set up with are still in place.
        _world.reset();
        engine::WallClock::Reset();
        engine::Screen::SetProfile(engine::ScreenProfile{});
        engine::DataFolder::Reset();
        engine::PlayerPrefs::Reload();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test or skip the zone restore below.
        std::error_code ec;
        fs::remove_all(_dir, ec);
        if (_savedTz) {
            ::setenv("TZ", _savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }

    // A new run: the scene's App gets its data store before its hooks run, as an authored scene
    // would give it.
    App& StartRun(std::shared_ptr<AbDataTypeSO> store) {
        // make_unique runs before the assignment frees the old value, so without this reset the
        // two Worlds would overlap for a moment.
        _world.reset();  // one World at a time
        _world = std::make_unique<testsupport::TestWorld>();
        // The scheduler exists before the App, so an App built here can find it during its set-up.
        // Tests that need another order build their own World.
        ScheduleManager::CreateAtStartup();
        const auto scene = engine::Template::Make(
            "App", [store](engine::GameObject& root) { root.AddComponent<App>().AbDataTypeSO = store; });
        _app = engine::Instantiate(scene).GetComponent<App>();
        return *_app;
    }
    App& StartRun() { return StartRun(_store); }
    // The process ends (without a quit call unless the test sends one) and starts again.
    App& Restart() {
        _world.reset();
        // Reading from disk again forgets what was set but not saved, which is how a lost flag can
        // be noticed.
        engine::PlayerPrefs::Reload();
        return StartRun();
    }
    testsupport::TestWorld& World() { return *_world; }
    // A new World with nothing in it, the one before it gone.
    void NewEmptyWorld() {
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
    }
    // Null before the first StartRun; a test uses that to choose between StartRun and Restart.
    App* CurrentApp() const { return _app.Get(); }

    // The record as a later start would read it from disk.
    static std::optional<AppInfo> StoredRecord() {
        // The reload makes this a proof of saving, since a value that was set only in memory is
        // dropped by it. An absent key gives an empty optional, so callers check before they
        // dereference.
        engine::PlayerPrefs::Reload();
        if (!engine::PlayerPrefs::HasKey(RecordKey)) return std::nullopt;
        return DataExtensions::DeserializeObject<AppInfo>(engine::PlayerPrefs::GetString(RecordKey));
    }
    static std::string StoredText(const std::string& key = RecordKey) {
        engine::PlayerPrefs::Reload();
        return engine::PlayerPrefs::GetString(key);
    }

    // 01:00 UTC is 08:00 in the test zone, an hour and a half before the trusted 09:30. A date
    // taken from the device clock by mistake would therefore show.
    DateTime deviceUtc = DateTime(2026, 3, 1, 1, 0, 0, DateTimeKind::Utc);
    const DateTime trusted = Local(2026, 3, 1, 9, 30, 0);

private:
    std::optional<std::string> _savedTz;
    fs::path _dir;
    std::shared_ptr<PlayerPrefDatatTypeSO> _store;
    std::unique_ptr<testsupport::TestWorld> _world;
    engine::Handle<App> _app;
};

TEST_F(AppTest, StaticFlagsStartAsSpecified) {
    // Read with no World, then in a new one.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) NewEmptyWorld();
        EXPECT_FALSE(App::IsFocus());
        EXPECT_FALSE(App::IsPausing());
        EXPECT_FALSE(App::IsQuiting());
        EXPECT_TRUE(App::IsSwitchAppByUser());
        EXPECT_TRUE(App::IsAppOpenLoading());
        EXPECT_FALSE(App::IsInitDone());
        EXPECT_EQ(App::Enviroment(), "production");
        EXPECT_TRUE(App::IsProduction());
        EXPECT_EQ(App::AppLocalData(), nullptr);
    }
    App::EndLoadingAppOpen();
    EXPECT_FALSE(App::IsAppOpenLoading());
    App::StartLoadingAppOpen();
    EXPECT_TRUE(App::IsAppOpenLoading());
}

TEST_F(AppTest, FirstStartStoresAnEmptyRecordOnceTheClockIsInitialised) {
    StartRun();
    // Five frames without a trusted time: the App waits and neither loads nor stores anything.
    World().Simulate(2.5, 0.5);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RecordKey));
    EXPECT_FALSE(App::IsInitDone());
    EXPECT_EQ(App::AppLocalData(), nullptr);

    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    EXPECT_TRUE(App::IsInitDone());
    // The stored record has no run although the one in memory has: the empty record is written
    // when it is made, before this run's entry is added.
    EXPECT_EQ(StoredText(), R"({"TriggeredKeys":[],"AppSessionInfos":[]})");
    const std::shared_ptr<AppInfo> record = App::AppLocalData();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->AppSessionInfos.size(), 1u);
    EXPECT_EQ(record->AppSessionInfos[0].OpenDateTime, trusted);

    // The run entry reaches the store with the first save point.
    World().Step(0.5);  // the trusted clock reads trusted + 1.0 after this frame
    // Losing focus is a save point. It also moves the close time to the present, here two frames
    // of 0.5 s after opening.
    World().SendFocus(false);
    const std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->AppSessionInfos.size(), 1u);
    EXPECT_EQ(stored->AppSessionInfos[0].OpenDateTime, trusted);
    EXPECT_EQ(stored->AppSessionInfos[0].CloseDateTime, trusted.AddSeconds(1.0));
    EXPECT_NE(StoredText().find(R"("OpenDateTime":"2026-03-01T09:30:00+07:00")"), std::string::npos);
}

TEST_F(AppTest, TheRecordKeepsRunsPausesAndOnceOnlyFlagsAcrossStarts) {
    StartRun();
    // The record loads in the first frame after Init, before the clock's own advance in that frame,
    // so the run opens at `trusted`; each frame then moves the trusted clock by 0.5 s.
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    App::LifeTime::Trigger("select_emoji_tut");
    // The second call with the same name must not add a second key; the list is compared whole
    // after the restart.
    App::LifeTime::Trigger("select_emoji_tut");
    World().Step(0.5);  // trusted + 1.0
    World().SendPause(true);
    World().Simulate(1.0, 0.5);  // trusted + 2.0
    World().SendPause(false);
    World().Step(0.5);  // trusted + 2.5, the last frame seen
    World().SendQuit();

    App& second = Restart();
    EXPECT_FALSE(App::LifeTime::IsTriggered("select_emoji_tut"));  // not loaded yet
    const DateTime nextDay = Local(2026, 3, 2, 8, 0, 0);
    DateTimeExtensions::Init(nextDay);
    World().Step(0.5);
    ASSERT_EQ(second.AppLocalData(), App::AppLocalData());
    const std::shared_ptr<AppInfo> record = App::AppLocalData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TriggeredKeys, std::vector<std::string>{"select_emoji_tut"});
    EXPECT_TRUE(App::LifeTime::IsTriggered("select_emoji_tut"));
    EXPECT_FALSE(App::LifeTime::IsTriggered("other"));
    ASSERT_EQ(record->AppSessionInfos.size(), 2u);
    const AppSessionInfo& first = record->AppSessionInfos[0];
    EXPECT_EQ(first.OpenDateTime, trusted);
    EXPECT_EQ(first.CloseDateTime, trusted.AddSeconds(2.5));
    ASSERT_EQ(first.AppPauseDatas.size(), 1u);
    EXPECT_FALSE(first.AppPauseDatas[0].IsPaused);
    EXPECT_EQ(first.AppPauseDatas[0].PauseDateTime, trusted.AddSeconds(1.0));
    EXPECT_EQ(first.AppPauseDatas[0].ResumeDateTime, trusted.AddSeconds(2.0));
    // 2.5 s from open to close less the pause of 1.0 s.
    EXPECT_FLOAT_EQ(first.TotalPlayTime(), 1.5f);
    EXPECT_EQ(record->AppSessionInfos[1].OpenDateTime, nextDay);
    EXPECT_TRUE(record->IsNewDayLogin());
    EXPECT_FALSE(record->IsFirstOpen());
}

TEST_F(AppTest, AFlagReachesTheStoreOnlyWithASavePoint) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    App::LifeTime::Trigger("lost_flag");
    Restart();  // no save point before the end
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    // Only the empty record written at load survived the first run, so the flag is missing and the
    // second run's entry stands alone.
    EXPECT_FALSE(App::LifeTime::IsTriggered("lost_flag"));
    EXPECT_EQ(App::AppLocalData()->AppSessionInfos.size(), 1u);  // the first run's entry was lost too
}

TEST_F(AppTest, EachStartAddsOneRunOldestFirst) {
    for (int run = 0; run < 10; ++run) {
        if (run == 0) {
            StartRun();
        } else {
            Restart();
        }
        // The clock may also be ready before App is set up: the record loads during the set-up then.
        DateTimeExtensions::Init(trusted.AddHours(run));
        World().Step(0.5);
        World().SendQuit();
    }
    const std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->AppSessionInfos.size(), 10u);
    for (int run = 0; run < 10; ++run)
        EXPECT_EQ(stored->AppSessionInfos[run].OpenDateTime, trusted.AddHours(run)) << run;
}

TEST_F(AppTest, TheRecordLoadsDuringSetUpWhenTheClockIsAlreadyInitialised) {
    // StartRun is no use here, because Init has to come after the World and scheduler exist but
    // before the App does.
    testsupport::TestWorld world;
    ScheduleManager::CreateAtStartup();
    DateTimeExtensions::Init(trusted);
    auto store = std::make_shared<PlayerPrefDatatTypeSO>();
    store->ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
    const auto scene = engine::Template::Make(
        "App", [store](engine::GameObject& root) { root.AddComponent<App>().AbDataTypeSO = store; });
    engine::Instantiate(scene);
    // No frame has been stepped: the load happened inside Instantiate.
    EXPECT_TRUE(App::IsInitDone());
    ASSERT_NE(App::AppLocalData(), nullptr);
    EXPECT_EQ(App::AppLocalData()->AppSessionInfos.size(), 1u);
}

TEST_F(AppTest, PauseAndResumeEachSaveTheRecord) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    World().SendPause(true);
    std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->AppSessionInfos.size(), 1u);
    ASSERT_EQ(stored->AppSessionInfos[0].AppPauseDatas.size(), 1u);
    EXPECT_TRUE(stored->AppSessionInfos[0].AppPauseDatas[0].IsPaused);
    // The pause is saved while still open. If the program dies in the background, the next start
    // finds it without a resume time.
    EXPECT_NE(StoredText().find(R"("ResumeDateTime":"0001-01-01T00:00:00")"), std::string::npos);

    World().Step(0.5);
    World().SendPause(false);
    stored = StoredRecord();
    ASSERT_TRUE(stored);
    // Still one entry: the resume closes the pause that was stored and does not append another.
    ASSERT_EQ(stored->AppSessionInfos[0].AppPauseDatas.size(), 1u);
    const AppPauseData& pause = stored->AppSessionInfos[0].AppPauseDatas[0];
    EXPECT_FALSE(pause.IsPaused);
    EXPECT_EQ(pause.ResumeDateTime, trusted.AddSeconds(1.0));
    EXPECT_EQ(pause.PauseDateTime, trusted.AddSeconds(0.5));
}

TEST_F(AppTest, AResumeWithoutAPauseIsLoggedAndStillSaves) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Simulate(1.0, 0.5);
    engine::LogCapture log;
    World().SendPause(false);
    // The failed resume must not stop the handler before its save, so the close time below has
    // moved on to two frames after opening.
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    const std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->AppSessionInfos.size(), 1u);
    EXPECT_TRUE(stored->AppSessionInfos[0].AppPauseDatas.empty());
    EXPECT_EQ(stored->AppSessionInfos[0].CloseDateTime, trusted.AddSeconds(1.0));
}

TEST_F(AppTest, AnUnreadableRecordIsBackedUpAndReplaced) {
    // Two ways to fail: the first text is not JSON at all, the second is valid JSON with a string
    // where a list of keys belongs.
    const std::string unreadable[] = {"{not json", R"({"TriggeredKeys":"select_emoji_tut"})"};
    // The bad text must be in the store before the run starts, because the record is read once, in
    // the frame after Init.
    engine::PlayerPrefs::SetString(RecordKey, unreadable[0]);
    engine::PlayerPrefs::Save();
    StartRun();
    {
        engine::LogCapture log;
        DateTimeExtensions::Init(trusted);
        World().Step(0.5);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "AppLocalData_corrupt"));
    }
    EXPECT_EQ(StoredText("Game_AppLocalData_corrupt"), unreadable[0]);
    EXPECT_EQ(StoredText(), R"({"TriggeredKeys":[],"AppSessionInfos":[]})");
    // From here on the run goes as a first start does.
    EXPECT_TRUE(App::IsInitDone());
    App::LifeTime::Trigger("select_emoji_tut");
    EXPECT_TRUE(App::LifeTime::IsTriggered("select_emoji_tut"));
    World().SendQuit();
    std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TriggeredKeys, std::vector<std::string>{"select_emoji_tut"});
    EXPECT_EQ(stored->AppSessionInfos.size(), 1u);

    // A second unreadable record keeps the first backup and takes the next free key.
    engine::PlayerPrefs::SetString(RecordKey, unreadable[1]);
    engine::PlayerPrefs::Save();
    Restart();
    {
        engine::LogCapture log;
        DateTimeExtensions::Init(trusted);
        World().Step(0.5);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    }
    EXPECT_EQ(StoredText("Game_AppLocalData_corrupt"), unreadable[0]);
    // The number is added when the plain backup key is taken, so no earlier backup is lost.
    EXPECT_EQ(StoredText("Game_AppLocalData_corrupt_2"), unreadable[1]);
    ASSERT_NE(App::AppLocalData(), nullptr);
    EXPECT_EQ(App::AppLocalData()->AppSessionInfos.size(), 1u);
    EXPECT_TRUE(App::IsInitDone());
}

TEST_F(AppTest, OnceOnlyFlagsSetBeforeTheRecordLoadsAreMergedIntoIt) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    App::LifeTime::Trigger("stored_before");
    World().SendQuit();

    Restart();
    {
        engine::LogCapture log;
        // The flag is on disk, but until the record has loaded the answer comes from the early
        // flags alone. Callers must not take false for "never happened" at this point.
        EXPECT_FALSE(App::LifeTime::IsTriggered("stored_before"));
        App::LifeTime::Trigger("early");
        // Triggered early and also in the stored record, so the merge has to drop the double.
        App::LifeTime::Trigger("stored_before");
        EXPECT_TRUE(App::LifeTime::IsTriggered("early"));
        EXPECT_GE(log.Count(engine::LogKind::Warning), 1u);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
    }
    EXPECT_EQ(App::AppLocalData(), nullptr);
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    ASSERT_NE(App::AppLocalData(), nullptr);
    // Stored keys come first and the early ones are appended in their order, with no key twice.
    EXPECT_EQ(App::AppLocalData()->TriggeredKeys, (std::vector<std::string>{"stored_before", "early"}));
    World().SendFocus(false);
    EXPECT_EQ(StoredRecord()->TriggeredKeys, (std::vector<std::string>{"stored_before", "early"}));
}

TEST_F(AppTest, SessionFlagsLastForTheRunOnly) {
    // Session flags can be read with no World and no App; the answer is then false.
    EXPECT_FALSE(App::Session::IsTriggered("shown"));
    StartRun();
    App::Session::Trigger("shown");
    App::Session::Trigger("shown");
    EXPECT_TRUE(App::Session::IsTriggered("shown"));
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    World().SendQuit();
    // The quit has saved the record, yet the session flag is nowhere in its text.
    EXPECT_EQ(StoredText().find("shown"), std::string::npos);
    Restart();
    EXPECT_FALSE(App::Session::IsTriggered("shown"));
}

TEST_F(AppTest, LifeCycleHandlersRunInPriorityOrderAroundTheRecordHandlers) {
    std::vector<std::string> seen;
    // Both pointers are followed unchecked, so this may be called only once the record has loaded,
    // which is why Init and a frame come before the first message.
    auto pauses = [] { return App::AppLocalData()->GetCurrentAppSession()->AppPauseDatas.size(); };
    StartRun();
    // Subscribed before the record loads, at 0, as the save record and the ad policy do.
    App::EventAppUnfocus.AddEvent([&] { App::LifeTime::Trigger("before_unfocus_save"); }, 0);
    App::EventApplicationQuit.AddEvent(
        [&] {
            seen.push_back(std::string("quit 0, quitting ") + (App::IsQuiting() ? "yes" : "no"));
            App::LifeTime::Trigger("before_quit_save");
        },
        0);
    App::EventApplicationQuit.AddEvent(
        [&] {
            // Reads the store from within the quit event: at -2 the save is done and holds the
            // flag set at 0. Higher priorities run first, with the record's handler in between.
            seen.push_back(StoredText().find("before_quit_save") != std::string::npos ? "quit -2 saved"
                                                                                      : "quit -2 unsaved");
        },
        -2);
    App::EventAppPause.AddEvent(
        [&] {
            seen.push_back("pause 0 pausing " + std::to_string(App::IsPausing()) + " pauses " +
                           std::to_string(pauses()));
        },
        0);
    App::EventAppPause.AddEvent([&] { seen.push_back("pause -2 pauses " + std::to_string(pauses())); }, -2);
    App::EventAppResume.AddEvent(
        [&] {
            seen.push_back(
                "resume 0 pausing " + std::to_string(App::IsPausing()) + " open " +
                std::to_string(App::AppLocalData()->GetCurrentAppSession()->AppPauseDatas[0].IsPaused));
        },
        0);
    App::EventAppResume.AddEvent(
        [&] {
            seen.push_back(
                "resume -2 open " +
                std::to_string(App::AppLocalData()->GetCurrentAppSession()->AppPauseDatas[0].IsPaused));
        },
        -2);
    App::EventAppFocus.AddEvent([&] { seen.push_back("focus " + std::to_string(App::IsFocus())); }, 0);

    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    World().SendFocus(true);
    World().SendPause(true);
    World().SendPause(false);
    World().SendFocus(false);
    EXPECT_FALSE(App::IsFocus());
    EXPECT_NE(StoredText().find("before_unfocus_save"), std::string::npos);
    World().SendQuit();
    EXPECT_TRUE(App::IsQuiting());
    // At 0 a handler still sees the record as it was (no pause entry, or the pause still open) and
    // at -2 it sees it updated. The flags such as IsPausing change before either. Losing focus
    // raises another event, so "focus" shows up once.
    EXPECT_EQ(seen, (std::vector<std::string>{"focus 1", "pause 0 pausing 1 pauses 0", "pause -2 pauses 1",
                                              "resume 0 pausing 0 open 1", "resume -2 open 0",
                                              "quit 0, quitting yes", "quit -2 saved"}));
}

TEST_F(AppTest, LifeCycleMessagesAreAlwaysWritten) {
    StartRun();
    World().Step(0.5);
    engine::LogCapture log;
    World().SendFocus(true);
    World().SendFocus(false);
    World().SendPause(true);
    World().SendPause(false);
    World().SendQuit();
    std::vector<std::string> infos;
    // Keeps info entries only, so warnings or errors from the run do not disturb the comparison.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.Kind == engine::LogKind::Info) infos.push_back(entry.Text);
    // One resume writes two messages, "On App Resume" and "App resume", in this order; the other
    // calls write one each.
    EXPECT_EQ(infos, (std::vector<std::string>{"App focus", "App unfocus", "On App Pause", "On App Resume",
                                               "App resume", "App quit"}));
}

TEST_F(AppTest, TheSwitchByUserFlagReturnsOneFrameAfterAResume) {
    StartRun();
    World().Step(0.5);
    bool seenAtPause = true;
    App::EventAppPause.AddEvent([&] { seenAtPause = App::IsSwitchAppByUser(); }, 0);
    {
        engine::LogCapture log;
        // Said before the pause it explains: the flag is down while pause handlers run, so they
        // can tell an ad from the user leaving.
        App::SetSwitchAppByPopUp();  // a full-screen ad is about to show
        EXPECT_TRUE(log.Contains(engine::LogKind::Info, "Switch App By Popup"));
    }
    EXPECT_FALSE(App::IsSwitchAppByUser());
    World().SendPause(true);
    EXPECT_FALSE(seenAtPause);
    World().Step(0.5);
    World().SendPause(false);
    // Still down in the frame of the resume, so handlers that run then can read it too. The next
    // frame puts it back.
    EXPECT_FALSE(App::IsSwitchAppByUser());
    World().Step(0.5);
    EXPECT_TRUE(App::IsSwitchAppByUser());
}

TEST_F(AppTest, RotationRaisesTheScreenSizeEventOnce) {
    StartRun();
    int raised = 0;
    // Kept in a variable because Remove at the end has to be given the same action as Add.
    const engine::Action<> count = [&raised] { ++raised; };
    ScreenExtensions::ScreenChangeSizeEvent.Add(count);
    World().StepFrames(2, 0.5);
    EXPECT_EQ(raised, 0);
    engine::Screen::SetResolution(1920, 1080);
    World().Step(0.5);
    EXPECT_EQ(raised, 1);
    World().StepFrames(2, 0.5);
    EXPECT_EQ(raised, 1);
    // The event is static and the action refers to a local counter, so it must be taken off before
    // the counter goes out of scope.
    ScreenExtensions::ScreenChangeSizeEvent.Remove(count);
}

TEST_F(AppTest, AScreenSizeHandlerOfOneWorldIsNotHeardInTheNext) {
    StartRun();
    int raised = 0;
    ScreenExtensions::ScreenChangeSizeEvent.Add([&raised] { ++raised; });
    Restart();
    // Restart alone has to drop the handler, since nothing in the test removes it.
    EXPECT_EQ(ScreenExtensions::ScreenChangeSizeEvent.Count(), 0u);
    engine::Screen::SetResolution(1920, 1080);
    World().Step(0.5);
    EXPECT_EQ(raised, 0);
}

TEST_F(AppTest, AGateWaiterResumesInTheFrameTheGateOpens) {
    struct Case {
        const char* name;
        bool required;
    };
    for (const Case c : {Case{"optional", false}, Case{"required", true}}) {
        SCOPED_TRACE(c.name);
        if (CurrentApp()) {
            Restart();
        } else {
            StartRun();
        }
        GateWaiter& waiter = engine::GameObject::Create("Boot").AddComponent<GateWaiter>();
        World().Simulate(1.0, 0.5);         // frame 2, unscaled 1.0
        EXPECT_EQ(waiter.OpenedFrame, -1);  // an empty gate does not let it through
        bool ready = false;
        App::AppDependencyController().AddAppdependency(
            AppDependencyInfo(c.name, c.required, 2.0f, [&ready] { return ready; }));
        std::int64_t openFrame = -1;
        for (int frame = 3; frame <= 8; ++frame) {
            // Set before the step, so the state already holds when the waiter looks during frame
            // 7.
            if (c.required && frame == 7) ready = true;
            World().Step(0.5);
            // Notes the first frame after which the gate is open, as seen from outside, to compare
            // with the frame the waiter noted from within.
            if (openFrame < 0 && App::AppDependencyController().IsOk())
                openFrame = engine::Time::FrameCount();
        }
        // Optional: unscaled 3.0 is reached in frame 6. Required: its state holds from frame 7.
        EXPECT_EQ(openFrame, c.required ? 7 : 6);
        EXPECT_EQ(waiter.OpenedFrame, openFrame);
    }
}

TEST_F(AppTest, ANewWorldStartsWithTheStaticSideClean) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    // From here on every kind of static state is moved off its starting value, so that none of the
    // checks after the swap can pass just because nothing had changed.
    App::AppDependencyController().AddAppdependency(AppDependencyInfo("UserManager", true, 2.0f, nullptr));
    App::EventAppPause.AddEvent([] {}, 0);
    App::Session::Trigger("x");
    World().SendFocus(true);
    World().SendPause(true);
    World().SendQuit();
    App::SetSwitchAppByPopUp();
    App::EndLoadingAppOpen();
    ASSERT_TRUE(App::IsInitDone());

    NewEmptyWorld();
    EXPECT_FALSE(App::IsFocus());
    EXPECT_FALSE(App::IsPausing());
    EXPECT_FALSE(App::IsQuiting());
    EXPECT_TRUE(App::IsSwitchAppByUser());
    EXPECT_TRUE(App::IsAppOpenLoading());
    EXPECT_FALSE(App::IsInitDone());
    EXPECT_EQ(App::EventAppPause.Count(), 0u);
    EXPECT_EQ(App::EventApplicationQuit.Count(), 0u);
    EXPECT_EQ(App::EventAppUnfocus.Count(), 0u);
    EXPECT_EQ(App::EventAppResume.Count(), 0u);
    EXPECT_EQ(App::EventAppFocus.Count(), 0u);
    EXPECT_TRUE(App::AppDependencyController().AppDependencyInfos.empty());
    EXPECT_FALSE(App::Session::IsTriggered("x"));
    EXPECT_EQ(App::AppLocalData(), nullptr);
}

TEST_F(AppTest, AnAppGoneBeforeTheClockIsInitialisedNeverLoadsTheRecord) {
    StartRun();
    World().Step(0.5);
    // The wait for the clock belongs to the App object and must end with it. A frame is stepped
    // before Init so that the object is gone by then.
    engine::Destroy(&CurrentApp()->GetGameObject());
    World().Step(0.5);
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    EXPECT_FALSE(App::IsInitDone());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RecordKey));
}

TEST_F(AppTest, AnAppDisabledBeforeTheClockIsInitialisedNeverLoadsTheRecord) {
    App& app = StartRun();
    World().Step(0.5);
    // Disabling drops the pending wait for good, so an App that has to load its record must stay
    // enabled until IsInitDone is true.
    app.SetEnabled(false);
    World().Step(0.5);
    app.SetEnabled(true);  // a later enable does not bring the set-up back
    DateTimeExtensions::Init(trusted);
    World().StepFrames(2, 0.5);
    EXPECT_FALSE(App::IsInitDone());
    EXPECT_EQ(App::AppLocalData(), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RecordKey));
}

TEST_F(AppTest, DisablingTheAppAfterTheRecordLoadedKeepsItLoaded) {
    App& app = StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    ASSERT_TRUE(App::IsInitDone());
    app.SetEnabled(false);
    World().Step(0.5);
    // Raised directly and not by a World message, so the result does not depend on whether a
    // disabled App receives messages.
    App::EventAppPause.Invoke();  // the save handlers stay subscribed
    const std::optional<AppInfo> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->AppSessionInfos.size(), 1u);
    EXPECT_EQ(stored->AppSessionInfos[0].AppPauseDatas.size(), 1u);
}

TEST_F(AppTest, WithoutADataStoreTheRecordIsNotKeptAndTheEventsStillWork) {
    StartRun(nullptr);
    engine::LogCapture log;
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    // Reported once; the App then carries on without a record, so code that reads AppLocalData
    // must allow for null even after the clock is set.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_FALSE(App::IsInitDone());
    EXPECT_EQ(App::AppLocalData(), nullptr);
    World().SendQuit();
    EXPECT_TRUE(App::IsQuiting());
}

TEST_F(AppTest, WithoutASchedulerTheAppWaitsForTheClockItself) {
    testsupport::TestWorld world;
    auto store = std::make_shared<PlayerPrefDatatTypeSO>();
    store->ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
    const auto scene = engine::Template::Make(
        "App", [store](engine::GameObject& root) { root.AddComponent<App>().AbDataTypeSO = store; });
    engine::Instantiate(scene);
    // The App has its first frame with no scheduler in the World, so it has to fall back on a wait
    // of its own.
    world.Step(0.5);
    ScheduleManager::CreateAtStartup();  // the clock needs it
    DateTimeExtensions::Init(trusted);
    // Init does not load the record at once on this path: the App's own wait notices the clock in
    // the next frame.
    EXPECT_FALSE(App::IsInitDone());
    world.Step(0.5);
    EXPECT_TRUE(App::IsInitDone());
    EXPECT_EQ(StoredText(), R"({"TriggeredKeys":[],"AppSessionInfos":[]})");
}

TEST_F(AppTest, AFlagNameThatCannotBeStoredIsRefused) {
    StartRun();
    DateTimeExtensions::Init(trusted);
    World().Step(0.5);
    // The byte 0xFF never occurs in UTF-8, so this name has no valid form in JSON text.
    const std::string notUtf8 = "bad\xff";
    {
        engine::LogCapture log;
        App::LifeTime::Trigger(notUtf8);
        EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    }
    EXPECT_FALSE(App::LifeTime::IsTriggered(notUtf8));
    App::LifeTime::Trigger("good");
    // All flags are saved in one text, so the refused name must not spoil the save of the good
    // one.
    World().SendQuit();
    EXPECT_EQ(StoredRecord()->TriggeredKeys, std::vector<std::string>{"good"});
}

TEST_F(AppTest, LowMemoryOnlyLogs) {
    StartRun();
    engine::LogCapture log;
    World().SendLowMemory();
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace velmora
