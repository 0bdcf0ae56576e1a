/*
 * Switches scene objects by their own active flag, with optional IObj hooks around the switch, and
 * retires them by deactivation or destruction. Enable and Disable share CallHooks and mirror each
 * other's order, while DestroySingle goes past both.
 */
#include "velmora/Core/Obj/Obj.h"

#include "engine/core/Object.h"
#include "velmora/Core/Obj/IObj.h"
#include "velmora/Core/Pool/PooledInstance.h"

namespace velmora {

void Obj::Enable(engine::GameObject* obj, bool invokeMethod) {
    if (IsMissing(obj) || obj->ActiveSelf()) return;
    // Activation can run component code that tears the object down, so the weak handle is tested
    // before obj is used again.
    engine::Handle<engine::GameObject> keep = obj;
    obj->SetActive(true);
    if (invokeMethod && keep) CallHooks(*obj, true);
}

void Obj::Disable(engine::GameObject* obj, bool invokeMethod) {
    if (IsMissing(obj) || !obj->ActiveSelf()) return;
    engine::Handle<engine::GameObject> keep = obj;
    if (invokeMethod) CallHooks(*obj, false);
    // A hook may have torn the object down or switched it off itself.
    if (keep) obj->SetActive(false);
}

void Obj::SetActive(engine::GameObject* go, bool state, bool invokeMethod) {
    if (state)
        Enable(go, invokeMethod);
    else
        Disable(go, invokeMethod);
}

void Obj::DestroySingle(engine::GameObject* go, bool forceDestroy) {
    if (IsMissing(go)) return;
    if (forceDestroy || !IsPooledInstance(go)) {
        engine::Destroy(go);
        return;
    }
    go->SetActive(false);
}

void Obj::CallHooks(engine::GameObject& go, bool spawn) {
    // Hooks may add or tear down components; work from a snapshot of weak handles.
    std::vector<engine::Handle<engine::Component>> targets;
    for (const auto& c : go.Components())
        if (c->IsAlive() && dynamic_cast<IObj*>(c.get())) targets.emplace_back(c.get());
    for (const auto& h : targets) {
        auto* hook = dynamic_cast<IObj*>(h.Get());
        // A component torn down by an earlier hook reads as null through its handle, and the cast
        // of null stays null.
        if (!hook) continue;
        if (spawn)
            hook->OnSpawn();
        else
            hook->OnDespawn();
    }
}

}  // namespace velmora
