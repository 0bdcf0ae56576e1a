#pragma once
// Components and behaviours.
//
// Life-cycle contract (every hook runs on the main thread; an exception escaping a hook is caught at
// the engine boundary and logged, and the engine goes on):
// - Awake: once, when the component's object is first active in hierarchy (at once when the
//   component is added to an active object; for objects built by a template or scene, after the
//   whole tree has been built and wired). Components of one object run Awake then OnEnable each, in
//   component order; objects run parent before children, in child order.
// - OnEnable: each time the behaviour becomes enabled on an object active in hierarchy.
// - OnDisable: each time it stops being so (disabled, object deactivated, or being destroyed).
// - Start: once, before the behaviour's first FixedUpdate/Update/LateUpdate, at the start of the next
//   phase of the frame loop after its first OnEnable; deferred while it is disabled.
// - Update, LateUpdate, FixedUpdate: every frame (or fixed step) while enabled and active, in
//   execution order: ExecutionOrder() ascending (default 0), then creation order. A behaviour enabled
//   during a phase joins at the next phase.
// - OnDestroy: once, when the component is torn down, after OnDisable; only if Awake ran.
// - OnListedChanged (for engine areas that list enabled behaviours): true right before each
//   OnEnable, false right before each OnDisable (the one a tear-down runs included) and when a
//   behaviour that a hook enabled again during its tear-down is freed; the calls alternate,
//   starting with true, so a list kept by them never holds a behaviour that is not enabled.
// - OnApplicationFocus/Pause/Quit/LowMemory: reach every enabled behaviour on an object active in
//   hierarchy, in scene order (see World).
// - Routines started on a behaviour end when it is destroyed or its object becomes inactive in
//   hierarchy (see Routine.h).
// - Frame calls: a behaviour is listed for FixedUpdate, Update or LateUpdate only when its type (the
//   type given to AddComponent, or a base between it and Behaviour) declares that function; the
//   check is made at compile time from the member's declaring class, so a type that declares an
//   override but keeps it inaccessible is listed all the same (listing is always safe, only slower).
// - Type lookups: every component type gets a process-wide id on first use. Whether a concrete type
//   converts to a looked-up type (a base class or an interface) is found once per pair with
//   dynamic_cast and remembered with the pointer offset, so later lookups compare ids, never names.
// - Memory: components come from a per-size pool (main thread only, like every scene call), so the
//   behaviours of one type lie side by side and the frame phases walk them at the pace of a plain
//   loop of virtual calls. Scene objects come from the same pool, so an object and its components
//   made together lie close. Sanitizer builds use the global allocator, so freed components still
//   trap.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Component;
class Behaviour;

namespace detail {
std::uint32_t NextComponentTypeId();
// The process-wide id of a component type or interface (never 0; 0 means "not known").
template <typename T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// What a concrete component type (by id) converts to, by looked-up type id.
struct TypeCast {
    std::int32_t Offset = 0;
    std::uint8_t State = 0;  // 0 unknown, 1 converts, 2 does not
};
std::vector<TypeCast>& TypeCastRow(std::uint32_t lookedUp);

// The per-size pool that components and scene objects come from (see "Memory" above).
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size);
}  // namespace detail

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    bool IsAwake() const { return _awoken; }

    // Asks the memory system early for what resolving a handle to this component and reaching its
    // object read (see engine/core/Prefetch.h).
    void PrefetchHeader() const { PrefetchMembers(*this, _gameObject); }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) {
        ::operator delete(p, size, align);
    }

    // This component as T (a base class or an interface of its concrete type), or nullptr.
    template <typename T>
    T* As() const;

protected:
    Component() = default;
    // Called once, when the component is torn down (the engine calls OnDestroy for behaviours).
    virtual void OnTeardown() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    std::uint64_t _sequence = 0;
    std::uint32_t _typeId = 0;          // concrete type, set when attached
    std::uint32_t _componentIndex = 0;  // place in its object's component list
    bool _awoken = false;
};

template <typename T>
T* Component::As() const {
    using U = std::remove_cv_t<T>;
    Component* self = const_cast<Component*>(this);
    if constexpr (std::is_same_v<U, Component>) {
        return self;
    } else {
        std::vector<detail::TypeCast>& row = detail::TypeCastRow(detail::ComponentTypeId<U>());
        if (_typeId != 0 && _typeId < row.size()) {
            const detail::TypeCast c = row[_typeId];
            if (c.State == 1) return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + c.Offset);
            if (c.State == 2) return nullptr;
        }
        U* found = dynamic_cast<U*>(self);
        if (_typeId != 0) {
            if (_typeId >= row.size()) row.resize(_typeId + 1);
            row[_typeId].State = found ? 1 : 2;
            row[_typeId].Offset = found ? static_cast<std::int32_t>(reinterpret_cast<char*>(found) -
                                                                    reinterpret_cast<char*>(self))
                                        : 0;
        }
        return found;
    }
}

class Behaviour : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Execution order of the type: lower runs earlier. Read once, when the behaviour is created.
    virtual int ExecutionOrder() const { return 0; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // The frame phases type T declares (see "Frame calls" above).
    template <typename T>
    static constexpr std::uint8_t PhasesOf();

protected:
    // For engine areas that keep per-world lists of their enabled behaviours (cameras, UI ray
    // targets); see the contract above. Such areas make their override final.
    virtual void OnListedChanged(bool /*listed*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    enum class ListState : std::uint8_t { None, Pending, Listed };

    bool _enabled = true;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not matched it yet
    bool _started = false;
    bool _startPending = false;
    ListState _listState = ListState::None;
    std::uint8_t _phases = 0;         // see PhasesOf
    std::uint32_t _pendingIndex = 0;  // place in the world's joining list while Pending
    std::uint32_t _startIndex = 0;    // place in the world's start queue while a Start is pending
    // Slot in each phase list, valid while the list's epoch matches: a slot stays the behaviour's
    // own while it is unlisted, so it returns to it without moving anything.
    std::uint32_t _slot[3] = {0, 0, 0};
    std::uint32_t _slotEpoch[3] = {0, 0, 0};
    int _order = 0;
    std::uint32_t _routineCount = 0;
    std::uint32_t _routineHead = 0xffffffffu;  // the scheduler's ring of this behaviour's routines
};

template <typename T>
constexpr std::uint8_t Behaviour::PhasesOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Inherited = void (Behaviour::*)();
        std::uint8_t phases = 0;
        // An inaccessible declaration fails the requirement and counts as declared.
        if constexpr (!requires { &T::FixedUpdate; })
            phases |= 1;
        else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Inherited>)
            phases |= 1;
        if constexpr (!requires { &T::Update; })
            phases |= 2;
        else if constexpr (!std::is_same_v<decltype(&T::Update), Inherited>)
            phases |= 2;
        if constexpr (!requires { &T::LateUpdate; })
            phases |= 4;
        else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Inherited>)
            phases |= 4;
        return phases;
    }
}

}  // namespace engine
