#include "engine/animation/Animator.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void WarnMissing(std::string_view shownName) {
    Log::Warning("Parameter '" + std::string(shownName) + "' does not exist.");
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
    const int hash = StringToHash(name);
    for (const auto& p : _parameters)
        if (p.Name == name || p.NameHash == hash)
            throw ArgumentError("An animator parameter named '" + name +
                                "' (or with its hash) already exists.");
    _parameters.push_back({std::move(name), type, hash});
    _values.emplace_back();
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    return const_cast<Value*>(std::as_const(*this).Find(name, type));
}

Animator::Value* Animator::Find(int id, AnimatorParameterType type) {
    return const_cast<Value*>(std::as_const(*this).Find(id, type));
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].Type == type && _parameters[i].Name == name) return &_values[i];
    WarnMissing(name);
    return nullptr;
}

const Animator::Value* Animator::Find(int id, AnimatorParameterType type) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].Type == type && _parameters[i].NameHash == id) return &_values[i];
    WarnMissing(std::to_string(id));
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Bool = true;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->Bool = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Bool = false;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->Bool = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Trigger);
    return v && v->Bool;
}
bool Animator::IsTriggerSet(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Trigger);
    return v && v->Bool;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->Bool = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, AnimatorParameterType::Bool)) v->Bool = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->Bool;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Bool);
    return v && v->Bool;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->Float = value;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, AnimatorParameterType::Float)) v->Float = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->Float : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Float);
    return v ? v->Float : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->Int = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, AnimatorParameterType::Int)) v->Int = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v ? v->Int : 0;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Int);
    return v ? v->Int : 0;
}

}  // namespace engine
