/*
 * Turns contact callbacks into two lists that other code can read at any time. Enters append at
 * the back; exits search from the front and erase at most one match, so the remaining entries keep
 * their order.
 */
#include "velmora/Core/Physics/SimpleColliderController.h"

#include <algorithm>

namespace velmora {

void SimpleColliderController::OnTriggerEnter(engine::Collider& other) {
    TriggerColliders.emplace_back(&other);
}

void SimpleColliderController::OnTriggerExit(engine::Collider& other) {
    const engine::Handle<engine::Collider> key(&other);
    auto it = std::find(TriggerColliders.begin(), TriggerColliders.end(), key);
    // An exit with no recorded enter yields end(), which erase must not be given.
    if (it != TriggerColliders.end()) TriggerColliders.erase(it);
}

void SimpleColliderController::OnCollisionEnter(const engine::Collision& collision) {
    ColliderCollision entry;
    entry.OtherCollider = collision.OtherCollider;
    entry.OtherRigidbody = collision.OtherRigidbody;
    entry.OtherObject = collision.OtherObject;
    // Kept as a plain number so OnCollisionExit can match entries without resolving their handles;
    // 0 when the collision names no collider.
    entry.OtherColliderId = collision.OtherCollider ? collision.OtherCollider->GetInstanceID() : 0;
    entry.Point = collision.Point;
    entry.Normal = collision.Normal;
    entry.ContactCount = collision.ContactCount;
    Collisions.push_back(entry);
}

void SimpleColliderController::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.OtherCollider) return;
    const std::int32_t id = collision.OtherCollider->GetInstanceID();
    auto it = std::find_if(Collisions.begin(), Collisions.end(),
                           [id](const ColliderCollision& c) { return c.OtherColliderId == id; });
    if (it != Collisions.end()) Collisions.erase(it);
}

}  // namespace velmora
