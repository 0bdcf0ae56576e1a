/*
 * Holds the state a physics body is simulated from and lets gameplay code edit it between steps.
 * Setters check and store values; those that raise the change flag leave it to the physics world
 * to take the setting in later. Forces gather in one accumulator for the next step, while impulses
 * alter the stored velocity at once. Enabling and disabling add the body to and remove it from the
 * physics world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
bool ValidDamping(float damping, const char* what) {
    if (std::isfinite(damping) && damping >= 0.0f) return true;
    Log::Warning(std::string("Rigidbody ") + what +
                 " must be a finite non-negative number; it stays unchanged.");
    return false;
}
}  // namespace

// Zero is refused as well as NaN and infinity, because AddForce divides impulses by the mass.
void Rigidbody::SetMass(float mass) {
    if (!(std::isfinite(mass) && mass > 0.0f)) {
        Log::Warning("Rigidbody mass must be a finite positive number; it stays unchanged.");
        return;
    }
    _mass = mass;
    MarkChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // Drops force queued while dynamic, so it cannot act after a later switch back; AddForce adds
    // none while kinematic.
    _force = Vector3::Zero();
    MarkChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    MarkChanged();
}

void Rigidbody::SetLinearDamping(float damping) {
    if (!ValidDamping(damping, "linear damping")) return;
    _linearDamping = damping;
}

void Rigidbody::SetAngularDamping(float damping) {
    if (!ValidDamping(damping, "angular damping")) return;
    _angularDamping = damping;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (_constraints == constraints) return;
    _constraints = constraints;
    MarkChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const auto rotation = static_cast<std::uint8_t>(RigidbodyConstraints::FreezeRotation);
    auto bits = static_cast<std::uint8_t>(_constraints);
    // Only the rotation bits (112) change: FreezePositionY (4) becomes 116 when frozen and 4 again
    // when freed.
    bits = freeze ? static_cast<std::uint8_t>(bits | rotation) : static_cast<std::uint8_t>(bits & ~rotation);
    SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::SetCenterOfMass(Vector3 localCentre) {
    if (!IsFinite(localCentre)) {
        Log::Warning("Rigidbody centre of mass must be finite; it stays unchanged.");
        return;
    }
    _centerOfMass = localCentre;
    // There is no early return for an equal centre, since even that call must end automatic mode.
    _automaticCenterOfMass = false;
    MarkChanged();
}

void Rigidbody::SetAutomaticCenterOfMass(bool automatic) {
    if (_automaticCenterOfMass == automatic) return;
    _automaticCenterOfMass = automatic;
    MarkChanged();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    if (!IsFinite(force)) {
        Log::Warning("Rigidbody.AddForce was given a force that is not finite; it is ignored.");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call: 3 m/s² on 2 kg queues 6 N, and a later
            // SetMass does not rescale it.
            _force += force * _mass;
            break;
        case ForceMode::Impulse:
            _velocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Looks the system up without creating it, and does nothing when the World or its physics is
    // absent, where Get would throw or make one.
    if (World* w = World::Current())
        if (auto* physics = w->FindSystem<PhysicsWorld>()) physics->RemoveBody(*this);
}

}  // namespace engine
