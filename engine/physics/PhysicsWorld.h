#pragma once
// The 3D physics of one World, on Bullet: simulation steps, transform sync, contacts and queries.
//
// Contract:
// - One PhysicsWorld per World (World::GetSystem<PhysicsWorld>(), made on first use by the first
//   Rigidbody, Collider or ConstantForce that becomes enabled, or by a query). Gravity defaults to
//   (0, -9.81, 0).
// - Stepping: in every fixed step, from the World's Physics hook, the simulation advances by exactly
//   FixedDeltaTime (scaled time: at time scale 0 there are no fixed steps, so nothing moves), in one
//   Bullet step with no internal substeps, on the main thread; the same scene stepped the same way
//   gives bit-identical results on every run.
// - Each step, in this order: (1) settings changed since the last step (colliders and bodies added,
//   removed or edited, scales changed) are taken in; (2) each transform that moved since the physics
//   world last saw it is pushed to its static collider, trigger or body (a dynamic body moved this
//   way is teleported); (3) the stored velocities of dynamic bodies, their step forces, constant
//   forces and gravity are applied and Bullet steps once; (4) each dynamic body's pose is written to
//   its transform and its velocities to its Rigidbody; kinematic and static ones are never written;
//   (5) contact pairs are compared with those of the step before and the Enter/Exit events are queued
//   (see ContactReceiver.h); they are delivered in the Contacts hook of the same fixed step.
// - Contacts are keyed by the colliders' physics ids: an id is given when a collider starts taking
//   part and never reused for another collider. Changing a collider's settings keeps its id; disabling
//   it ends its contacts.
// - Queries first take in pending changes and moved transforms as steps (1) and (2) do, so they see
//   the scene as it stands. A layer mask selects the colliders whose object's layer bit is set (-1:
//   all). Triggers are included unless QueryTriggers::Ignore. Overlaps report each collider once, in
//   no particular order; the buffer forms stop at the buffer's size and allocate nothing, returning
//   how many they wrote. A capsule query runs between two end points (the centres of its caps).
//   Raycast reports the closest hit within maxDistance (capped at 1e6 m); a zero direction, a
//   non-positive distance, a negative radius or a non-finite argument finds nothing.
// - Memory: once the scene stands (same bodies, colliders and contact pairs), a step allocates
//   nothing, on the engine side or Bullet's; BulletAllocationCount counts every block Bullet takes
//   from the heap in the process, so tests and benchmarks can tell.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class ConstantForce;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };
inline constexpr int AllLayers = -1;

struct RaycastHit {
    Collider* HitCollider = nullptr;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;
};

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The live World's physics (made when missing); throws when no World exists.
    static PhysicsWorld& Get();

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    std::size_t OverlapSphere(Vector3 centre, float radius, std::span<Collider*> results,
                              int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, int layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                               int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                          int layerMask = AllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                 int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Takes in pending changes and moved transforms now (queries do it themselves).
    void SyncTransforms();

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    // Number of contact pairs after the last step.
    std::size_t ContactPairCount() const;
    // Blocks Bullet has taken from the heap in this process since the first PhysicsWorld was made.
    static std::size_t BulletAllocationCount();

    // The Bullet side, defined in the source file only.
    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConstantForce;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddConstantForce(ConstantForce& force);
    void RemoveConstantForce(ConstantForce& force);

    void Step();
    void DeliverContacts();

    World& _world;
    Vector3 _gravity{0, -9.81f, 0};
    std::unique_ptr<Impl> _impl;
    int _stepHook = 0;
    int _contactsHook = 0;
};

}  // namespace engine
