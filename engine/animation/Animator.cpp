/*
 * Plays a controller's states, steered by a set of typed parameters. SetController turns the
 * controller's transitions into state and parameter indices and enters the default state; after
 * that a world system calls Advance on the enabled animators each frame. Advance takes at most one
 * transition, moves the state time and fires the clip events it passed. Event receivers run in the
 * middle of this and may destroy, disable or redirect the animator, so FireEvents reports whether
 * its caller may continue.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

// Binds the setter rather than the member, so an authored controller also gets its parameters
// declared and its default state entered.
void Animator::AuthoredFields(FieldList<Animator>& fields) {
    fields.Add("controller", &Animator::SetController);
}

namespace {

void WarnMissing(std::string_view shownName) {
    Log::Warning("Parameter '" + std::string(shownName) + "' does not exist.");
}

// The World's enabled animators, updated once per frame after every Update and before tweens.
class AnimatorSystem final : public WorldSystem {
public:
    static constexpr int HookOrder = -10;

    explicit AnimatorSystem(World& world) {
        world.AddFrameHook(
            FramePhase::AfterUpdate, [this] { Tick(); }, HookOrder);
    }
    // Appending makes the list order the order of enabling; an animator disabled and enabled again
    // moves to the end.
    void Add(Animator& a) { _animators.emplace_back(&a); }
    void Remove(Animator& a) {
        // Removal leaves a hole, so a tick in progress keeps its place; holes go at the next tick.
        for (auto& h : _animators)
            if (h.Get() == &a) h.Reset();
    }

private:
    void Tick() {
        const float dt = Time::DeltaTime();
        // Animators enabled during the tick join at the next one.
        const std::size_t count = _animators.size();
        // Goes by index because a receiver run by Advance may enable another animator, and the
        // resulting append can reallocate the vector.
        for (std::size_t i = 0; i < count; ++i)
            if (Animator* a = _animators[i].Get()) a->Advance(dt);
        std::erase_if(_animators, [](const Handle<Animator>& h) { return !h; });
    }

    std::vector<Handle<Animator>> _animators;
};

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps values from 128 up from sign-extending into the high bits of
    // the XOR.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Hashes of 2^31 and above become negative ints, so a negative id is valid and cannot serve as
    // a "not found" mark.
    return static_cast<int>(hash);
}

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
    const int hash = StringToHash(name);
    // Checked before either vector grows, so a throw leaves them unchanged and equally long.
    for (const auto& p : _parameters)
        if (p.Name == name || p.NameHash == hash)
            throw ArgumentError("An animator parameter named '" + name +
                                "' (or with its hash) already exists.");
    // Both vectors must grow together, because one index serves for a parameter and its value.
    _parameters.push_back({std::move(name), type, hash});
    _values.emplace_back();
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
    // std::as_const selects the const overload; without it this function would call itself
    // forever. Casting the const away is valid because this object is not const here.
    return const_cast<Value*>(std::as_const(*this).Find(name, type));
}

Animator::Value* Animator::Find(int id, AnimatorParameterType type) {
    return const_cast<Value*>(std::as_const(*this).Find(id, type));
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    // The kind has to match as well as the name: SetBool on a declared float parameter ends in the
    // warning, not in a conversion.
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

// A trigger is kept in the same Bool slot a bool parameter uses. Setting it starts nothing by
// itself; the next Advance tests it through Holds.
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

// ---- Playback --------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Kinds are compared before anything is assigned, so a mismatch leaves the previous controller
    // playing.
    if (controller)
        for (const auto& p : controller->Parameters())
            for (const auto& existing : _parameters)
                if (existing.Name == p.Name && existing.Type != p.Type)
                    throw ArgumentError("The animator parameter '" + p.Name +
                                        "' is declared with another kind.");
    _controller = std::move(controller);
    // Compiled transitions and _state are indices into the old controller and mean nothing in the
    // new one. With a null controller _state stays at -1, which makes Advance return at once;
    // declared parameters and their values are kept.
    _transitions.clear();
    _state = -1;
    if (!_controller) return;
    // Returns the size of _parameters when the name is not declared.
    auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (_parameters[i].Name == name) return i;
        return _parameters.size();
    };
    // Has to come before the transitions are compiled, as their conditions store indices that
    // Holds uses unchecked. A parameter that is already declared keeps its current value.
    for (const auto& p : _controller->Parameters())
        if (indexOf(p.Name) == _parameters.size()) AddParameter(p.Name, p.Type);
    for (const auto& t : _controller->Transitions()) {
        CompiledTransition c{t.From == AnimatorTransition::AnyState ? -1 : _controller->StateIndex(t.From),
                             _controller->StateIndex(t.To),
                             t.HasExitTime,
                             t.ExitTime,
                             {}};
        for (const auto& cond : t.Conditions)
            c.Conditions.push_back({indexOf(cond.Parameter), static_cast<int>(cond.Mode), cond.Threshold});
        _transitions.push_back(std::move(c));
    }
    Enter(_controller->StateIndex(_controller->DefaultState()));
}

// Enters the state without looking at transitions or conditions; naming the current state restarts
// it from time 0.
void Animator::Play(std::string_view state) {
    const int index = _controller ? _controller->StateIndex(std::string(state)) : -1;
    if (index < 0) {
        Log::Warning("Animator state '" + std::string(state) + "' does not exist.");
        return;
    }
    Enter(index);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _state >= 0 ? _controller->States()[static_cast<std::size_t>(_state)].Name : none;
}

// Not wrapped at 1: a state 5 seconds into a 2 second clip gives 2.5. An exit time of 0.75 is
// therefore met from 1.5 seconds onwards, not just near that point of each pass.
float Animator::NormalizedTime() const {
    if (_state < 0) return 0;
    const auto& clip = _controller->States()[static_cast<std::size_t>(_state)].Clip;
    return clip && clip->Length() > 0 ? static_cast<float>(_stateTime / clip->Length()) : 0;
}

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0;
    _fresh = state >= 0;
}

// Every condition must hold; with none, the exit time alone decides. It only reads, so triggers
// stay set until Advance really takes the transition.
bool Animator::Holds(const CompiledTransition& t) const {
    if (t.HasExitTime && NormalizedTime() < t.ExitTime) return false;
    for (const auto& c : t.Conditions) {
        const Value& v = _values[c.Parameter];
        const bool isInt = _parameters[c.Parameter].Type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.Int) : v.Float;
        bool ok = false;
        switch (static_cast<AnimatorConditionMode>(c.Mode)) {
            case AnimatorConditionMode::If:
                ok = v.Bool;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.Bool;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut toward zero before comparing, so 2.9 matches the integer 2.
                ok = v.Int == static_cast<int>(c.Threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.Int != static_cast<int>(c.Threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The transition comes first, so the whole step dt is spent in the state just entered and its
// events are the ones fired.
void Animator::Advance(float dt) {
    if (_state < 0) return;
    // At most one transition per update: any state first, then the current state's, in order.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : _transitions) {
            // An any-state transition into the current state is passed over; otherwise a condition
            // that stays true would restart that state on every update. A state's own transition
            // may still lead back to itself.
            const bool fromHere = pass == 0 ? t.From == -1 && t.To != _state : t.From == _state;
            if (!fromHere || !Holds(t)) continue;
            // Runs only once all conditions hold, so triggers named by a transition that was not
            // taken remain set for later updates.
            for (const auto& c : t.Conditions)
                if (_parameters[c.Parameter].Type == AnimatorParameterType::Trigger)
                    _values[c.Parameter].Bool = false;
            Enter(t.To);
            // The break leaves only the inner loop; this ends the outer one too.
            pass = 2;
            break;
        }
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    const double before = _stateTime;
    _stateTime += static_cast<double>(dt) * _speed * state.Speed;
    if (!state.Clip) return;
    const double length = state.Clip->Length();
    // The start of the range counts only in the first update after entering. Later, an event
    // exactly at the start has already fired as the end of the previous range.
    const bool inclusive = std::exchange(_fresh, false);
    // Clamping to the length makes the range empty once the clip has ended, though the state time
    // runs on. A length of zero must also leave here, before the divisions below.
    if (!state.Clip->Loop() || length <= 0) {
        FireEvents(before, std::min(_stateTime, length), inclusive);
        return;
    }
    // A looping clip: the playhead's passes each fire their events once.
    const double first = std::floor(before / length), last = std::floor(_stateTime / length);
    // With length 1, moving from 0.8 to 2.3 gives passes 0 to 2 with ranges (0.8, 1], [0, 1] and
    // [0, 0.3]. Landing exactly on 1 also runs pass 1 as [0, 0], so events at 0 fire then and the
    // next update starts exclusive. Passes beyond the limit lose their events, but the state time
    // has already moved the full step.
    for (double pass = first; pass <= last && pass < first + MaxPassesPerUpdate; ++pass) {
        const double start = pass * length;
        const bool firstPass = pass == first;
        // On false this animator may no longer exist, so leave without touching a member.
        if (!FireEvents(firstPass ? before - start : 0, std::min(_stateTime - start, length),
                        firstPass ? inclusive : true))
            return;
    }
}

bool Animator::FireEvents(double from, double to, bool inclusive) {
    // Taken before any receiver runs. The check after each event must test it first, because the
    // other two tests read members of this object.
    const Handle<Animator> self(this);
    const int state = _state;
    for (const auto& e : _controller->States()[static_cast<std::size_t>(state)].Clip->Events()) {
        // Stopping here relies on the clip listing its events in time order.
        if (e.Time > to) break;
        if (e.Time < from || (!inclusive && e.Time == from)) continue;
        try {
            Dispatch(e.Function);
        } catch (...) {
            Log::Exception(std::current_exception());  // one failing receiver ends only its own call
        }
        // A receiver may have torn this animator down, disabled it or moved it to another state.
        if (!self || !IsActiveAndEnabled() || _state != state) return false;
    }
    return true;
}

bool Animator::Dispatch(const std::string& function) {
    // Handles rather than pointers, so a component destroyed by an earlier receiver is skipped
    // instead of being called.
    std::vector<Handle<Component>> receivers;
    for (Component* c : GetComponents<Component>())
        if (dynamic_cast<AnimationEventReceiver*>(c)) receivers.emplace_back(c);
    bool received = false;
    // The |= does not short-circuit: later receivers are still offered the event after one has
    // accepted it.
    for (auto& h : receivers)
        if (Component* c = h.Get())
            received |= dynamic_cast<AnimationEventReceiver*>(c)->ReceiveAnimationEvent(function);
    if (!received)
        Log::Error("'" + GetGameObject().Name() + "' AnimationEvent '" + function + "' has no receiver.");
    return received;
}

void Animator::OnEnable() {
    World::Require().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // The World or the system may be absent at this point, so both are tested; without a system
    // there is no list entry to clear.
    if (World* w = World::Current())
        if (auto* system = w->FindSystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
