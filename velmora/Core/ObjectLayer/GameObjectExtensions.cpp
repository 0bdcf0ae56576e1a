/*
 * Collects the objects that carry renderers under a root, changes their layers, and looks up
 * descendants by name. SetLayerForAllRenderableGameObjects hands its records to the caller, who
 * must keep them for ResetLayers, as nothing is stored here.
 */
#include "velmora/Core/ObjectLayer/GameObjectExtensions.h"

#include "engine/render/Renderer.h"

namespace velmora {

bool GameObjectExtensions::HasRenderer(const engine::GameObject* object) {
    return object && object->IsAlive() && object->GetComponent<engine::Renderer>() != nullptr;
}

std::vector<engine::GameObject*> GameObjectExtensions::GetAllRenderableGameObjects(engine::GameObject* root) {
    std::vector<engine::GameObject*> objects;
    if (!root || !root->IsAlive()) return objects;
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>())
        objects.push_back(&r->GetGameObject());
    return objects;
}

std::vector<GameObjectExtensions::LayerRecord> GameObjectExtensions::SetLayerForAllRenderableGameObjects(
    engine::GameObject* root, int layer) {
    std::vector<LayerRecord> records;
    for (engine::GameObject* go : GetAllRenderableGameObjects(root)) {
        // The layer is read before SetLayer overwrites it.
        records.emplace_back(go, go->Layer());
        go->SetLayer(layer);
    }
    return records;
}

void GameObjectExtensions::ResetLayers(const std::vector<LayerRecord>& oldLayerData) {
    // Records hold weak handles, so objects torn down in the meantime are skipped.
    for (const auto& [object, layer] : oldLayerData)
        if (engine::GameObject* go = object.Get()) go->SetLayer(layer);
}

namespace {

// Searches depth-first in child order and never tests the target itself. With children A, which
// holds an X, and a second X beside A, the nested X is found first.
engine::GameObject* FindBelow(engine::GameObject& target, std::string_view name) {
    for (std::size_t i = 0; i < target.ChildCount(); ++i) {
        engine::GameObject& child = target.Child(i);
        if (child.Name() == name) return &child;
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Despite the name, the search goes down to any depth, and no match gives nullptr.
engine::Transform* TransformExtensions::GetChildOrGrandChildByName(engine::Transform& target,
                                                                   std::string_view name) {
    engine::GameObject* found = FindBelow(target.GetGameObject(), name);
    return found ? &found->GetTransform() : nullptr;
}

}  // namespace velmora
