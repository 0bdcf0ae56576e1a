#pragma once
// A force applied to its object's Rigidbody at every physics step.
//
// Contract:
// - While enabled on an object active in hierarchy, each physics step adds Force (world space,
//   newtons) plus RelativeForce (in the object's local axes, turned by its rotation at that step) to
//   the step's forces of the enabled Rigidbody on the same object, exactly as AddForce(f,
//   ForceMode::Force) just before the step would. With no such body (or a kinematic one) it does
//   nothing.
// - Setters refuse a vector that is not finite (logged, unchanged).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ConstantForce final : public Behaviour {
public:
    Vector3 Force() const { return _force; }
    void SetForce(Vector3 force);
    Vector3 RelativeForce() const { return _relativeForce; }
    void SetRelativeForce(Vector3 force);

    void OnEnable() final;
    void OnDisable() final;

private:
    Vector3 _force = Vector3::Zero();
    Vector3 _relativeForce = Vector3::Zero();
};

}  // namespace engine
