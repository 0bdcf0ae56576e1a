#pragma once
// The animator of a skeletal model: its controller's named parameters.
//
// Contract:
// - Parameters are declared with AddParameter, typically by the template recipe that builds the
//   model; each has a name, a type (float, int, bool or trigger) and a name hash
//   (StringToHash(name)). Parameters() lists them in declaration order. Names are unique:
//   declaring a name a second time throws ArgumentError and changes nothing. A new parameter starts
//   at 0, 0 or false (triggers unset).
// - Every Set/Get/Reset call names a parameter by its name or by its hash and by its kind:
//   SetFloat/GetFloat reach float parameters, SetInteger/GetInteger int ones, SetBool/GetBool bool
//   ones, SetTrigger/ResetTrigger/IsTriggerSet trigger ones. A call that finds no parameter of that
//   name (or hash) and kind logs the warning "Parameter '<name>' does not exist." (the hash's
//   decimal digits stand for the name in the hash forms), changes nothing and, for a getter,
//   returns 0 or false.
// - A trigger stays set from SetTrigger until ResetTrigger, or until a transition whose conditions
//   name it is taken (that consumes every trigger the transition names).
// - Playback: SetController declares the controller's parameters (those not declared yet; a name
//   declared with another kind throws ArgumentError and changes nothing) and enters its default
//   state. While the animator is enabled on an active object it is updated once per frame, after
//   every Update (the AfterUpdate hooks, before tweens), in the order animators were enabled, by the
//   frame's scaled delta time times Speed() times the state's speed, so it stands still while the
//   time scale is 0. An update first takes at most one transition (see AnimatorController.h): the
//   new state starts at time 0; then it advances the state's time.
// - Animation events fire once per pass of the clip, when the state's time reaches the event's
//   time (an event at 0 fires when the state is entered; a looping clip's passes each fire; a clip
//   that does not loop stops at its end and fires nothing more). Each fires every receiver of that
//   name on the components of the animator's object: each enabled-or-not component that derives
//   from AnimationEventReceiver is offered the name, in component order, over a snapshot; an event
//   that none of them receives is logged as an error. A receiver may destroy objects, this one
//   included: the rest of that update is skipped once the animator is torn down or disabled. A
//   failure escaping a receiver is logged and the events go on. An update fires the events of at
//   most MaxPassesPerUpdate passes of a looping clip, so a tiny clip never stalls the frame.
// - StringToHash is a pure function of the name's bytes (32-bit FNV-1a), the same on every run; two
//   declared names with one hash are refused like a repeated name.
// - The animator holds no references to other objects; it lives and dies with its scene object.
// - Authored field (template files, see Authoring.h): "controller", an AnimatorController's name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;
class AnimatorController;
struct AnimatorState;

// A component that takes animation events by name: returns true when it has a receiver of that name
// (and has run it).
class AnimationEventReceiver {
public:
    virtual bool ReceiveAnimationEvent(std::string_view function) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    int NameHash = 0;
};

class Animator : public Behaviour {
public:
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    static void AuthoredFields(FieldList<Animator>& fields);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Enters the named state at once, at time 0; an unknown name logs a warning and changes nothing.
    void Play(std::string_view state);
    // The current state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Seconds since the current state was entered (scaled by the speeds).
    float StateTime() const { return static_cast<float>(_stateTime); }
    // StateTime over the clip's length (0 for a state without a clip or of zero length).
    float NormalizedTime() const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // One playback step of dt seconds (the World's animator system calls it once per frame).
    void Advance(float dt);
    // A looping clip fires the events of at most this many passes in one update.
    static constexpr int MaxPassesPerUpdate = 1000;

    void AddParameter(std::string name, AnimatorParameterType type);
    const std::vector<AnimatorControllerParameter>& Parameters() const { return _parameters; }
    std::size_t ParameterCount() const { return _parameters.size(); }

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(int id) const;

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;

private:
    struct Value {
        float Float = 0;
        int Int = 0;
        bool Bool = false;  // bool parameters and triggers
    };

    // The value of the parameter of that name (or hash) and kind; nullptr, after the warning, when
    // there is none.
    Value* Find(std::string_view name, AnimatorParameterType type);
    Value* Find(int id, AnimatorParameterType type);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    const Value* Find(int id, AnimatorParameterType type) const;

    struct CompiledCondition {
        std::size_t Parameter;  // index into _parameters
        int Mode;
        float Threshold;
    };
    struct CompiledTransition {
        int From;  // state index, -1 for any state
        int To;
        bool HasExitTime;
        float ExitTime;
        std::vector<CompiledCondition> Conditions;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Enter(int state);
    bool Holds(const CompiledTransition& t) const;
    // Fires the events of the current state's clip in [from, to] (from exclusive unless inclusive).
    bool FireEvents(double from, double to, bool inclusive);
    bool Dispatch(const std::string& function);

    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<Value> _values;  // parallel to _parameters
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<CompiledTransition> _transitions;
    int _state = -1;
    double _stateTime = 0;  // summed in double, so many small steps reach an event's time
    bool _fresh = false;    // the state was just entered: its events at time 0 are still due
    float _speed = 1;
};

}  // namespace engine
