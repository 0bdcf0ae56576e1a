#pragma once
// Switching scene objects on and off, and finding the one object of a component type.
//
// Contract:
// - Enable/Disable/SetActive act on the object's own active flag. Enable does nothing for a missing
//   (null or torn-down) object or one that is already active itself; Disable does nothing for a
//   missing object or one that is not active itself.
// - With invokeMethod, Enable calls OnSpawn on every IObj component of that object (not its
//   children), in component order, after the object has become active; Disable calls OnDespawn on
//   them first, while the object is still active, and then deactivates it. A component torn down by
//   an earlier hook is skipped.
// - GetSingle/Gets/HasAny search the loaded scenes (see World's find order); GetSingle never logs.
//   HasAny with alertIfError logs the error "Obj type {0} isnt exist in scenes" (the type's full
//   name) through DebugExtensions when nothing is found.
// - EnableSingle/DisableSingle/DestroySingle<T> do nothing when no T exists (EnableSingle then
//   returns null).
// - DestroySingle(go, forceDestroy): an object registered as a pooled instance (an
//   ObjPolledInstanceController in ComponentCacheManager::Ins) is only deactivated, without hooks,
//   so its pool takes it back; anything else, or anything with forceDestroy, is destroyed (deferred
//   to the end of the frame, see World).
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/TypeName.h"

namespace velmora {

class Obj {
public:
    static void Enable(engine::GameObject* obj, bool invokeMethod = false);
    static void Disable(engine::GameObject* obj, bool invokeMethod = false);
    static void SetActive(engine::GameObject* go, bool state, bool invokeMethod = false);

    template <typename T>
    static T* GetSingle(bool includeInActive = true, bool alertIfError = true) {
        (void)alertIfError;  // kept for callers; finding nothing is not an error here
        return engine::FindObjectOfType<T>(includeInActive);
    }

    template <typename T>
    static std::vector<T*> Gets(bool includeInActive) {
        return engine::FindObjectsOfType<T>(includeInActive);
    }

    template <typename T>
    static bool HasAny(bool includeInActive, bool alertIfError) {
        if (engine::FindObjectOfType<T>(includeInActive)) return true;
        if (alertIfError)
            DebugExtensions::LogError("Obj type " + TypeName::Full<T>() + " isnt exist in scenes");
        return false;
    }

    template <typename T>
    static T* EnableSingle(bool invokeMethod = false) {
        T* t = GetSingle<T>(true);
        if (t) Enable(&t->GetGameObject(), invokeMethod);
        return t;
    }

    template <typename T>
    static void DisableSingle(bool invokeMethod = false) {
        if (T* t = GetSingle<T>(true)) Disable(&t->GetGameObject(), invokeMethod);
    }

    template <typename T>
    static void DestroySingle() {
        if (T* t = GetSingle<T>(true)) engine::Destroy(&t->GetGameObject());
    }

    static void DestroySingle(engine::GameObject* go, bool forceDestroy = false);

private:
    static bool IsMissing(const engine::GameObject* go) { return !go || !go->IsAlive(); }
    static void CallHooks(engine::GameObject& go, bool spawn);
};

}  // namespace velmora
