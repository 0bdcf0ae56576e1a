/*
 * Checks and stores collider settings, and adds a collider to the physics world or removes it as
 * it is enabled and disabled. Setters refuse bad values with a warning, store good ones and then
 * call Changed, which passes the news on only while the collider holds a physics id. Authored
 * fields are bound to the same setters, so a template file's values meet the same checks.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    Changed();
}

void Collider::SetCenter(Vector3 center) {
    if (!IsFinite(center)) {
        Log::Warning("Collider centre must be finite; it stays unchanged.");
        return;
    }
    _center = center;
    Changed();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object and walks up. A disabled body does not end the search:
    // with a disabled one on the child and an enabled one on the parent, the parent's is returned.
    for (const GameObject* g = &GetGameObject(); g; g = g->Parent())
        for (const auto& component : g->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (World* w = World::Current())
        if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::Changed() {
    // Without an id the collider has no entry to update; the setter has already stored the value.
    if (!_id.IsSet()) return;
    if (World* w = World::Current())
        if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->ColliderChanged(*this);
}

bool Collider::ValidSize(float value, const char* what) {
    // Zero passes; NaN and infinity fail the first test, so they never reach a shape.
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Warning(std::string("Collider ") + what +
                 " must be a finite non-negative number; it stays unchanged.");
    return false;
}

void SphereCollider::SetRadius(float radius) {
    if (!ValidSize(radius, "radius")) return;
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!ValidSize(radius, "radius")) return;
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    if (!ValidSize(height, "height")) return;
    _height = height;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z); it stays unchanged.");
        return;
    }
    _direction = axis;
    Changed();
}

void BoxCollider::SetSize(Vector3 size) {
    // All three are checked before the assignment, so a size such as (1, -1, 2) changes no axis,
    // and only the first bad one is logged.
    if (!ValidSize(size.x, "size") || !ValidSize(size.y, "size") || !ValidSize(size.z, "size")) return;
    _size = size;
    Changed();
}

namespace {
template <typename T>
FieldList<T>& AddColliderFields(FieldList<T>& fields) {
    // Returns the list so that each shape can chain its own fields after the shared ones.
    return fields.template Add<Vector3>("center", &Collider::SetCenter)
        .template Add<bool>("isTrigger", &Collider::SetIsTrigger);
}
}  // namespace

void SphereCollider::AuthoredFields(FieldList<SphereCollider>& fields) {
    AddColliderFields(fields).Add("radius", &SphereCollider::SetRadius);
}

void CapsuleCollider::AuthoredFields(FieldList<CapsuleCollider>& fields) {
    AddColliderFields(fields)
        .Add("radius", &CapsuleCollider::SetRadius)
        .Add("height", &CapsuleCollider::SetHeight)
        .Add("direction", &CapsuleCollider::SetDirection);
}

void BoxCollider::AuthoredFields(FieldList<BoxCollider>& fields) {
    AddColliderFields(fields).Add("size", &BoxCollider::SetSize);
}

}  // namespace engine
