// The analytics and remote-configuration wrappers on the SDK stand-in: the dependency check, the
// analytics back end with its parameter conversion and the facade's replay, and the one fetch of
// remote values with each of its endings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/App/App.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Anal/Anal.h"
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseAnalManager.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseRemoteConfigManager.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"
#include "velmora/_Game/Vendors/Google/FireBase/FirebaseManager.h"

namespace {

using engine::AnalyticsSdk;
using engine::AnalyticsSdkSettings;
using velmora::Anal;
using velmora::FireBaseAnalManager;
using velmora::FirebaseManager;
using velmora::FireBaseRemoteConfigManager;
using velmora::RemoteConfig;
using velmora::RemoteConfigData;

// Each test calls Boot with the SDK settings it needs, moves time with RunTo, then reads the SDK's
// records, the captured log and the maps in received. Boot can be called again within one test to
// run several cases, each in its own World.
class FireBaseWrappersTest : public ::testing::Test {
protected:
    // Exact in binary, so the stand-in's delays (0.25 s check, 0.5 s fetch, 0.125 s activation by
    // default) land on frames: the check ends at 0.25, the fetch at 0.75, the activation at 0.875.
    static constexpr double Dt = 1.0 / 16;

    // The framework's start-up objects are there, as in the game.
    void SetUp() override { velmora::FrameworkStartup::Install(); }

    // A new World whose scene holds the three wrappers, created at unscaled time 0 on a stand-in with
    // these settings; hand-overs to the hub are collected from the start.
    void Boot(const AnalyticsSdkSettings& settings) {
        // The old World must be gone before the next is built, so that the two never overlap;
        // assigning directly would construct the new one first.
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
        // The settings have to be in place before the scene boots, because the wrappers are
        // created there and the dependency check is timed from that moment.
        AnalyticsSdk::Configure(settings);
        // Added again on each Boot, since the hub's listeners go with their World. The map is
        // copied, so it can be read after the hand-over. Boot does not empty received, so a test
        // that boots in a loop clears it for each case.
        RemoteConfig::ReceiveConfigEvent().Add(
            [this](const RemoteConfigData& data) { received.push_back(data); });
        _world->RegisterScene(0, "FireBase", [] {
            auto& object = engine::GameObject::Create("FireBase");
            object.AddComponent<FirebaseManager>();
            object.AddComponent<FireBaseAnalManager>();
            object.AddComponent<FireBaseRemoteConfigManager>();
        });
        _world->Boot(0);
    }

    // Steps whole frames until the clock reaches t, and does nothing if it is already there. With
    // multiples of 1/16 the clock stops exactly on t, so RunTo(0.25 - Dt) stops at 0.1875, the
    // last frame before 0.25.
    void RunTo(double t) {
        while (_world->GetClock().UnscaledTime < t) _world->Step(Dt);
    }

    // Call this only after Boot, which creates the component.
    static FireBaseRemoteConfigManager& RemoteManager() {
        return *engine::FindObjectOfType<FireBaseRemoteConfigManager>();
    }

    // The entry registered last for that source (the gate outlives Worlds).
    static const velmora::AppDependencyInfo& Dependency(const std::string& source) {
        const auto& entries = velmora::App::AppDependencyController().AppDependencyInfos;
        // Searching from the back finds the current World's entry ahead of those that earlier
        // Boots left under the same source.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->Source == source) return *it;
        // A source that was not registered ends the test here with its name, so callers can use
        // the returned reference without a check.
        throw std::logic_error("no dependency " + source);
    }

    // Counts entries whose kind and entire text match, so a line that merely contains the text is
    // not counted.
    static std::size_t Lines(const engine::LogCapture& log, engine::LogKind kind, const std::string& text) {
        std::size_t n = 0;
        for (const auto& e : log.Entries())
            if (e.Kind == kind && e.Text == text) ++n;
        return n;
    }

    std::unique_ptr<testsupport::TestWorld> _world;
    std::vector<RemoteConfigData> received;
};

// Events logged before the check ends wait in the facade. The successful check binds the wrapper,
// which makes the facade deliver them in order; later events go straight through.
TEST_F(FireBaseWrappersTest, ASuccessfulCheckBindsTheAnalyticsBackEndWhichReplaysTheQueueInOrder) {
    engine::LogCapture log;
    Boot({});
    Anal::LogEvent("first", {{"n", 1}});
    Anal::LogEvent("second");
    RunTo(0.25 - Dt);
    EXPECT_FALSE(FirebaseManager::IsInit());
    EXPECT_FALSE(Anal::IsBinded());
    Anal::LogEvent("third");
    RunTo(0.25);
    EXPECT_TRUE(FirebaseManager::IsInit());
    EXPECT_TRUE(FirebaseManager::IsInitSuccess());
    // This is an ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(engine::FindObjectOfType<FirebaseManager>()->DefaultApp().has_value());
    EXPECT_EQ(engine::FindObjectOfType<FirebaseManager>()->DefaultApp()->Name, "[DEFAULT]");
    EXPECT_EQ(Lines(log, engine::LogKind::Info, "Firebase init successfully"), 1u);
    EXPECT_TRUE(Anal::IsBinded());
    Anal::LogEvent("fourth");

    std::vector<std::string> names;
    std::vector<double> times;
    for (const auto& e : AnalyticsSdk::LoggedEvents()) {
        names.push_back(e.Name);
        times.push_back(e.Time);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    // The first two events were logged at 0 s and the third at 0.1875 s, yet all carry 0.25: the
    // SDK stamps an event when it is delivered, not when the game logged it. The fourth was logged
    // in the frame of the bind itself.
    EXPECT_EQ(times, std::vector<double>(4, 0.25));
    EXPECT_EQ(std::get<std::int64_t>(AnalyticsSdk::LoggedEvents()[0].Parameters.at(0).Value), 1);
    // A second binder is refused: the wrapper stays the one back end.
    Anal::Bind("other", [](const std::string&, const Anal::ParameterList&) { FAIL(); });
    // If the second binder had replaced the wrapper, this event would run its FAIL() and would not
    // reach the SDK.
    Anal::LogEvent("fifth");
    EXPECT_EQ(AnalyticsSdk::LoggedEvents().back().Name, "fifth");
}

TEST_F(FireBaseWrappersTest, EachParameterArrivesByTheTypeItsValueHolds) {
    Boot({});
    RunTo(0.25);
    // The facade keeps every whole number as a 64-bit integer and has no single-precision value, so
    // a 32-bit integer and a float given to it arrive as an integer and a floating-point parameter:
    // the wrapper's skip of such values cannot arise.
    Anal::LogEvent("ad_revenue", {{"value", 0.002},
                                  {"placement", std::string("claim_bow")},
                                  {"count32", std::int32_t{7}},
                                  {"count64", std::int64_t{1} << 40},
                                  {"ratio", static_cast<double>(0.5f)},
                                  {"on", true},
                                  {"off", false},
                                  {"nothing", static_cast<const char*>(nullptr)}});
    ASSERT_EQ(AnalyticsSdk::LoggedEvents().size(), 1u);
    const auto& p = AnalyticsSdk::LoggedEvents()[0].Parameters;
    // Eight entries went in and seven must come out; the ASSERT also guards the indexing below.
    ASSERT_EQ(p.size(), 7u);  // the facade drops the entry holding nothing
    EXPECT_EQ(p[0].Name, "value");
    EXPECT_EQ(std::get<double>(p[0].Value), 0.002);
    EXPECT_EQ(std::get<std::string>(p[1].Value), "claim_bow");
    EXPECT_EQ(std::get<std::int64_t>(p[2].Value), 7);
    // 1 << 40 does not fit in 32 bits, so a narrowing anywhere on the way would show here.
    EXPECT_EQ(std::get<std::int64_t>(p[3].Value), std::int64_t{1} << 40);
    // 0.5 is exact in both float and double, so the widened value can be compared for equality.
    EXPECT_EQ(std::get<double>(p[4].Value), 0.5);
    // A bool arrives as the text true or false, not as a number.
    EXPECT_EQ(std::get<std::string>(p[5].Value), "true");
    EXPECT_EQ(std::get<std::string>(p[6].Value), "false");
    std::vector<std::string> order;
    for (const auto& parameter : p) order.push_back(parameter.Name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"value", "placement", "count32", "count64", "ratio", "on", "off"}));

    // Handed a list directly, the wrapper itself skips an entry holding nothing.
    FireBaseAnalManager::OnLogEvent("direct",
                                    {{"a", 1}, {"b", static_cast<const char*>(nullptr)}, {"c", 2.0}});
    const auto& direct = AnalyticsSdk::LoggedEvents().back().Parameters;
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_EQ(direct[0].Name, "a");
    EXPECT_EQ(direct[1].Name, "c");
}

TEST_F(FireBaseWrappersTest, BeforeTheCheckHasFinishedTheBackEndDeliversNothing) {
    Boot({});
    // Time is still 0 and the check ends at 0.25 s. Calling the wrapper directly goes past the
    // facade and its queue, so this shows the wrapper's own guard.
    FireBaseAnalManager::OnLogEvent("early", {{"a", 1}});
    EXPECT_EQ(AnalyticsSdk::Count("LogEvent"), 0u);
}

// The check can fail in two ways. An unavailable status is still an answer, so IsInit becomes
// true; an error gives no answer, so IsInit stays false. In both cases IsInitSuccess is false, no
// back end is bound and no fetch starts.
TEST_F(FireBaseWrappersTest, AFailedCheckLetsBothDependenciesPassAtTwoSecondsWithNothingDelivered) {
    struct Case {
        const char* name;
        engine::DependencyStatus status;
        bool fails;
        bool isInit;
    } cases[] = {
        {"unavailable", engine::DependencyStatus::UnavailableMissing, false, true},
        {"error instead of a status", engine::DependencyStatus::Available, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        received.clear();
        AnalyticsSdkSettings settings;
        settings.Status = c.status;
        settings.DependencyCheckFails = c.fails;
        // A value is on offer, so an empty received later means that nothing was fetched, not that
        // there was nothing to fetch.
        settings.Values = {{"inter_capping", "25"}};
        Boot(settings);
        Anal::LogEvent("g_game_start");
        // The gate's own rule over just these two entries, both registered at creation.
        velmora::AppDependencyController gate;
        // The shared controller also holds entries from earlier Worlds, so these two are copied
        // into a local gate that depends on nothing else.
        for (const char* source : {"FireBase", "FirebaseRemoteConfig"}) {
            const auto& entry = Dependency(source);
            EXPECT_FALSE(entry.IsRequired) << source;
            EXPECT_EQ(entry.MaxDurationToWait, 2.0f) << source;
            EXPECT_EQ(entry.CreateAtTime, 0.0f) << source;
            gate.AddAppdependency(entry);
        }
        // Both entries were created at 0 with a 2.0 s limit, so at 1.9375 s the gate is still shut
        // and at 2.0 s it opens by timeout. In the unavailable case the FireBase entry is already
        // satisfied, and the remote-config entry alone holds the gate.
        RunTo(2.0 - Dt);
        EXPECT_FALSE(gate.IsOk());
        RunTo(2.0);
        EXPECT_TRUE(gate.IsOk());
        EXPECT_EQ(FirebaseManager::IsInit(), c.isInit);
        EXPECT_FALSE(FirebaseManager::IsInitSuccess());
        // An error from the check is logged as an exception, while a bad status is logged as an
        // error line that names the status.
        if (c.fails) {
            EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
            EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
        } else {
            EXPECT_EQ(Lines(log, engine::LogKind::Error,
                            "Could not resolve all Firebase dependencies: UnavailableMissing"),
                      1u);
        }
        // This dependency asks whether the check has finished, not whether it succeeded, so an
        // unavailable status satisfies it.
        EXPECT_EQ(Dependency("FireBase").StateFunc(), c.isInit);
        EXPECT_FALSE(Dependency("FirebaseRemoteConfig").StateFunc());
        // Nothing reaches the SDK for the rest of the run; the facade keeps queueing.
        for (int i = 0; i < 10; ++i) Anal::LogEvent("g_game_end");
        RunTo(60);
        EXPECT_FALSE(Anal::IsBinded());
        EXPECT_TRUE(AnalyticsSdk::LoggedEvents().empty());
        EXPECT_EQ(AnalyticsSdk::Count("LogEvent"), 0u);
        EXPECT_EQ(AnalyticsSdk::Count("FetchAsync"), 0u);
        EXPECT_FALSE(RemoteManager().IsInit());
        EXPECT_TRUE(received.empty());
        EXPECT_FALSE(RemoteConfig::IsReceiveRemoteConfig());
    }
}

TEST_F(FireBaseWrappersTest, RemoteValuesReachTheHubOnceAsTheirTextUnchanged) {
    engine::LogCapture log;
    AnalyticsSdkSettings settings;
    settings.Values = {
        {"inter_capping", "25"}, {"drag_to_move_inter", "False"}, {"min_loading_duration", "0"}};
    Boot(settings);
    // The check ends at 0.25 s and the fetch starts in that same frame. IsInit is true from here
    // on, but IsInitSuccess has to wait for the activation at 0.25 + 0.5 + 0.125 = 0.875 s.
    RunTo(0.25);
    EXPECT_TRUE(RemoteManager().IsInit());
    EXPECT_EQ(Lines(log, engine::LogKind::Info, "Fetching data..."), 1u);
    // Always asks the server: a cache expiration of zero.
    ASSERT_EQ(AnalyticsSdk::Count("FetchAsync"), 1u);
    for (const auto& r : AnalyticsSdk::Records()) {
        if (r.Name == "FetchAsync") {
            // The SDK records the expiration as text, so the expected value is formatted the same
            // way.
            EXPECT_EQ(r.Detail, std::to_string(0.0));
        }
    }
    // Unlike the FireBase entry, this one waits for success, so a running fetch does not satisfy
    // it.
    EXPECT_FALSE(Dependency("FirebaseRemoteConfig").StateFunc());
    RunTo(0.875 - Dt);
    EXPECT_TRUE(received.empty());
    RunTo(0.875);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(RemoteManager().IsInitSuccess());
    EXPECT_TRUE(Dependency("FirebaseRemoteConfig").StateFunc());
    const RemoteConfigData& data = received[0];
    ASSERT_EQ(data.size(), 3u);
    ASSERT_EQ(data.count("inter_capping"), 1u);
    EXPECT_EQ(data.at("inter_capping").RawData(), std::optional<std::string>("25"));
    EXPECT_EQ(data.at("inter_capping").IntData(), 25);  // converting is the reader's business
    EXPECT_EQ(data.at("drag_to_move_inter").RawData(), std::optional<std::string>("False"));
    EXPECT_EQ(data.at("min_loading_duration").RawData(), std::optional<std::string>("0"));
    // The logged time is the end of the fetch at 0.75 s, although the line is written only after
    // the activation at 0.875 s.
    const std::string fetchTime = (settings.FetchClockBase + engine::TimeSpan::FromSeconds(0.75)).ToString();
    EXPECT_EQ(Lines(log, engine::LogKind::Info,
                    "Remote data loaded and ready for use. Last fetch time " + fetchTime + "."),
              1u);
    // Running on to 30 s shows that there is neither a second fetch nor a second hand-over.
    RunTo(30);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(AnalyticsSdk::Count("FetchAsync"), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST_F(FireBaseWrappersTest, TheValuesAreHandedOverWhateverTheActivationsBooleanResult) {
    // The same values are already active, so the activation reports nothing new (false).
    AnalyticsSdkSettings settings;
    settings.Values = {{"inter_capping", "25"}};
    // With the fetched and active values equal, the activation has nothing to change and ends with
    // false.
    settings.ActiveValues = settings.Values;
    Boot(settings);
    RunTo(1.0);
    // Starts as false and is set only by an ActivateEnded record, so the check below also fails if
    // the activation never ended.
    bool sawFalse = false;
    for (const auto& r : AnalyticsSdk::Records())
        if (r.Name == "ActivateEnded") sawFalse = r.Detail == "false";
    EXPECT_TRUE(sawFalse);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].at("inter_capping").RawData(), std::optional<std::string>("25"));
    EXPECT_TRUE(RemoteManager().IsInitSuccess());
}

// A fetch can end without usable values in two ways, and each has its own error line. Both leave
// IsInit true and IsInitSuccess false.
TEST_F(FireBaseWrappersTest, AFailedOrUnfinishedFetchWritesItsOneLineAndHandsNothingOver) {
    struct Case {
        const char* name;
        bool fails;
        bool notCompleted;
        const char* line;
    } cases[] = {
        {"failed", true, false, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"},
        {"not completed", false, true, "Retrieval hasn't finished."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        received.clear();
        AnalyticsSdkSettings settings;
        settings.FetchFails = c.fails;
        settings.FetchNotCompleted = c.notCompleted;
        settings.Values = {{"inter_capping", "25"}};
        Boot(settings);
        RunTo(30);
        // The total and the exact match together mean that the expected line is the only error
        // logged.
        EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
        EXPECT_EQ(Lines(log, engine::LogKind::Error, c.line), 1u);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
        // No retry, no activation; the game keeps its defaults.
        EXPECT_EQ(AnalyticsSdk::Count("FetchAsync"), 1u);
        EXPECT_EQ(AnalyticsSdk::Count("ActivateAsync"), 0u);
        // The unfinished case is reported without reading Info; the failed case reads it once, and
        // its line carries the last fetch status.
        EXPECT_EQ(AnalyticsSdk::Count("Info"), c.notCompleted ? 0u : 1u);
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(RemoteManager().IsInit());
        EXPECT_FALSE(RemoteManager().IsInitSuccess());
        // Analytics is not held back by remote configuration.
        EXPECT_TRUE(Anal::IsBinded());
    }
}

// Covers failures after a good fetch. IsInitSuccess follows the activation and not the hand-over,
// so it is true when only the enumeration fails, even though no listener receives a map.
TEST_F(FireBaseWrappersTest, AFaultedActivationOrAFailedEnumerationIsLoggedAndHandsNothingOver) {
    struct Case {
        const char* name;
        bool activateFaults;
        std::int32_t throwAt;
        bool initSuccess;
    } cases[] = {
        {"faulted activation", true, -1, false},
        {"enumeration failing at the start", false, 0, true},
        {"enumeration failing after one value", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        received.clear();
        AnalyticsSdkSettings settings;
        settings.ActivateFaults = c.activateFaults;
        // There are two values, so 0 fails before the first is read and 1 fails with one already
        // read. That one value is not handed over either: listeners get the full map or nothing.
        settings.ValuesThrowAt = c.throwAt;
        settings.Values = {{"drag_to_move_inter", "False"}, {"inter_capping", "25"}};
        Boot(settings);
        RunTo(30);
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
        EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
        EXPECT_TRUE(received.empty());
        EXPECT_FALSE(RemoteConfig::IsReceiveRemoteConfig());
        EXPECT_EQ(RemoteManager().IsInitSuccess(), c.initSuccess);
        // A faulted activation loaded nothing, so nothing says it did, and no value is read.
        EXPECT_EQ(log.Contains(engine::LogKind::Info, "Remote data loaded and ready for use."),
                  c.initSuccess);
        // A faulted activation stops before the values are asked for, so there is no enumeration
        // to release either.
        EXPECT_EQ(AnalyticsSdk::Count("AllValues"), c.activateFaults ? 0u : 1u);
        // The enumeration is released on the failure.
        EXPECT_EQ(AnalyticsSdk::Count("EnumerationReleased"), c.activateFaults ? 0u : 1u);
        EXPECT_EQ(AnalyticsSdk::Count("FetchAsync"), 1u);
    }
}

TEST_F(FireBaseWrappersTest, TheWrappersAreKnownToTemplates) {
    // Registering twice must be harmless, and each component must then be found under its exact
    // name. No World is booted, so the lookup depends on the registration alone.
    velmora::FireBaseTypes::Register();
    velmora::FireBaseTypes::Register();
    for (const char* name : {"FirebaseManager", "FireBaseAnalManager", "FireBaseRemoteConfigManager"})
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
}

}  // namespace
