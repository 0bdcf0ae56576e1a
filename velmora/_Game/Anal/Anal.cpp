/*
 * Sends each logged event either to a queue or straight to delivery, depending on whether a back
 * end is bound. Direct logging and the replay in Bind both end in LogBound, which cleans the list
 * once and gives that one result to the delegate and to EventLog. The static methods keep nothing
 * themselves: queue, flag, delegate and events are all reached through State().
 */
#include "velmora/_Game/Anal/Anal.h"

#include <deque>
#include <exception>
#include <unordered_set>

#include "engine/core/Errors.h"
#include "engine/scene/World.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

namespace {

struct QueuedEvent {
    std::string Name;
    std::shared_ptr<Anal::ParameterList> Parameters;
};

// The facade's state in one World.
struct AnalState final : engine::WorldSystem {
    explicit AnalState(engine::World&) {}

    bool IsBinded = false;
    std::string Source = "UnDefined";
    Anal::Subscriber LogDelegate;
    std::deque<QueuedEvent> Requests;
    SequeneEventControl<const Anal::EventLogInfo&> EventLog;
    engine::Event<const std::string&, const Anal::ParameterList&> EventInput;
};

AnalState& State() {
    return engine::World::Require().GetSystem<AnalState>();
}

}  // namespace

Anal::ParameterList Anal::RemoveDuplicateAnalParams(const ParameterList& parameters) {
    ParameterList kept;
    kept.reserve(parameters.size());
    std::unordered_set<std::string> keys;
    for (const AnalParameter& parameter : parameters) {
        // Tested before the key, so an entry with neither value nor key is skipped instead of
        // throwing.
        if (!parameter.HasValue()) continue;
        if (parameter.Key.empty())
            throw engine::ArgumentError("An analytics parameter carries a value but no key.");
        // insert() reports false for a key already seen: a=1, b=2, a=3 gives a=1, b=2.
        if (keys.insert(parameter.Key).second) kept.push_back(parameter);
    }
    return kept;
}

void Anal::LogBound(const std::string& eventName, const ParameterList& parameters) {
    AnalState& state = State();
    // Built before any delivery, so a parameter refused here keeps the event from both the
    // delegate and EventLog.
    const EventLogInfo info{eventName, RemoveDuplicateAnalParams(parameters)};
    if (App::IsProduction() && state.LogDelegate) state.LogDelegate(info.first, info.second);
    state.EventLog.Invoke(info);
}

void Anal::LogEvent(const std::string& eventName, std::shared_ptr<ParameterList> parameters) {
    if (!parameters) throw engine::ArgumentNullError("Anal::LogEvent needs a parameter list.");
    AnalState& state = State();
    // Raised before IsBinded is read: if a handler calls Bind, this event is delivered directly
    // and not queued.
    state.EventInput.Invoke(eventName, *parameters);
    if (state.IsBinded) {
        LogBound(eventName, *parameters);
        return;
    }
    // Dropping before adding keeps the limit: 256 entries become 255, then 256 again.
    if (state.Requests.size() >= MaxQueued) state.Requests.pop_front();
    state.Requests.push_back({eventName, std::move(parameters)});
}

void Anal::LogEvent(const std::string& eventName, ParameterList parameters) {
    LogEvent(eventName, std::make_shared<ParameterList>(std::move(parameters)));
}

void Anal::Bind(const std::string& source, Subscriber subcriber) {
    AnalState& state = State();
    if (state.IsBinded) {
        DebugExtensions::Log("Anal is already binded by " + state.Source, false);
        return;
    }
    state.Source = source;
    // Flag and delegate must both be set before the replay, because nested LogEvent calls test the
    // one and LogBound uses the other.
    state.IsBinded = true;
    state.LogDelegate = std::move(subcriber);
    // Taken out first: events the back end logs meanwhile go straight through, never into this list.
    std::deque<QueuedEvent> queued = std::move(state.Requests);
    // A moved-from deque has unspecified contents; clearing makes it surely empty.
    state.Requests.clear();
    for (const QueuedEvent& event : queued) {
        try {
            LogBound(event.Name, *event.Parameters);
        } catch (const std::exception& failure) {
            DebugExtensions::LogException(failure);
        }
    }
    DebugExtensions::Log("Anal is binded by " + source, false);
}

bool Anal::IsBinded() {
    return State().IsBinded;
}

bool Anal::CanLog() {
    return !App::IsProduction() || IsBinded();
}

SequeneEventControl<const Anal::EventLogInfo&>& Anal::EventLog() {
    return State().EventLog;
}

engine::Event<const std::string&, const Anal::ParameterList&>& Anal::EventInput() {
    return State().EventInput;
}

}  // namespace velmora
