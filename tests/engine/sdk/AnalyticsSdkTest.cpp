/*
 * Checks the analytics and remote config SDK against a world whose clock is stepped by hand.
 * Operations return task handles that end when a later frame reaches their due time, and
 * continuations hosted on a component then run. The SDK's state is static but starts afresh with a
 * new World, so settings are configured after Fresh() and before the operation they affect. A
 * dependency check has to end as Available before logging, fetching or reading values works. Its
 * list of records, with times and details, is what many checks read.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AnalyticsSdk;
using engine::AnalyticsSdkSettings;
using engine::DependencyStatus;
using engine::LastFetchStatus;
using engine::RemoteConfigSdk;
using engine::SdkTask;
using engine::SdkTaskStatus;

// A host for the continuations' routines.
class Host : public engine::Behaviour {};

class AnalyticsSdkTest : public ::testing::Test {
protected:
    // Exact in binary, so every delay below lands on a frame.
    static constexpr double Dt = 1.0 / 16;

    // Gives each test a World of its own; tests that loop over cases call Fresh() again for each
    // case.
    void SetUp() override { Fresh(); }

    // A new World with a host in it.
    testsupport::TestWorld& Fresh() {
        // The old World is destroyed before the new one is constructed. Assigning alone would
        // build the new one while the old one still existed. Pointers to the earlier host are
        // stale after this.
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
        host = &engine::GameObject::Create("Host").AddComponent<Host>();
        return *_world;
    }

    // Takes an absolute time, not a duration; callers add Now() for a duration. A time already
    // reached runs no frame, and one that is not a multiple of Dt is overshot to the next frame:
    // 0.01 from a start at 0 stops at 0.0625.
    void RunTo(double t) {
        while (_world->GetClock().UnscaledTime < t) _world->Step(Dt);
    }
    double Now() const { return _world->GetClock().UnscaledTime; }

    // Runs until the check has ended Available.
    void Resolve() {
        const auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
        RunTo(Now() + 1);
        // A failed ASSERT here leaves this helper but not the calling test, which carries on.
        ASSERT_EQ(check.Result(), DependencyStatus::Available);
    }

    // Keeps what the SDK reported and leaves out records of another kind under the same name, such
    // as calls made to it.
    static std::vector<double> ReportTimes(const std::string& name) {
        std::vector<double> times;
        for (const auto& r : AnalyticsSdk::Records())
            if (r.Direction == engine::AnalyticsSdkRecord::Kind::Reported && r.Name == name)
                times.push_back(r.Time);
        return times;
    }

    std::unique_ptr<testsupport::TestWorld> _world;
    Host* host = nullptr;
};

TEST_F(AnalyticsSdkTest, OperationsEndOnTheUnscaledClockAndContinuationsRunAfterTheEndNeverInsideTheCall) {
    // Time scale 0: the scaled clock stands still, the stand-in does not.
    engine::Time::SetTimeScale(0);
    AnalyticsSdkSettings settings;
    settings.DependencyCheckDelay = 0.5;
    AnalyticsSdk::Configure(settings);
    const auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
    std::vector<double> ran;
    AnalyticsSdk::ContinueWithOnMainThread<DependencyStatus>(
        *host, check, [&](const SdkTask<DependencyStatus>& t) {
            EXPECT_TRUE(t.IsCompleted());
            ran.push_back(engine::Time::UnscaledTimeAsDouble());
        });
    // Stops at 0.4375, the last frame before the check is due.
    RunTo(0.5 - Dt);
    EXPECT_FALSE(check.IsEnded());
    EXPECT_TRUE(ran.empty());
    RunTo(0.5);
    EXPECT_EQ(check.Status(), SdkTaskStatus::Completed);
    // The continuation ran in the very frame in which the check ended, without waiting for
    // another.
    EXPECT_EQ(ran, std::vector<double>{0.5});

    // An operation that has already ended continues in the next frame, not inside the call.
    AnalyticsSdk::ContinueWithOnMainThread<DependencyStatus>(
        *host, check,
        [&](const SdkTask<DependencyStatus>&) { ran.push_back(engine::Time::UnscaledTimeAsDouble()); });
    // Still one entry right after the call, so the callback was not run inside it.
    EXPECT_EQ(ran.size(), 1u);
    _world->Step(Dt);
    EXPECT_EQ(ran, (std::vector<double>{0.5, 0.5 + Dt}));
    EXPECT_EQ(ReportTimes("Continuation"), (std::vector<double>{0.5, 0.5 + Dt}));
    // The scaled clock never moved, which shows that the delays above were measured on the
    // unscaled one.
    EXPECT_EQ(_world->GetClock().Time, 0.0);
}

TEST_F(AnalyticsSdkTest, OperationsDueInOneFrameEndByEndTimeThenStartAndAGoneHostDropsItsContinuation) {
    AnalyticsSdkSettings settings;
    // Shorter than a frame, so the check is over at the first step.
    settings.DependencyCheckDelay = 0.01;
    settings.Values = {{"a", "1"}};
    AnalyticsSdk::Configure(settings);
    Resolve();
    // Started in this order; the activation (0.125 s) is due before the fetch (0.5 s), and both
    // before a frame that jumps past them.
    const auto fetch = RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0));
    const auto activation = RemoteConfigSdk::ActivateAsync();
    bool continued = false;
    auto& other = engine::GameObject::Create("Other").AddComponent<Host>();
    AnalyticsSdk::ContinueWithOnMainThread<std::monostate>(
        other, fetch, [&](const engine::SdkVoidTask&) { continued = true; });
    // Destroyed while the fetch is still running, so the continuation loses its host before it
    // could run.
    engine::Destroy(&other.GetGameObject());
    _world->Step(Dt);  // torn down at the end of this frame; nothing is due yet
    // Goes from 1.0625 to 2.0625 in one frame, past the activation's end at 1.125 and the fetch's
    // end at 1.5. Both are therefore due together, and the order must come from their end times.
    _world->Step(1.0);
    ASSERT_TRUE(fetch.IsEnded());
    ASSERT_TRUE(activation.IsEnded());
    std::vector<std::string> ends;
    // The check from Resolve() is left out. A continuation would be reported too, so the exact
    // list below also shows that none ran.
    for (const auto& r : AnalyticsSdk::Records())
        if (r.Direction == engine::AnalyticsSdkRecord::Kind::Reported && r.Name != "DependencyCheckEnded")
            ends.push_back(r.Name);
    EXPECT_EQ(ends, (std::vector<std::string>{"ActivateEnded", "FetchEnded"}));
    // Activated before the fetch ended: nothing new then.
    EXPECT_FALSE(activation.Result());
    EXPECT_FALSE(continued);
}

TEST_F(AnalyticsSdkTest, TheDependencyCheckReportsItsStatusOrAnError) {
    // The failure flag wins over the status: the last row is set to Available and still has to
    // report "error".
    struct Case {
        DependencyStatus status;
        bool fails;
        const char* reported;
    } cases[] = {
        {DependencyStatus::Available, false, "Available"},
        {DependencyStatus::UnavailableMissing, false, "UnavailableMissing"},
        {DependencyStatus::UnavailableUpdaterequired, false, "UnavailableUpdaterequired"},
        {DependencyStatus::Available, true, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        testsupport::TestWorld& caseWorld = Fresh();
        AnalyticsSdkSettings settings;
        settings.Status = c.status;
        settings.DependencyCheckFails = c.fails;
        AnalyticsSdk::Configure(settings);
        const auto check = AnalyticsSdk::CheckAndFixDependenciesAsync();
        // Reading a result before the end throws rather than waits, since time moves only when the
        // test steps the world.
        EXPECT_THROW(check.Result(), engine::AnalyticsSdkError);  // still running
        caseWorld.Simulate(1.0);
        ASSERT_TRUE(check.IsCompleted());
        // A faulted task counts as completed, so this flag is what tells the two outcomes apart.
        EXPECT_EQ(check.IsFaulted(), c.fails);
        if (c.fails)
            EXPECT_THROW(check.Result(), engine::AnalyticsSdkError);
        else
            EXPECT_EQ(check.Result(), c.status);
        const auto& records = AnalyticsSdk::Records();
        // Checked before the calls further down, because LogEvent adds a record of its own.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].Name, "CheckAndFixDependenciesAsync");
        EXPECT_EQ(records[1].Name, "DependencyCheckEnded");
        EXPECT_EQ(records[1].Detail, c.reported);
        // Only an available check makes the SDK usable.
        const bool usable = c.status == DependencyStatus::Available && !c.fails;
        if (usable) {
            EXPECT_EQ(AnalyticsSdk::DefaultInstance().Name, "[DEFAULT]");
            EXPECT_NO_THROW(AnalyticsSdk::LogEvent("e", {}));
        } else {
            EXPECT_THROW(AnalyticsSdk::DefaultInstance(), engine::AnalyticsSdkError);
            EXPECT_THROW(AnalyticsSdk::LogEvent("e", {}), engine::AnalyticsSdkError);
            EXPECT_THROW(RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0)),
                         engine::AnalyticsSdkError);
            EXPECT_THROW(RemoteConfigSdk::AllValues(), engine::AnalyticsSdkError);
            // Asked all the same.
            EXPECT_EQ(AnalyticsSdk::Count("LogEvent"), 1u);
        }
    }
}

TEST_F(AnalyticsSdkTest, LoggedEventsKeepTheirTypedParametersInOrderWithTheTimeReceived) {
    Resolve();
    std::vector<std::string> heard;
    AnalyticsSdk::EventLogged().Add([&](const engine::AnalyticsLoggedEvent& e) { heard.push_back(e.Name); });
    AnalyticsSdk::LogEvent("level_start",
                           {{"level", std::int64_t{3}}, {"value", 0.25}, {"mode", std::string("a")}});
    const auto& events = AnalyticsSdk::LoggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Time, Now());
    ASSERT_EQ(events[0].Parameters.size(), 3u);
    EXPECT_EQ(events[0].Parameters[0].Name, "level");
    // std::get throws if the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<std::int64_t>(events[0].Parameters[0].Value), 3);
    EXPECT_EQ(std::get<double>(events[0].Parameters[1].Value), 0.25);
    EXPECT_EQ(std::get<std::string>(events[0].Parameters[2].Value), "a");
    EXPECT_EQ(heard, std::vector<std::string>{"level_start"});
    // The record's detail lists the parameter names in the order given, without their values.
    EXPECT_EQ(AnalyticsSdk::Records().back().Detail, "level_start(level,value,mode)");
}

TEST_F(AnalyticsSdkTest, AFetchSucceedsFailsOrDoesNotComplete) {
    // Pairs the task's outcome with the status kept by remote config; the two differ in kind. An
    // abandoned fetch leaves the last status at Pending, as if none had ended.
    struct Case {
        const char* name;
        bool fails;
        bool notCompleted;
        SdkTaskStatus task;
        LastFetchStatus status;
        const char* statusName;
    } cases[] = {
        {"success", false, false, SdkTaskStatus::Completed, LastFetchStatus::Success, "Success"},
        {"failure", true, false, SdkTaskStatus::Faulted, LastFetchStatus::Failure, "Failure"},
        {"not completed", false, true, SdkTaskStatus::Abandoned, LastFetchStatus::Pending, "Pending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld& caseWorld = Fresh();
        // Taken after Fresh(), which has just replaced the host.
        Host& caseHost = *host;
        AnalyticsSdkSettings settings;
        settings.FetchDelay = 0.75;
        settings.FetchFails = c.fails;
        settings.FetchNotCompleted = c.notCompleted;
        settings.Values = {{"b", "2"}, {"a", "1"}};
        AnalyticsSdk::Configure(settings);
        AnalyticsSdk::CheckAndFixDependenciesAsync();
        caseWorld.Simulate(0.25, Dt);
        EXPECT_EQ(RemoteConfigSdk::Info().LastFetchStatus, LastFetchStatus::Pending);
        // Before any fetch has succeeded, the fetch time reads as the Unix epoch.
        EXPECT_EQ(RemoteConfigSdk::Info().FetchTime,
                  engine::DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
        const auto fetch = RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0));
        bool continued = false;
        AnalyticsSdk::ContinueWithOnMainThread<std::monostate>(
            caseHost, fetch, [&](const engine::SdkVoidTask& t) {
                continued = true;
                // The continuation runs for an abandoned task too, so callers must look at the
                // task to learn how it ended. A faulted fetch still counts as completed.
                EXPECT_EQ(t.IsCompleted(), !c.notCompleted);
            });
        // Eleven frames, 0.6875 s, leave the fetch one frame short of its 0.75 s delay.
        caseWorld.Simulate(0.75 - Dt, Dt);
        EXPECT_FALSE(fetch.IsEnded());
        caseWorld.Step(Dt);
        EXPECT_TRUE(continued);
        EXPECT_EQ(fetch.Status(), c.task);
        const auto info = RemoteConfigSdk::Info();
        EXPECT_EQ(info.LastFetchStatus, c.status);
        EXPECT_EQ(std::string(engine::ToString(info.LastFetchStatus)), c.statusName);
        if (c.status == LastFetchStatus::Success) {
            // The fetch started at 0.25 s and took 0.75 s, so it ended 1.0 s after the clock's
            // base.
            EXPECT_EQ(info.FetchTime, settings.FetchClockBase + engine::TimeSpan::FromSeconds(1.0));
        }
        // Nothing fetched is active before an activation.
        auto values = RemoteConfigSdk::AllValues();
        EXPECT_FALSE(values->MoveNext());
    }
}

TEST_F(AnalyticsSdkTest, ActivationReportsWhetherSomethingNewBecameActiveOrFaults) {
    // The active map is what is in force before the activation. The result column is not read for
    // the faulted row, where asking for the result throws.
    struct Case {
        const char* name;
        std::map<std::string, std::string> active;
        bool fetch;
        bool faults;
        SdkTaskStatus status;
        bool result;
    } cases[] = {
        {"new values", {}, true, false, SdkTaskStatus::Completed, true},
        {"the same values", {{"a", "1"}, {"b", "2"}}, true, false, SdkTaskStatus::Completed, false},
        {"nothing fetched", {{"a", "0"}}, false, false, SdkTaskStatus::Completed, false},
        {"faulted", {}, true, true, SdkTaskStatus::Faulted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld& caseWorld = Fresh();
        AnalyticsSdkSettings settings;
        settings.Values = {{"b", "2"}, {"a", "1"}};
        settings.ActiveValues = c.active;
        settings.ActivateFaults = c.faults;
        AnalyticsSdk::Configure(settings);
        AnalyticsSdk::CheckAndFixDependenciesAsync();
        caseWorld.Simulate(0.5, Dt);
        if (c.fetch) {
            RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0));
            // Lets the fetch end first; an activation that ends before it would find nothing new.
            caseWorld.Simulate(1.0, Dt);
        }
        const auto activation = RemoteConfigSdk::ActivateAsync();
        caseWorld.Simulate(0.125, Dt);
        ASSERT_TRUE(activation.IsEnded());
        EXPECT_EQ(activation.Status(), c.status);
        if (c.faults) {
            EXPECT_THROW(activation.Result(), engine::AnalyticsSdkError);
        } else {
            EXPECT_EQ(activation.Result(), c.result);
        }
        // Fetched values take over only after a fetch and an activation that did not fault.
        // Otherwise the earlier set stays: "nothing fetched" must still read a = "0", and the
        // faulted row must read nothing.
        std::map<std::string, std::string> expected = c.fetch && !c.faults ? settings.Values : c.active;
        std::vector<std::pair<std::string, std::string>> read;
        auto values = RemoteConfigSdk::AllValues();
        while (values->MoveNext()) read.emplace_back(values->Key(), values->Value().StringValue());
        // The expected pairs come from a std::map and so are sorted by key, which makes this a
        // check of the order too. The settings list "b" before "a", yet "a" must be read first.
        EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>(expected.begin(), expected.end())));
    }
}

TEST_F(AnalyticsSdkTest, TheEnumerationGoesInKeyOrderCanThrowAndIsReleased) {
    AnalyticsSdkSettings settings;
    settings.ActiveValues = {
        {"inter_capping", "25"}, {"drag_to_move_inter", "False"}, {"min_loading_duration", "3"}};
    // Counted from zero: the first MoveNext succeeds and the second throws.
    settings.ValuesThrowAt = 1;
    AnalyticsSdk::Configure(settings);
    Resolve();
    {
        // The inner scope ends the enumerator's life at its closing brace, so the release can be
        // checked just before and just after.
        auto values = RemoteConfigSdk::AllValues();
        ASSERT_TRUE(values->MoveNext());
        EXPECT_EQ(values->Key(), "drag_to_move_inter");
        EXPECT_EQ(values->Value().StringValue(), "False");
        EXPECT_THROW(values->MoveNext(), engine::AnalyticsSdkError);
        EXPECT_TRUE(ReportTimes("EnumerationReleased").empty());
    }
    // Released exactly once, even though the enumeration was cut short by an exception.
    EXPECT_EQ(ReportTimes("EnumerationReleased").size(), 1u);

    settings.ValuesThrowAt = -1;
    // Configuring again in the same World does not undo the finished check, so the values can be
    // read without another Resolve().
    AnalyticsSdk::Configure(settings);
    std::vector<std::string> keys;
    auto values = RemoteConfigSdk::AllValues();
    while (values->MoveNext()) keys.push_back(values->Key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"drag_to_move_inter", "inter_capping", "min_loading_duration"}));
}

TEST_F(AnalyticsSdkTest, AFetchWithinTheCacheExpirationIsAnsweredFromTheCache) {
    AnalyticsSdkSettings settings;
    settings.Values = {{"a", "1"}};
    AnalyticsSdk::Configure(settings);
    Resolve();
    RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0));
    RunTo(Now() + 1);
    // Kept to show later that an answer from the cache does not move the fetch time.
    const auto fetchedAt = RemoteConfigSdk::Info().FetchTime;

    // The server now fails, but a fetch within an hour of the last success never asks it.
    settings.FetchFails = true;
    AnalyticsSdk::Configure(settings);
    const auto cached = RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(3600));
    // A single frame is enough for a cached answer, while a fetch from the server takes longer.
    _world->Step(Dt);
    EXPECT_EQ(cached.Status(), SdkTaskStatus::Completed);
    EXPECT_EQ(AnalyticsSdk::Records().back().Detail, "cached");
    EXPECT_EQ(RemoteConfigSdk::Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(RemoteConfigSdk::Info().FetchTime, fetchedAt);

    // A cache expiration of zero always asks the server.
    const auto asked = RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0));
    RunTo(Now() + 1);
    EXPECT_EQ(asked.Status(), SdkTaskStatus::Faulted);
    // The earlier success does not shield the status: the failed request replaces it.
    EXPECT_EQ(RemoteConfigSdk::Info().LastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(AnalyticsSdkTest, DelaysAreStretchedByTheStandInsOwnSeededDraws) {
    // Returns the frame times at which four checks started together came to an end, for a given
    // seed and spread.
    auto endTimes = [this](std::uint64_t seed, double spread) {
        testsupport::TestWorld& w = Fresh();
        AnalyticsSdkSettings settings;
        settings.DependencyCheckDelay = 0.5;
        settings.DelaySpread = spread;
        settings.Seed = seed;
        AnalyticsSdk::Configure(settings);
        std::vector<SdkTask<DependencyStatus>> checks;
        for (int i = 0; i < 4; ++i) checks.push_back(AnalyticsSdk::CheckAndFixDependenciesAsync());
        // -1 marks a check that has not been seen to end, so just the first frame that finds it
        // ended is stored.
        std::vector<double> ends(checks.size(), -1);
        while (w.GetClock().UnscaledTime < 2) {
            // Much finer than Dt, so that different draws are not rounded up to the same frame.
            // 1/1024 is exact in binary, so the sums carry no rounding error.
            w.Step(1.0 / 1024);
            for (std::size_t i = 0; i < checks.size(); ++i)
                if (ends[i] < 0 && checks[i].IsEnded()) ends[i] = w.GetClock().UnscaledTime;
        }
        return ends;
    };
    const auto first = endTimes(7, 1.0);
    // The same seed must give the same four times in a new World, and another seed must give
    // different ones.
    EXPECT_EQ(first, endTimes(7, 1.0));
    EXPECT_NE(first, endTimes(8, 1.0));
    for (double end : first) {
        EXPECT_GE(end, 0.5);
        // A spread of 1.0 can at most double the 0.5 s delay. The extra 1/1024 allows for an end
        // falling between two frames, which is seen at the later one.
        EXPECT_LE(end, 1.0 + 1.0 / 1024);
    }
    // Without a spread the seed makes no difference and the four checks end exactly on the
    // configured delay.
    EXPECT_EQ(endTimes(7, 0.0), (std::vector<double>(4, 0.5)));
}

TEST_F(AnalyticsSdkTest, ANewWorldStartsWithNothingRunAndNothingActive) {
    AnalyticsSdkSettings settings;
    settings.ActiveValues = {{"a", "1"}};
    AnalyticsSdk::Configure(settings);
    Resolve();
    AnalyticsSdk::LogEvent("e", {});
    // The calls above left records, a logged event, an active value and a finished check behind,
    // so the checks below would fail if any of it outlived its World.
    Fresh();
    EXPECT_TRUE(AnalyticsSdk::Records().empty());
    EXPECT_TRUE(AnalyticsSdk::LoggedEvents().empty());
    EXPECT_TRUE(AnalyticsSdk::Settings().ActiveValues.empty());
    // The earlier check does not carry over; the new World needs one of its own before the SDK is
    // usable.
    EXPECT_THROW(AnalyticsSdk::DefaultInstance(), engine::AnalyticsSdkError);
}

}  // namespace
