#pragma once
// Base of scene components of which one instance serves the whole World.
//
// Contract:
// - Ins() returns the stored instance. When none is stored (never set, or its object has been torn
//   down since: the stored handle then reads as missing), it takes an active T of the loaded scenes
//   that is not waiting to be destroyed, or, when there is none, creates a scene object named
//   "__" + the type's short name + " (Singleton)" carrying a new T; it stores that instance and sets
//   it up. Ins() needs a live World.
// - OnCreateSingleton() runs exactly once for each instance that becomes the stored one, whichever
//   path (Ins() or the at-creation step) stores it.
// - At-creation step (Awake): when no live instance is stored, this very component is stored and set
//   up, so of two authored instances the one created first always wins; otherwise, when the stored
//   instance is another component, this component's whole scene object is destroyed (deferred, see
//   World). Subclasses that override Awake call Singleton<T>::Awake() first.
// - The base does not keep its object across scene loads; after a load destroys it, the next Ins()
//   finds or creates a new instance and sets that one up.
// - The stored instance is a weak handle kept by the live World (engine/scene/WorldLocal.h): each
//   World starts with none stored, so nothing carries over and tests need no reset between Worlds.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Obj/TypeName.h"

namespace velmora {

template <typename T>
class Singleton : public engine::Behaviour {
public:
    static T* Ins() {
        if (T* stored = _instance.Get()) return stored;
        T* found = FindCandidate();
        if (!found) {
            engine::GameObject& go = engine::GameObject::Create("__" + TypeName::Short<T>() + " (Singleton)");
            // Adding to an active object runs Awake at once, which stores and sets up the new instance;
            // inside a scene build Awake is deferred and the steps below do it.
            found = &go.template AddComponent<T>();
        }
        if (!_instance) Store(*found);
        return _instance.Get();
    }

protected:
    Singleton() = default;

    void Awake() override {
        if (!_instance) {
            Store(static_cast<T&>(*this));
            return;
        }
        if (_instance.Get() != static_cast<T*>(this)) engine::Destroy(&GetGameObject());
    }

    virtual void OnCreateSingleton() = 0;

private:
    static T* FindCandidate() {
        for (T* t : engine::FindObjectsOfType<T>(false))
            if (!t->IsDestroyRequested() && !t->GetGameObject().IsDestroyRequested()) return t;
        return nullptr;
    }

    static void Store(T& instance) {
        _instance = &instance;
        Singleton& base = instance;
        if (base._isSetUp) return;
        base._isSetUp = true;
        base.OnCreateSingleton();
    }

    static inline engine::WorldHandle<T> _instance;
    bool _isSetUp = false;
};

}  // namespace velmora
