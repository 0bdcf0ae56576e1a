#pragma once
// The analytics facade: the game's one door for analytics events. Game code logs a named event with
// a list of typed parameters; exactly one back end, bound at run time, delivers it.
//
// Contract:
// - State: a door to a world system of the current World (engine/scene/World.h), so a new World is
//   an unbound facade with an empty queue and no handlers; every call needs a live World. Main thread
//   only.
// - AnalParameter: a Key and a Value holding exactly one of nothing, a text, a double, a 64-bit
//   integer or a boolean. A text given as a null `const char*` holds nothing. A whole number of any
//   width is kept as a 64-bit integer.
// - LogEvent(name, parameters), not bound: the pair (name, the caller's own list, not a copy) goes to
//   the end of the queue; when the queue already holds MaxQueued (256) entries the oldest is dropped
//   first. Nothing is cleaned yet, so a queued event is delivered with what its list holds at Bind.
//   An event always has a list (empty or not): a null one is refused with engine::ArgumentNullError.
// - LogEvent, bound: the list is cleaned into a new list: entries holding nothing are skipped, then of
//   the entries left only the first with each Key (exact, case-sensitive) is kept, in the order of
//   first occurrence (the kept entries are copies of the caller's). A kept entry with an empty Key is
//   refused with engine::ArgumentError. Then, when App::IsProduction() holds and a delivery callback is
//   set, the callback gets (name, cleaned list); then EventLog is raised with (name, cleaned list),
//   in production or not. Nothing is caught: a failure of the callback or of an EventLog handler
//   reaches the caller (and ends that EventLog dispatch).
// - Bind(source, subcriber): a second Bind only passes the trace "Anal is already binded by " + the
//   first source; the first back end stays for the World's life. Otherwise the facade is bound to it
//   and the queue is replayed inside this call, oldest first, each event as a bound LogEvent. During
//   the replay a failure of one event (its delivery, an EventLog handler, a parameter without a key)
//   loses only that event: it is logged as an exception and the replay goes on with the next, so the
//   rest are still delivered in order. Events logged meanwhile (from the back end itself) go straight
//   through, ahead of the events still queued. Then the queue is empty and the trace
//   "Anal is binded by " + source is passed. Trace messages are not written (DebugExtensions::Log
//   with ignoreRelease false).
// - CanLog(): true when App::IsProduction() is false or a back end is bound.
// - EventInput: raised at every LogEvent call from outside the facade, bound or not, with the name
//   and the caller's list as given, before the facade does anything with them; the replay inside
//   Bind does not raise it again. It is how the program watches what the game logs without binding
//   a back end (the first binder wins, and that stays the real back end's place).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora {

class Anal {
public:
    class AnalParameter {
    public:
        using ValueType = std::variant<std::monostate, std::string, double, std::int64_t, bool>;

        AnalParameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
        AnalParameter(std::string key, const char* value) : Key(std::move(key)) {
            if (value) Value = std::string(value);
        }
        AnalParameter(std::string key, double value) : Key(std::move(key)), Value(value) {}
        AnalParameter(std::string key, bool value) : Key(std::move(key)), Value(value) {}
        template <std::integral I>
        requires(!std::same_as<I, bool>) AnalParameter(std::string key, I value)
            : Key(std::move(key)), Value(static_cast<std::int64_t>(value)) {}

        bool HasValue() const { return !std::holds_alternative<std::monostate>(Value); }

        std::string Key;
        ValueType Value;
    };

    using ParameterList = std::vector<AnalParameter>;
    // An event as EventLog announces it: its name and its cleaned parameters.
    using EventLogInfo = std::pair<std::string, ParameterList>;
    using Subscriber = engine::Action<const std::string&, const ParameterList&>;

    static constexpr std::size_t MaxQueued = 256;

    Anal() = delete;

    static void Bind(const std::string& source, Subscriber subcriber);
    // The queue keeps this very list while unbound.
    static void LogEvent(const std::string& eventName, std::shared_ptr<ParameterList> parameters);
    // A list the caller hands over.
    static void LogEvent(const std::string& eventName, ParameterList parameters = {});

    static bool IsBinded();
    static bool CanLog();
    static SequeneEventControl<const EventLogInfo&>& EventLog();
    static engine::Event<const std::string&, const ParameterList&>& EventInput();

    // The cleaning step of a bound LogEvent, on its own.
    static ParameterList RemoveDuplicateAnalParams(const ParameterList& parameters);

private:
    static void LogBound(const std::string& eventName, const ParameterList& parameters);
};

}  // namespace velmora
