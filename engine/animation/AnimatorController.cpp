/*
 * Turns authored JSON into checked animation clips and state machines. Each ReadFields reads loose
 * records, converts their text to enums and clip pointers in local variables, and hands the result
 * to Set. Set holds the rules that span several values, such as a transition naming an existing
 * state, and assigns members only after every check has passed, so a refused call leaves the
 * object as it was. Set reports trouble as std::invalid_argument, for callers that build assets in
 * code, and ReadFields turns that into JsonError for the loader.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/data/Json.h"

namespace engine {

namespace {

// The authored forms, read with the strict JSON rules, then checked and converted.
struct EventRecord {
    float time = 0;
    std::string function;
};
ENGINE_JSON_RECORD(EventRecord, time, function)

struct ParameterRecord {
    std::string name;
    std::string type;
};
ENGINE_JSON_RECORD(ParameterRecord, name, type)

struct StateRecord {
    std::string name;
    std::string clip;
    float speed = 1;
};
ENGINE_JSON_RECORD(StateRecord, name, clip, speed)

struct ConditionRecord {
    std::string parameter;
    std::string mode;
    float threshold = 0;
};
ENGINE_JSON_RECORD(ConditionRecord, parameter, mode, threshold)

struct TransitionRecord {
    std::string from;
    std::string to;
    std::vector<ConditionRecord> conditions;
};
ENGINE_JSON_RECORD(TransitionRecord, from, to, conditions)

[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument(what);
}

AnimatorParameterType ParameterType(const std::string& text) {
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    // The error carries no position here; the loop that reads the record adds the index and field
    // name as it passes through.
    throw JsonError("unknown parameter type '" + text + "' (float, int, bool or trigger)");
}

AnimatorConditionMode ConditionMode(const std::string& text) {
    if (text == "if") return AnimatorConditionMode::If;
    if (text == "ifNot") return AnimatorConditionMode::IfNot;
    if (text == "greater") return AnimatorConditionMode::Greater;
    if (text == "less") return AnimatorConditionMode::Less;
    if (text == "equals") return AnimatorConditionMode::Equals;
    if (text == "notEqual") return AnimatorConditionMode::NotEqual;
    throw JsonError("unknown condition mode '" + text + "' (if, ifNot, greater, less, equals or notEqual)");
}

// Equality is limited to int parameters, so a float can only be tested with greater or less.
// Triggers are tested like bools.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// Runs read(i) for each element of the array field, naming the element in a failure.
template <typename T, typename F>
void ForEachRecord(const nlohmann::ordered_json& fields, const char* name, F&& read) {
    std::vector<T> records;
    Json::ReadField(fields, name, records);
    for (std::size_t i = 0; i < records.size(); ++i) {
        try {
            read(records[i]);
        } catch (const JsonError& e) {
            throw e.Within("[" + std::to_string(i) + "]").Within(name);
        } catch (const std::invalid_argument& e) {
            throw JsonError(e.what()).Within("[" + std::to_string(i) + "]").Within(name);
        }
    }
}

}  // namespace

void AnimationClip::Set(float length, bool loop, std::vector<AnimationEvent> events) {
    if (!(std::isfinite(length) && length >= 0))
        Refuse("A clip's length must be a finite time of at least 0.");
    // Written as a negated range so that a NaN time, which fails both comparisons, is refused too;
    // it would also break the ordering the sort below relies on. Both ends are allowed, so a clip
    // of length 0 can still hold events at 0.
    for (const auto& e : events)
        if (!(e.Time >= 0 && e.Time <= length))
            Refuse("The event '" + e.Function + "' lies outside its clip (0 to " + std::to_string(length) +
                   " s).");
    // Events A at 0.5, B at 0.2 and C at 0.5 end up as B, A, C.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    _length = length;
    _loop = loop;
    _events = std::move(events);
}

void AnimationClip::ReadFields(const nlohmann::ordered_json& fields) {
    float length = 0;
    bool loop = false;
    Json::ReadField(fields, "length", length);
    Json::ReadField(fields, "loop", loop);
    std::vector<AnimationEvent> events;
    ForEachRecord<EventRecord>(fields, "events", [&](const EventRecord& r) {
        events.push_back({r.time, r.function});
    });
    try {
        Set(length, loop, std::move(events));
    } catch (const std::invalid_argument& e) {
        throw JsonError(e.what());
    }
}

// Set refuses repeated names, so the first match is the only one. The index refers to the current
// States() and may mean another state after the next Set.
int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].Name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Set(std::vector<Parameter> parameters, std::vector<AnimatorState> states,
                             std::vector<AnimatorTransition> transitions, std::string defaultState) {
    // Each pair is compared once, with the later entry checked against those before it.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[i].Name == parameters[j].Name)
                Refuse("The parameter '" + parameters[i].Name + "' is declared twice.");
    // Searches the incoming states, not the stored ones, since the transitions must fit the set
    // that is about to replace them.
    auto hasState = [&](const std::string& name) {
        return std::any_of(states.begin(), states.end(), [&](const auto& s) { return s.Name == name; });
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Only infinities and NaN are refused; zero and negative speeds pass.
        if (!std::isfinite(states[i].Speed))
            Refuse("The state '" + states[i].Name + "' has a speed that is not finite.");
        for (std::size_t j = 0; j < i; ++j)
            if (states[i].Name == states[j].Name)
                Refuse("The state '" + states[i].Name + "' is declared twice.");
    }
    if (!defaultState.empty() && !hasState(defaultState))
        Refuse("The default state '" + defaultState + "' is no state.");
    for (const auto& t : transitions) {
        // From is a std::string, so this compares text rather than pointers. The wildcard is
        // accepted only as a start; To must name a real state.
        if (t.From != AnimatorTransition::AnyState && !hasState(t.From))
            Refuse("A transition starts at '" + t.From + "', which is no state.");
        if (!hasState(t.To)) Refuse("A transition ends at '" + t.To + "', which is no state.");
        // The exit time is checked only when it is in use, and it may exceed 1.
        if (t.HasExitTime && !(t.ExitTime >= 0 && std::isfinite(t.ExitTime)))
            Refuse("A transition's exit time must be a finite number of at least 0.");
        for (const auto& c : t.Conditions) {
            auto p = std::find_if(parameters.begin(), parameters.end(),
                                  [&](const auto& q) { return q.Name == c.Parameter; });
            if (p == parameters.end())
                Refuse("A condition names '" + c.Parameter + "', which is no parameter.");
            if (!ModeFits(c.Mode, p->Type))
                Refuse("A condition's mode does not fit the kind of '" + c.Parameter + "'.");
            // An int parameter is compared with the threshold as an int: it must be one.
            const double threshold = c.Threshold;
            // The upper bound is exclusive because a float cannot hold 2147483647: that number
            // rounds to 2147483648, which is refused, since converting it to int would be
            // undefined. The largest float that passes is 2147483520. NaN fails both comparisons
            // and is refused as well.
            if ((c.Mode == AnimatorConditionMode::Equals || c.Mode == AnimatorConditionMode::NotEqual) &&
                !(threshold >= -2147483648.0 && threshold < 2147483648.0))
                Refuse("A condition on '" + c.Parameter + "' compares it with " +
                       std::to_string(c.Threshold) + ", which is out of the range of an int parameter.");
        }
    }
    // Must run before states is moved from below. With states Idle and Walk and no default named,
    // Idle is chosen; with no states the name stays empty.
    if (defaultState.empty() && !states.empty()) defaultState = states.front().Name;
    _parameters = std::move(parameters);
    _states = std::move(states);
    _transitions = std::move(transitions);
    _defaultState = std::move(defaultState);
}

void AnimatorController::ReadFields(const nlohmann::ordered_json& fields) {
    std::vector<Parameter> parameters;
    ForEachRecord<ParameterRecord>(fields, "parameters", [&](const ParameterRecord& r) {
        parameters.push_back({r.name, ParameterType(r.type)});
    });
    std::vector<AnimatorState> states;
    ForEachRecord<StateRecord>(fields, "states", [&](const StateRecord& r) {
        AnimatorState s{r.name, nullptr, r.speed};
        // A state without a clip name skips the lookup and keeps a null Clip.
        if (!r.clip.empty()) s.Clip = AssetDatabase::FindNamed<AnimationClip>(nlohmann::ordered_json(r.clip));
        states.push_back(std::move(s));
    });
    // Transitions are read from the raw array: the exit time is optional and its presence matters.
    std::vector<AnimatorTransition> transitions;
    std::vector<TransitionRecord> records;
    Json::ReadField(fields, "transitions", records);
    // ForEachRecord passes only the record, while this loop also needs the index to reach the
    // matching raw element.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        try {
            AnimatorTransition t{records[i].from, records[i].to, {}, false, 1};
            // The field is sure to exist here, as the loop body runs only when records were read
            // from it.
            t.HasExitTime = Json::ReadField(fields.at("transitions").at(i), "exitTime", t.ExitTime);
            for (std::size_t c = 0; c < records[i].conditions.size(); ++c) {
                const auto& r = records[i].conditions[c];
                try {
                    // Only the spelling of the mode is checked now; whether it fits the
                    // parameter's kind is left to Set, which has the parameter list.
                    t.Conditions.push_back({r.parameter, ConditionMode(r.mode), r.threshold});
                } catch (const JsonError& e) {
                    // A bad mode in condition 2 of transition 1 gathers [2], conditions, [1] and
                    // transitions, in that order.
                    throw e.Within("[" + std::to_string(c) + "]").Within("conditions");
                }
            }
            transitions.push_back(std::move(t));
        } catch (const JsonError& e) {
            throw e.Within(at).Within("transitions");
        }
    }
    std::string defaultState;
    Json::ReadField(fields, "defaultState", defaultState);
    try {
        Set(std::move(parameters), std::move(states), std::move(transitions), std::move(defaultState));
    } catch (const std::invalid_argument& e) {
        // Set knows no array positions, so its message identifies the culprit by name where it
        // can.
        throw JsonError(e.what());
    }
}

// The strings are the type names authored assets go by, independent of the C++ class names.
void RegisterAnimationAssetTypes() {
    AssetDatabase::RegisterType<AnimationClip>("AnimationClip");
    AssetDatabase::RegisterType<AnimatorController>("AnimatorController");
}

}  // namespace engine
