/*
 * Registers the component with the physics world from enable to disable and keeps both force
 * vectors finite; the setters only store, without notifying that world.
 */
#include "engine/physics/ConstantForce.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
bool Accepted(Vector3 v) {
    if (IsFinite(v)) return true;
    Log::Warning("ConstantForce force must be finite; it stays unchanged.");
    return false;
}
}  // namespace

void ConstantForce::SetForce(Vector3 force) {
    if (Accepted(force)) _force = force;
}

void ConstantForce::SetRelativeForce(Vector3 force) {
    if (Accepted(force)) _relativeForce = force;
}

void ConstantForce::OnEnable() {
    PhysicsWorld::Get().AddConstantForce(*this);
}

void ConstantForce::OnDisable() {
    // The world or its physics system may be absent here, so both are tested and nothing happens
    // without them.
    if (World* w = World::Current())
        if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->RemoveConstantForce(*this);
}

}  // namespace engine
