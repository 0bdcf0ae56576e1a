#pragma once
// Animation clips and animator controllers: authored data that an Animator plays.
//
// Contract:
// - AnimationClip: a length in seconds (finite, >= 0), a loop flag, and events at authored times in
//   [0, length], each naming a receiver function. Events are kept sorted by time (equal times in
//   authored order).
// - AnimatorController: parameters (name and kind, declared on the animator that takes the
//   controller), states (a name, a clip, a speed), a default state (the first state when none is
//   named), and transitions. A transition goes from one state, or from any state ("*"), to another,
//   when all its conditions hold and, with an exit time, once the state's normalised time has
//   reached it. Any-state transitions are tried first, then the current state's, each group in
//   authored order; an any-state transition never re-enters the state the animator is in.
// - Conditions: "if"/"ifNot" on a bool or trigger, "greater"/"less" on a float or int,
//   "equals"/"notEqual" on an int, whose threshold is compared as an int (its fraction cut off) and
//   so must lie within the int range.
// - Authored forms (AssetDatabase types "AnimationClip" and "AnimatorController", registered by
//   RegisterAnimationAssetTypes()):
//     AnimationClip      {"length": 1.2, "loop": false, "events": [{"time": 0.5, "function": "DoCry"}]}
//     AnimatorController {"parameters": [{"name": "walk", "type": "trigger"}, ...],
//                         "states": [{"name": "Walk", "clip": "<clip name>", "speed": 1}, ...],
//                         "defaultState": "Walk",
//                         "transitions": [{"from": "*", "to": "Walk", "exitTime": 0.9 (optional),
//                                          "conditions": [{"parameter": "walk", "mode": "if"}]}]}
//   Everything is checked when the file loads: an unknown state, parameter or mode, a condition whose
//   mode does not fit its parameter's kind, an "equals"/"notEqual" threshold outside the int range, a
//   repeated name, or a bad time does not fit (the error names the field).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/data/DataAsset.h"

namespace engine {

struct AnimationEvent {
    float Time = 0;
    std::string Function;
};

class AnimationClip : public DataAsset {
public:
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    // Throws std::invalid_argument for a bad length or an event outside [0, length].
    void Set(float length, bool loop, std::vector<AnimationEvent> events = {});

    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    float _length = 0;
    bool _loop = false;
    std::vector<AnimationEvent> _events;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  // may be empty: a state without motion
    float Speed = 1;
};

struct AnimatorTransition {
    static constexpr const char* AnyState = "*";
    std::string From;  // a state name, or AnyState
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;  // normalised time of the source state
};

class AnimatorController : public DataAsset {
public:
    struct Parameter {
        std::string Name;
        AnimatorParameterType Type = AnimatorParameterType::Trigger;
    };

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::string& DefaultState() const { return _defaultState; }
    // Index of the state of that name, or -1.
    int StateIndex(const std::string& name) const;

    // Replaces the whole controller after checking it (throws std::invalid_argument, naming what is
    // wrong; the controller is left as it was).
    void Set(std::vector<Parameter> parameters, std::vector<AnimatorState> states,
             std::vector<AnimatorTransition> transitions, std::string defaultState = {});

    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    std::vector<Parameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
};

void RegisterAnimationAssetTypes();

}  // namespace engine
