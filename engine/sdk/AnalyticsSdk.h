#pragma once
// The analytics SDK and the remote-configuration SDK of the same vendor, as the game's wrappers meet
// them: one app object behind a dependency check, events with typed parameters, and remote values
// fetched, activated and read as text. This stand-in sends nothing anywhere; it answers from its
// settings and records what it was asked and what it reported.
//
// Contract:
// - State: a door to a world system of the current World (engine/scene/World.h): a new World has
//   default settings, no check run, no values active and an empty record. Every call needs a live
//   World. Main thread only; no threads.
// - Configure(settings) replaces the settings and restarts the stand-in's own generator from
//   settings.Seed; call it right after the World is made. Operations started later use the new
//   settings; one already started keeps what it was given.
// - Asynchronous operations (SdkTask) end on the engine's unscaled clock, never the wall clock: an
//   operation started at unscaled time t with delay d (its setting, stretched by a draw, below) ends
//   in the AfterUpdate phase of the first frame whose unscaled time is >= t + d (a delay of 0 or
//   less: the next frame), never inside the call. Operations due in the same frame end in order of
//   their end time, then of their start. Each operation with a delay draws exactly one number from
//   the stand-in's own generator (splitmix64, seeded by Seed) and stretches its delay by
//   DelaySpread times that draw (in [0, 1)), so the draws do not depend on the other settings.
// - An SdkTask is Running until it ends as Completed (it has its result), Faulted (it holds an
//   AnalyticsSdkError) or Abandoned (it ended without completing). IsCompleted() holds for Completed
//   and Faulted; IsEnded() for any ending. Result() of a Faulted task throws its error, of a Running
//   or Abandoned one an AnalyticsSdkError.
// - ContinueWithOnMainThread(host, task, continuation) starts a routine on host that runs the
//   continuation with the task in the routines phase of the frame in which the task ends (so after
//   the AfterUpdate phase that ended it), or of the next frame when the task has already ended;
//   never inside the call. A failure the continuation raises ends that routine and is logged as an
//   exception by the engine (Routine.h), as an SDK's main-thread dispatcher does. The routine is the
//   host's: destroying the host drops the continuation. Reported as "Continuation".
// - CheckAndFixDependenciesAsync() ends after DependencyCheckDelay with settings.Status, or Faulted
//   when DependencyCheckFails. Only a check that ended Available makes the SDK usable: before that
//   DefaultInstance(), LogEvent, FetchAsync, Info, ActivateAsync and AllValues throw
//   AnalyticsSdkError (and are recorded as asked all the same).
// - LogEvent(name, parameters) appends one AnalyticsLoggedEvent (with the unscaled time it was
//   received) to LoggedEvents(), then raises EventLogged with it. Parameters keep their order.
// - FetchAsync(cacheExpiration): a fetch whose last success lies less than cacheExpiration ago
//   (unscaled time) is answered from the cache: it ends Completed on the next frame, touching
//   nothing else. Otherwise it asks the "server" (settings.Values) and ends after FetchDelay:
//   FetchNotCompleted: Abandoned, LastFetchStatus Pending; else FetchFails: Faulted, LastFetchStatus
//   Failure; else Completed: the served values become the fetched ones, LastFetchStatus Success and
//   the fetch time is FetchClockBase plus the unscaled time of the ending. Before any fetch ends,
//   LastFetchStatus is Pending and FetchTime is the Unix epoch (UTC).
// - ActivateAsync() ends after ActivateDelay: Faulted when ActivateFaults; otherwise Completed with
//   true when there are fetched values that differ from the active ones (they then become the active
//   ones), false when there is nothing new to activate (nothing fetched, or the same values).
//   settings.ActiveValues are the values active at start (kept from an earlier run).
// - AllValues() is an enumeration of the active values as text, in key order (byte order). When
//   ValuesThrowAt is n >= 0, the move to the value after the first n throws AnalyticsSdkError.
//   Destroying the enumeration is recorded as reported "EnumerationReleased".
// - Records() lists every call as asked (name and a detail) and every ending and continuation as
//   reported, each with its unscaled time, in the order they happened. Count(name) counts both.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {

class AnalyticsSdkError : public Exception {
public:
    using Exception::Exception;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableUpdaterequired,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
const char* ToString(LastFetchStatus status);

enum class SdkTaskStatus { Running, Completed, Faulted, Abandoned };

template <typename T>
class SdkTask {
public:
    struct State {
        SdkTaskStatus Status = SdkTaskStatus::Running;
        T Result{};
        std::exception_ptr Error;
    };

    SdkTask() : _state(std::make_shared<State>()) {}

    SdkTaskStatus Status() const { return _state->Status; }
    bool IsEnded() const { return _state->Status != SdkTaskStatus::Running; }
    bool IsCompleted() const {
        return _state->Status == SdkTaskStatus::Completed || _state->Status == SdkTaskStatus::Faulted;
    }
    bool IsFaulted() const { return _state->Status == SdkTaskStatus::Faulted; }
    std::exception_ptr Exception() const { return _state->Error; }
    const T& Result() const {
        if (_state->Status == SdkTaskStatus::Faulted) std::rethrow_exception(_state->Error);
        if (_state->Status != SdkTaskStatus::Completed)
            throw AnalyticsSdkError("The operation has no result: it did not complete.");
        return _state->Result;
    }

    // The stand-in's side: how the operation ends.
    State& Settle() const { return *_state; }

private:
    std::shared_ptr<State> _state;
};

// An operation without a result.
using SdkVoidTask = SdkTask<std::monostate>;

struct AnalyticsApp {
    std::string Name;
};

struct AnalyticsParameter {
    using ValueType = std::variant<std::string, std::int64_t, double>;

    AnalyticsParameter(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    AnalyticsParameter(std::string name, std::int64_t value) : Name(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Value(value) {}

    std::string Name;
    ValueType Value;
};

struct AnalyticsLoggedEvent {
    double Time = 0;
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
};

struct AnalyticsSdkRecord {
    enum class Kind { Asked, Reported };

    double Time = 0;
    Kind Direction = Kind::Asked;
    std::string Name;
    std::string Detail;
};

struct AnalyticsSdkSettings {
    double DependencyCheckDelay = 0.25;
    DependencyStatus Status = DependencyStatus::Available;
    // The check ends in an error instead of a status.
    bool DependencyCheckFails = false;

    double FetchDelay = 0.5;
    bool FetchFails = false;
    bool FetchNotCompleted = false;
    double ActivateDelay = 0.125;
    bool ActivateFaults = false;
    // -1: the enumeration never throws.
    std::int32_t ValuesThrowAt = -1;
    // What the server serves, and what is active at start.
    std::map<std::string, std::string> Values;
    std::map<std::string, std::string> ActiveValues;
    DateTime FetchClockBase = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);

    double DelaySpread = 0;
    std::uint64_t Seed = 0;
};

struct RemoteConfigInfo {
    engine::LastFetchStatus LastFetchStatus = engine::LastFetchStatus::Pending;
    DateTime FetchTime;
};

// One remote value, readable as text.
class RemoteConfigValue {
public:
    explicit RemoteConfigValue(std::string text) : _text(std::move(text)) {}
    const std::string& StringValue() const { return _text; }

private:
    std::string _text;
};

class RemoteValueEnumeration {
public:
    RemoteValueEnumeration(std::vector<std::pair<std::string, RemoteConfigValue>> values,
                           std::int32_t throwAt);
    ~RemoteValueEnumeration();
    RemoteValueEnumeration(const RemoteValueEnumeration&) = delete;
    RemoteValueEnumeration& operator=(const RemoteValueEnumeration&) = delete;

    // False past the last value.
    bool MoveNext();
    const std::string& Key() const { return _values[_index - 1].first; }
    const RemoteConfigValue& Value() const { return _values[_index - 1].second; }

private:
    std::vector<std::pair<std::string, RemoteConfigValue>> _values;
    std::int32_t _throwAt;
    std::size_t _index = 0;
};

class AnalyticsSdk {
public:
    AnalyticsSdk() = delete;

    static void Configure(const AnalyticsSdkSettings& settings);
    static const AnalyticsSdkSettings& Settings();

    static SdkTask<DependencyStatus> CheckAndFixDependenciesAsync();
    static AnalyticsApp DefaultInstance();
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    template <typename T>
    static void ContinueWithOnMainThread(Behaviour& host, SdkTask<T> task,
                                         std::function<void(const SdkTask<T>&)> continuation) {
        Ask("ContinueWithOnMainThread");
        const bool ended = task.IsEnded();
        host.StartRoutine(Continue<T>(std::move(task), std::move(continuation), ended));
    }

    static const std::vector<AnalyticsLoggedEvent>& LoggedEvents();
    static Event<const AnalyticsLoggedEvent&>& EventLogged();
    static const std::vector<AnalyticsSdkRecord>& Records();
    static std::size_t Count(const std::string& name);

    // The remote-configuration SDK's internals, shared with RemoteConfigSdk.
    static void Ask(const std::string& name, const std::string& detail = {});
    static void Report(const std::string& name, const std::string& detail = {});

private:
    template <typename T>
    static Routine Continue(SdkTask<T> task, std::function<void(const SdkTask<T>&)> continuation,
                            bool alreadyEnded) {
        // The wait is a local, so it lives in the routine's frame for as long as it is read.
        const SdkTask<T>* watched = &task;
        const WaitUntil ended([watched] { return watched->IsEnded(); });
        if (alreadyEnded) {
            co_await NextFrame{};
        } else {
            co_await ended;
        }
        Report("Continuation");
        continuation(task);
    }
};

class RemoteConfigSdk {
public:
    RemoteConfigSdk() = delete;

    static SdkVoidTask FetchAsync(TimeSpan cacheExpiration);
    static RemoteConfigInfo Info();
    static SdkTask<bool> ActivateAsync();
    static std::unique_ptr<RemoteValueEnumeration> AllValues();
};

}  // namespace engine
