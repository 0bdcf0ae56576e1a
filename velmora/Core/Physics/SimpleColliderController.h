#pragma once
// Keeps the trigger colliders currently inside its object and the collisions currently touching it.
//
// Contract (driven by the engine's contact callbacks, engine/physics/ContactReceiver.h):
// - A trigger enter appends the other collider to TriggerColliders (no duplicate test); a trigger
//   exit removes its first occurrence.
// - A collision start appends a ColliderCollision: weak handles to the other collider, its body and
//   its object, that collider's instance id, and the contact point, normal and count. A collision end
//   removes the first entry with the same other-collider id; nothing when there is none.
// - Entries are values that outlive the engine's call: an entry whose object was destroyed inside
//   the trigger (the engine then reports no exit, since the other collider can no longer be named)
//   stays listed, and its handles read as missing.
// - Nothing is cleared when the component is disabled or enabled again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace velmora {

struct ColliderCollision {
    engine::Handle<engine::Collider> OtherCollider;
    engine::Handle<engine::Rigidbody> OtherRigidbody;
    engine::Handle<engine::GameObject> OtherObject;
    std::int32_t OtherColliderId = 0;
    engine::Vector3 Point;
    engine::Vector3 Normal;
    int ContactCount = 0;
};

class SimpleColliderController : public engine::Behaviour, public engine::ContactReceiver {
public:
    std::vector<engine::Handle<engine::Collider>> TriggerColliders;
    std::vector<ColliderCollision> Collisions;

    std::size_t TriggerEventCount() const { return TriggerColliders.size(); }
    std::size_t CollisionEventCount() const { return Collisions.size(); }
    bool IsHasTriggerEvent() const { return TriggerEventCount() > 0; }
    bool IsHasCollisionEvent() const { return CollisionEventCount() > 0; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace velmora
