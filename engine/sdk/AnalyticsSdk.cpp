/*
 * Simulates an analytics and remote-configuration service inside the current World, without
 * contacting any server. An asynchronous call records itself, queues a closure with a due time and
 * returns a task; the frame hook later runs the closure, which settles the task, updates the
 * shared state and records the outcome. Logging, fetching, activating and reading values throw
 * until a dependency check has ended with Available. Fetched values stay apart from the active
 * ones until an activation copies them over, so the usual order is check, fetch, activate, read.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// An operation waiting for its end.
struct PendingEnd {
    // Seconds on the unscaled clock, so a changed time scale does not move it.
    double Due = 0;
    // Rises with each queued operation and breaks ties between equal due times, so those end in
    // the order they were started.
    std::int64_t Serial = 0;
    // The end must run in a later frame than this one, even when its delay is zero.
    std::int64_t StartFrame = 0;
    std::function<void()> End;
};

// Holds everything the static functions below work on. It belongs to one World, so a new World
// starts with default settings, unresolved dependencies and empty records.
struct AnalyticsSdkState final : WorldSystem {
    explicit AnalyticsSdkState(World& world) : Host(world) {
        // The hook captures this, so the destructor has to remove it before the state goes away.
        Hook = Host.AddFrameHook(FramePhase::AfterUpdate, [this] { EndDue(); });
        Active = Settings.ActiveValues;
    }
    ~AnalyticsSdkState() override { Host.RemoveFrameHook(Hook); }

    // splitmix64, in [0, 1).
    double Draw() {
        std::uint64_t z = (Random += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 2
        // to the power -53, so the result never reaches 1.
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    // Queues an end after the delay, stretched by a random share of DelaySpread. With a delay of
    // 2, a spread of 0.5 and a draw of 0.4 it falls due after 2 * (1 + 0.5 * 0.4) = 2.4 seconds. A
    // number is drawn even when the spread is 0, so the spread does not alter how far the
    // generator advances.
    void After(double delay, std::function<void()> end) {
        const double stretched = delay * (1.0 + Settings.DelaySpread * Draw());
        Pending.push_back(
            {Time::UnscaledTimeAsDouble() + stretched, NextSerial++, Time::FrameCount(), std::move(end)});
    }

    // Runs the operations that have fallen due, earliest first. They are moved out of Pending
    // before the first one runs, because an end may start another operation and so grow Pending.
    // Such a new operation carries the current frame as its StartFrame and waits for a later one.
    void EndDue() {
        const double now = Time::UnscaledTimeAsDouble();
        const std::int64_t frame = Time::FrameCount();
        std::vector<PendingEnd> due;
        for (auto it = Pending.begin(); it != Pending.end();) {
            if (it->StartFrame < frame && it->Due <= now) {
                due.push_back(std::move(*it));
                it = Pending.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const PendingEnd& a, const PendingEnd& b) {
            return a.Due != b.Due ? a.Due < b.Due : a.Serial < b.Serial;
        });
        for (PendingEnd& end : due) end.End();
    }

    World& Host;
    int Hook = 0;
    AnalyticsSdkSettings Settings;
    std::uint64_t Random = 0;
    std::vector<PendingEnd> Pending;
    std::int64_t NextSerial = 0;
    std::vector<AnalyticsSdkRecord> Records;
    std::vector<AnalyticsLoggedEvent> Logged;
    // Raised synchronously from LogEvent, unlike the task results, which wait for the frame hook.
    Event<const AnalyticsLoggedEvent&> EventLogged;

    // Set by a dependency check that ends with Available; nothing here clears it again, not even a
    // later check that fails.
    bool Resolved = false;
    LastFetchStatus FetchStatus = LastFetchStatus::Pending;
    DateTime FetchTime = DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    bool HasSucceeded = false;
    // Unscaled time at which the latest successful fetch ended; meaningful only while HasSucceeded
    // holds.
    double LastSuccess = 0;
    bool HasFetched = false;
    // Result of the latest successful fetch, not visible to AllValues until an activation copies
    // it into Active.
    std::map<std::string, std::string> Fetched;
    std::map<std::string, std::string> Active;
};

AnalyticsSdkState& State() {
    return World::Require().GetSystem<AnalyticsSdkState>();
}

// Gate for the calls that need resolved dependencies. Callers record themselves with Ask first, so
// a refused call still appears in the records.
AnalyticsSdkState& Usable(const char* operation) {
    AnalyticsSdkState& state = State();
    if (!state.Resolved)
        throw AnalyticsSdkError(std::string("The analytics SDK was asked for ") + operation +
                                " before its dependencies were resolved.");
    return state;
}

// Joins the parameter names only, without their values: parameters named level and score give
// "level,score".
std::string Describe(const std::vector<AnalyticsParameter>& parameters) {
    std::string text;
    for (const AnalyticsParameter& parameter : parameters) {
        if (!text.empty()) text += ',';
        text += parameter.Name;
    }
    return text;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

// Replaces the settings, restarts the random sequence from the seed and resets the active values.
// Pending operations, the resolved flag, fetched values and records are kept, so an activation
// afterwards can bring earlier fetched values back.
void AnalyticsSdk::Configure(const AnalyticsSdkSettings& settings) {
    AnalyticsSdkState& state = State();
    state.Settings = settings;
    state.Random = settings.Seed;
    state.Active = settings.ActiveValues;
}

const AnalyticsSdkSettings& AnalyticsSdk::Settings() {
    return State().Settings;
}

void AnalyticsSdk::Ask(const std::string& name, const std::string& detail) {
    State().Records.push_back({Time::UnscaledTimeAsDouble(), AnalyticsSdkRecord::Kind::Asked, name, detail});
}

void AnalyticsSdk::Report(const std::string& name, const std::string& detail) {
    State().Records.push_back(
        {Time::UnscaledTimeAsDouble(), AnalyticsSdkRecord::Kind::Reported, name, detail});
}

SdkTask<DependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    Ask("CheckAndFixDependenciesAsync");
    AnalyticsSdkState& state = State();
    SdkTask<DependencyStatus> task;
    // Outcome and status are read at the call, so a Configure during the delay does not change a
    // check already under way.
    const bool fails = state.Settings.DependencyCheckFails;
    const DependencyStatus status = state.Settings.Status;
    state.After(state.Settings.DependencyCheckDelay, [task, fails, status] {
        auto& end = task.Settle();
        if (fails) {
            end.Status = SdkTaskStatus::Faulted;
            end.Error = std::make_exception_ptr(AnalyticsSdkError("The dependency check failed."));
            Report("DependencyCheckEnded", "error");
            return;
        }
        end.Status = SdkTaskStatus::Completed;
        end.Result = status;
        // Any other status still completes the task but leaves the gate as it was.
        if (status == DependencyStatus::Available) State().Resolved = true;
        Report("DependencyCheckEnded", ToString(status));
    });
    return task;
}

AnalyticsApp AnalyticsSdk::DefaultInstance() {
    Ask("DefaultInstance");
    Usable("its default app");
    return AnalyticsApp{"[DEFAULT]"};
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Ask("LogEvent", name + "(" + Describe(parameters) + ")");
    AnalyticsSdkState& state = Usable("an event");
    // Stored before the handlers run, so a handler already finds the event in LoggedEvents().
    state.Logged.push_back({Time::UnscaledTimeAsDouble(), name, parameters});
    // A copy: a handler that logs again grows the list under the reference.
    const AnalyticsLoggedEvent logged = state.Logged.back();
    state.EventLogged.Invoke(logged);
}

const std::vector<AnalyticsLoggedEvent>& AnalyticsSdk::LoggedEvents() {
    return State().Logged;
}

Event<const AnalyticsLoggedEvent&>& AnalyticsSdk::EventLogged() {
    return State().EventLogged;
}

const std::vector<AnalyticsSdkRecord>& AnalyticsSdk::Records() {
    return State().Records;
}

// Matches the name alone, so Asked and Reported entries count alike.
std::size_t AnalyticsSdk::Count(const std::string& name) {
    const auto& records = State().Records;
    return static_cast<std::size_t>(std::count_if(
        records.begin(), records.end(), [&](const AnalyticsSdkRecord& r) { return r.Name == name; }));
}

// Ends at once from the cache or after FetchDelay with one of three outcomes. Only success touches
// the fetched values and LastSuccess, so after a failed or abandoned fetch the earlier values and
// their age still count.
SdkVoidTask RemoteConfigSdk::FetchAsync(TimeSpan cacheExpiration) {
    AnalyticsSdk::Ask("FetchAsync", std::to_string(cacheExpiration.TotalSeconds()));
    AnalyticsSdkState& state = Usable("a fetch");
    SdkVoidTask task;
    const double now = Time::UnscaledTimeAsDouble();
    // The comparison is strict: after a success at 10 s with an expiration of 60 s, a call at 69 s
    // is served from the cache and one at 70 s fetches again. A zero expiration therefore always
    // fetches. The cached path bypasses After, so it draws no random number and ends in a later
    // frame without added delay; the fetch status keeps its previous value, even Failure.
    if (state.HasSucceeded && now - state.LastSuccess < cacheExpiration.TotalSeconds()) {
        // Fresh enough: no server asked, nothing changes.
        state.Pending.push_back({now, state.NextSerial++, Time::FrameCount(), [task] {
                                     task.Settle().Status = SdkTaskStatus::Completed;
                                     AnalyticsSdk::Report("FetchEnded", "cached");
                                 }});
        return task;
    }
    // The whole settings are copied, so the values delivered are those configured when the fetch
    // began.
    const AnalyticsSdkSettings settings = state.Settings;
    state.After(settings.FetchDelay, [task, settings] {
        AnalyticsSdkState& s = State();
        auto& end = task.Settle();
        if (settings.FetchNotCompleted) {
            end.Status = SdkTaskStatus::Abandoned;
            s.FetchStatus = LastFetchStatus::Pending;
            AnalyticsSdk::Report("FetchEnded", "not completed");
            return;
        }
        if (settings.FetchFails) {
            end.Status = SdkTaskStatus::Faulted;
            end.Error = std::make_exception_ptr(AnalyticsSdkError("The fetch failed."));
            s.FetchStatus = LastFetchStatus::Failure;
            AnalyticsSdk::Report("FetchEnded", ToString(s.FetchStatus));
            return;
        }
        const double at = Time::UnscaledTimeAsDouble();
        s.Fetched = settings.Values;
        s.HasFetched = true;
        s.HasSucceeded = true;
        // The cache age runs from the end of the fetch, not from its start.
        s.LastSuccess = at;
        s.FetchStatus = LastFetchStatus::Success;
        // Turns engine seconds into a calendar time: at 90 s the fetch time is FetchClockBase plus
        // a minute and a half.
        s.FetchTime = settings.FetchClockBase + TimeSpan::FromSeconds(at);
        end.Status = SdkTaskStatus::Completed;
        AnalyticsSdk::Report("FetchEnded", ToString(s.FetchStatus));
    });
    return task;
}

RemoteConfigInfo RemoteConfigSdk::Info() {
    AnalyticsSdk::Ask("Info");
    const AnalyticsSdkState& state = Usable("its fetch information");
    return {state.FetchStatus, state.FetchTime};
}

// Makes the fetched values active after ActivateDelay. The result is true only if something was
// fetched and it differs from the active values, so a second activation without a new fetch or
// Configure gives false.
SdkTask<bool> RemoteConfigSdk::ActivateAsync() {
    AnalyticsSdk::Ask("ActivateAsync");
    AnalyticsSdkState& state = Usable("an activation");
    SdkTask<bool> task;
    const bool faults = state.Settings.ActivateFaults;
    state.After(state.Settings.ActivateDelay, [task, faults] {
        AnalyticsSdkState& s = State();
        auto& end = task.Settle();
        if (faults) {
            end.Status = SdkTaskStatus::Faulted;
            end.Error = std::make_exception_ptr(AnalyticsSdkError("The activation failed."));
            AnalyticsSdk::Report("ActivateEnded", "faulted");
            return;
        }
        // Compared at the end of the delay, so a fetch that finishes while the activation waits is
        // included.
        const bool changed = s.HasFetched && s.Fetched != s.Active;
        if (changed) s.Active = s.Fetched;
        end.Status = SdkTaskStatus::Completed;
        end.Result = changed;
        AnalyticsSdk::Report("ActivateEnded", changed ? "true" : "false");
    });
    return task;
}

// Copies the active values, in key order, into an enumeration of its own; a later activation does
// not change one already handed out.
std::unique_ptr<RemoteValueEnumeration> RemoteConfigSdk::AllValues() {
    AnalyticsSdk::Ask("AllValues");
    const AnalyticsSdkState& state = Usable("its values");
    std::vector<std::pair<std::string, RemoteConfigValue>> values;
    values.reserve(state.Active.size());
    for (const auto& [key, text] : state.Active) values.emplace_back(key, RemoteConfigValue(text));
    return std::make_unique<RemoteValueEnumeration>(std::move(values), state.Settings.ValuesThrowAt);
}

RemoteValueEnumeration::RemoteValueEnumeration(std::vector<std::pair<std::string, RemoteConfigValue>> values,
                                               std::int32_t throwAt)
    : _values(std::move(values)), _throwAt(throwAt) {}

RemoteValueEnumeration::~RemoteValueEnumeration() {
    // The World may already be gone when an enumeration outlives it.
    if (World::Current()) AnalyticsSdk::Report("EnumerationReleased");
}

// Advances by one value and returns false once all are passed. The throw position is tested before
// the end, so a _throwAt equal to the number of values throws where false would otherwise be
// returned; a negative one never throws. The index does not move on a throw, so calling again
// throws again.
bool RemoteValueEnumeration::MoveNext() {
    if (_throwAt >= 0 && _index == static_cast<std::size_t>(_throwAt))
        throw AnalyticsSdkError("The remote values could not be read.");
    if (_index >= _values.size()) return false;
    ++_index;
    return true;
}

}  // namespace engine
