#pragma once
// A physics body's state.
//
// Contract:
// - A Rigidbody holds a linear velocity (metres per second, world space), an angular velocity
//   (radians per second, world space), a mass (kilograms, default 1) and a kinematic flag (default
//   false). All start at rest.
// - The setters store what they are given and return at once; nothing here moves the object yet.
//   Velocities are kept even on a kinematic body (a simulation step leaves such a body alone).
// - SetMass refuses a mass that is not a finite positive number: it logs a warning and keeps the
//   old mass.
// - The body lives and dies with its scene object; hold it through a Handle.
#include <cmath>

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody final : public Component {
public:
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 angularVelocity) { _angularVelocity = angularVelocity; }

    float Mass() const { return _mass; }
    void SetMass(float mass) {
        if (!(std::isfinite(mass) && mass > 0.0f)) {
            Log::Warning("Rigidbody mass must be a finite positive number; it stays unchanged.");
            return;
        }
        _mass = mass;
    }

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic) { _isKinematic = isKinematic; }

private:
    Vector3 _velocity = Vector3::Zero();
    Vector3 _angularVelocity = Vector3::Zero();
    float _mass = 1.0f;
    bool _isKinematic = false;
};

}  // namespace engine
