#pragma once
// Scene objects and their layers.
//
// Contract:
// - HasRenderer(object): the object exists and carries a renderer itself (children are not searched).
// - GetAllRenderableGameObjects(root): the object of every renderer on root and its active
//   descendants, in the engine's depth-first component order (an object with two renderers is listed
//   twice); a missing root (null or torn down) gives an empty list.
// - SetLayerForAllRenderableGameObjects(root, layer): for the same renderers, in that order, records
//   (object, its layer now) and then sets the object's layer; returns the records (empty for a
//   missing root). ResetLayers(records) gives each object that still exists its recorded layer back,
//   in order; torn-down objects are skipped.
// - RemoveComponent<T>(object): destroys the first T on the object not already waiting for its
//   Destroy (removed at the end of the frame) and returns true; false, changing nothing, when it has none.
// - TransformExtensions::GetChildOrGrandChildByName(target, name): depth first below target (not
//   target itself), children in child order, active and inactive alike, each child tested by exact
//   name before its own subtree; the first match, or nullptr.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace velmora {

class GameObjectExtensions {
public:
    GameObjectExtensions() = delete;

    using LayerRecord = std::pair<engine::Handle<engine::GameObject>, int>;

    static bool HasRenderer(const engine::GameObject* object);
    static std::vector<engine::GameObject*> GetAllRenderableGameObjects(engine::GameObject* root);
    static std::vector<LayerRecord> SetLayerForAllRenderableGameObjects(engine::GameObject* root, int layer);
    static void ResetLayers(const std::vector<LayerRecord>& oldLayerData);

    template <typename T>
    static bool RemoveComponent(engine::GameObject& object) {
        // One already waiting for its Destroy no longer counts as carried.
        for (T* found : object.GetComponents<T>()) {
            if (found->IsDestroyRequested()) continue;
            engine::Destroy(found);
            return true;
        }
        return false;
    }
};

class TransformExtensions {
public:
    TransformExtensions() = delete;

    static engine::Transform* GetChildOrGrandChildByName(engine::Transform& target, std::string_view name);
};

}  // namespace velmora
