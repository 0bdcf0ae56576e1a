#pragma once
// Shared set-up for the physics tests: objects with bodies and colliders, and exact fixed steps.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace physicstest {

// One frame of exactly one fixed step (the clock's 0.02 s as it holds it).
inline constexpr double FixedStep = static_cast<double>(0.02f);

inline engine::GameObject& Make(const std::string& name, engine::Vector3 position) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    return go;
}

inline engine::Rigidbody& Ball(engine::Vector3 position, float radius = 0.5f, bool trigger = false) {
    engine::GameObject& go = Make("ball", position);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return go.AddComponent<engine::Rigidbody>();
}

inline engine::BoxCollider& Box(engine::Vector3 position, engine::Vector3 size, int layer = 0) {
    engine::GameObject& go = Make("box", position);
    go.SetLayer(layer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

}  // namespace physicstest
