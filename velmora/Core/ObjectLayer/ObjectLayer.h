#pragma once
// Switching whole groups of scene objects off and on by the type of layer marker they carry.
//
// Contract (T is BaseLayer or a subclass; markers whose IsJoinLayerSystem() is false are left alone):
// - Disablelayers<T>: deactivates, without hooks, the object of every T on an object active in
//   hierarchy; then traces "Disabled layer " + the type's short name without the release flag.
// - EnableLayers<T>: activates, without hooks, the object of every T, inactive ones included.
// - DestroyLayer<T>(findObjectsInactive): hands the object of every T (inactive ones too unless the
//   argument is false) to Obj::DestroySingle(object, false), so pooled objects are only deactivated.
// The markers are found first and then acted on, so switching one object off does not hide markers
// below it from the same call.
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/Core/Obj/TypeName.h"
#include "velmora/Core/ObjectLayer/BaseLayer.h"

namespace velmora {

class ObjectLayer {
public:
    template <typename T>
    requires std::is_base_of_v<BaseLayer, T>
    static void Disablelayers() {
        for (const auto& go : Joined<T>(false)) Obj::SetActive(go.Get(), false, false);
        DebugExtensions::Log("Disabled layer " + TypeName::Short<T>());
    }

    template <typename T>
    requires std::is_base_of_v<BaseLayer, T>
    static void EnableLayers() {
        for (const auto& go : Joined<T>(true)) Obj::SetActive(go.Get(), true, false);
    }

    template <typename T>
    requires std::is_base_of_v<BaseLayer, T>
    static void DestroyLayer(bool findObjectsInactive = true) {
        for (const auto& go : Joined<T>(findObjectsInactive)) Obj::DestroySingle(go.Get(), false);
    }

private:
    // The objects of the joined markers, as weak handles: acting on one may tear down another.
    template <typename T>
    static std::vector<engine::Handle<engine::GameObject>> Joined(bool includeInactive) {
        std::vector<engine::Handle<engine::GameObject>> handles;
        for (T* layer : engine::FindObjectsOfType<T>(includeInactive))
            if (layer->IsJoinLayerSystem()) handles.emplace_back(&layer->GetGameObject());
        return handles;
    }
};

}  // namespace velmora
