/*
 * Awake registers the transform under its instance id in the shared map, and OnDestroy takes it
 * out again.
 */
#include "velmora/Core/Physics/TransformInstanceIdManager.h"

#include "engine/core/Errors.h"

namespace velmora {

void SimpleTransformInstanceIdTag::Awake() {
    engine::Transform& tf = GetTransform();
    auto [it, added] = TransformInstanceIdManager::Map().try_emplace(tf.GetInstanceID(), &tf);
    // Throwing here leaves _added false, so OnDestroy won't erase the first tag's entry.
    if (!added) throw engine::ArgumentError("An item with the same key has already been added.");
    _added = true;
}

void SimpleTransformInstanceIdTag::OnDestroy() {
    if (!_added) return;
    TransformInstanceIdManager::Map().erase(GetTransform().GetInstanceID());
}

}  // namespace velmora
