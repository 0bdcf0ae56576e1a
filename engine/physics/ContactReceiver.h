#pragma once
// Contact callbacks: what a behaviour implements to hear about trigger and collision contacts.
//
// Contract:
// - A behaviour receives contacts by also deriving from ContactReceiver. Contacts are found after
//   each physics step (see PhysicsWorld.h) and delivered in the Contacts phase of the same fixed step,
//   never from inside the solver, so a handler may do anything a FixedUpdate may: move, create,
//   disable or destroy objects (itself and the other one included), change colliders and bodies.
// - A pair of colliders is in contact for a step when Bullet's narrow phase reports a contact point
//   between them (for a trigger pair: a point of zero or negative distance). A pair counts as a
//   trigger pair when either collider is a trigger; otherwise it is a collision pair. Colliders on
//   the same scene object, or belonging to the same body, never pair. Enter is delivered for a pair in
//   contact after a step that was not in contact after the step before; Exit for a pair that no longer is,
//   which includes a pair one of whose colliders was disabled, lost its object or was destroyed since.
// - Order in one fixed step: every Exit first, then every Enter; within each, pairs in ascending
//   order of their colliders' physics ids. For each pair, the receivers on the first collider's
//   object are called (with the second collider as the other one), then those on the second's,
//   each object's receivers in component order.
// - A receiver is called only while it is enabled on an object active in hierarchy. Before each
//   call both colliders are looked up again through their handles: a destroyed collider can no
//   longer be named, so an event whose other collider is gone reaches no one (a disabled collider
//   still can, so its Exit reaches both sides). A receiver added to an object during delivery is not
//   called for events of that object already being delivered.
// - An exception escaping a handler is logged; delivery goes on with the next receiver.
// - Collision records and the pointers in them are valid only during the call.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* OtherCollider = nullptr;    // the collider this object touched
    Rigidbody* OtherRigidbody = nullptr;  // its rigid body; nullptr for a static collider
    GameObject* OtherObject = nullptr;
    // One contact point of the pair in world space and the contact normal pointing from the other
    // collider towards this one; zero with ContactCount 0 on Exit.
    Vector3 Point;
    Vector3 Normal;
    int ContactCount = 0;
};

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    ContactReceiver() = default;
    ContactReceiver(const ContactReceiver&) = default;
    ContactReceiver& operator=(const ContactReceiver&) = default;
};

}  // namespace engine
