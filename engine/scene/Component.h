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
// - OnApplicationFocus/Pause/Quit/LowMemory: reach every enabled behaviour on an object active in
//   hierarchy, in scene order (see World).
// - Routines started on a behaviour end when it is destroyed or its object becomes inactive in
//   hierarchy (see Routine.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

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

protected:
    Component() = default;
    // Called once, when the component is torn down (the engine calls OnDestroy for behaviours).
    virtual void OnTeardown() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    std::uint64_t _sequence = 0;
    bool _awoken = false;
};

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
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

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
    std::uint32_t _listIndex = 0;
    int _order = 0;
    std::uint32_t _routineCount = 0;
    std::uint32_t _routineHead = 0xffffffffu;  // the scheduler's ring of this behaviour's routines
};

}  // namespace engine
