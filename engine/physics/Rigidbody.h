#pragma once
// A physics body: makes its scene object move under Bullet's simulation (see PhysicsWorld.h).
//
// Contract:
// - A Rigidbody holds a linear velocity (metres per second, world space), an angular velocity
//   (radians per second, world space), a mass (kilograms, default 1) and a kinematic flag (default
//   false). All start at rest.
// - The setters store what they are given and return at once; nothing moves until the next physics
//   step. Velocities are kept even on a kinematic body (a simulation step leaves such a body alone:
//   it goes where its transform is put and is never pushed back).
// - SetMass refuses a mass that is not a finite positive number, SetLinearDamping and
//   SetAngularDamping a damping that is not finite and non-negative, SetCenterOfMass a centre that
//   is not finite: each logs a warning and keeps the old value.
// - Gravity (UseGravity, default on) pulls with the physics world's gravity. Damping d (linear
//   default 0, angular default 0.05) is a drag per second: each step of dt seconds scales the
//   velocity by 1 / (1 + d * dt).
// - Constraints freeze motion along or about world axes: a frozen axis keeps a zero component of the
//   velocity (position) or angular velocity (rotation) the body is simulated with.
// - The centre of mass is in the object's local space. While AutomaticCenterOfMass holds (the
//   default) it is the volume-weighted centre of the solid colliders of the body (the origin when it
//   has none; a child object's collider counts at its pose relative to the body) and CenterOfMass
//   reads what the last physics step used; SetCenterOfMass sets it and turns the automatic mode off;
//   SetAutomaticCenterOfMass(true) turns it back on.
// - AddForce(f, mode) on a kinematic body, or with a non-finite f, does nothing. Force (newtons) and
//   Acceleration (metres per second squared, mass ignored) act during the next physics step only;
//   forces added before one step are summed. Impulse (newton-seconds: f / mass) and VelocityChange
//   (metres per second) change the velocity at once, so Velocity() reads the change straight away.
// - The body is simulated while it is enabled on an object active in hierarchy; it takes in the
//   solid colliders of its object and of its descendants that no nearer body claims (see
//   Collider.h). It lives and dies with its scene object; hold it through a Handle.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/SlotMap.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

class Rigidbody final : public Behaviour {
public:
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    float Speed() const { return _velocity.Magnitude(); }
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 angularVelocity) { _angularVelocity = angularVelocity; }

    float Mass() const { return _mass; }
    void SetMass(float mass);

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool FreezeRotation() const { return HasAny(_constraints, RigidbodyConstraints::FreezeRotation); }
    // Freezes (or frees) rotation about all three axes; position constraints stay as they are.
    void SetFreezeRotation(bool freeze);

    Vector3 CenterOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(Vector3 localCentre);
    bool AutomaticCenterOfMass() const { return _automaticCenterOfMass; }
    void SetAutomaticCenterOfMass(bool automatic);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The force the next step applies (what Force and Acceleration added since the last step).
    Vector3 PendingForce() const { return _force; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void MarkChanged() { _changed = true; }

    Vector3 _velocity = Vector3::Zero();
    Vector3 _angularVelocity = Vector3::Zero();
    Vector3 _force = Vector3::Zero();
    Vector3 _centerOfMass = Vector3::Zero();
    float _mass = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _automaticCenterOfMass = true;
    bool _changed = true;  // a setting the physics world has not taken in yet
    SlotId _id;            // the body's entry in its physics world while simulated
};

}  // namespace engine
