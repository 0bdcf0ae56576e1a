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
// - A trigger stays set from SetTrigger until ResetTrigger; this stand-in plays no states, so
//   nothing consumes it.
// - StringToHash is a pure function of the name's bytes (32-bit FNV-1a), the same on every run; two
//   declared names with one hash are refused like a repeated name.
// - The animator holds no references to other objects; it lives and dies with its scene object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    int NameHash = 0;
};

class Animator : public Behaviour {
public:
    static int StringToHash(std::string_view name);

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

    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<Value> _values;  // parallel to _parameters
};

}  // namespace engine
