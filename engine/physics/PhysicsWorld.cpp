/*
 * Keeps a Bullet dynamics world in step with the scene's Collider and Rigidbody components,
 * advances it by fixed steps, and answers overlap and ray queries. Components register into slot
 * maps and are merely marked dirty; the Bullet objects are made or remade later by Sync, which
 * runs at the start of a step and before a query that passes its argument checks. Sync handles
 * colliders before bodies, because a collider that joins or leaves a body makes that body's
 * compound shape out of date. A step writes velocities and forces into Bullet, simulates, reads
 * poses back into the transforms, then compares the contact pairs with those of the step before.
 * The resulting enter and exit events wait in a queue until the contacts phase hands them to the
 * receivers on both objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SlotMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Broad-phase groups. Static solids and kinematic bodies only meet dynamic bodies and triggers (they
// never push one another); triggers meet everything, static colliders included.
constexpr int GroupStatic = 1;
// Bullet lets a pair through only when each side's mask contains the other side's group. A
// kinematic body (mask 4 | 8 = 12) against a static solid (group 1) gives 12 & 1 = 0, so the pair
// is dropped before any contact is computed.
constexpr int GroupKinematic = 2;
constexpr int GroupDynamic = 4;
constexpr int GroupTrigger = 8;
constexpr int GroupAll = GroupStatic | GroupKinematic | GroupDynamic | GroupTrigger;

// What a Bullet object stands for: userIndex3 holds the kind, userIndex/userIndex2 the slot id.
constexpr int KindCollider = 1;
constexpr int KindBody = 2;

// Rays are cut to this length, so an infinite maxDistance still gives Bullet a finite end point.
constexpr float MaxRayDistance = 1e6f;
constexpr float DefaultFriction = 0.6f;
// The wished collision margin of boxes; MakeShape lowers it for boxes thinner than twice this
// value.
constexpr float BoxMargin = 0.04f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// The offset is in the object's own axes and is rotated before it is added. With position
// (10,0,0), a quarter turn about Z and offset (1,0,0), the result sits at (10,1,0). The offset
// must already be scaled, since a btTransform carries no scale.
btTransform Pose(Vector3 position, Quaternion rotation, Vector3 offset) {
    btTransform t(ToBt(rotation), ToBt(position));
    return t * btTransform(btQuaternion::getIdentity(), ToBt(offset));
}
// The slot id is stored rather than a pointer, so a lookup through an outdated tag yields no entry
// instead of a dangling address. The unsigned parts pass through int and come back unchanged in
// IdOf.
void Tag(btCollisionObject& object, SlotId id, int kind) {
    object.setUserIndex(static_cast<int>(id.Index));
    object.setUserIndex2(static_cast<int>(id.Generation));
    object.setUserIndex3(kind);
}
SlotId IdOf(const btCollisionObject& object) {
    return {static_cast<std::uint32_t>(object.getUserIndex()),
            static_cast<std::uint32_t>(object.getUserIndex2())};
}
// Bullet's damping d scales velocity by (1 - d)^dt per step; ours is a drag c that scales it by
// 1 / (1 + c * dt), so d = 1 - (1 + c * dt)^(-1 / dt).
float BulletDamping(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}
// Bullet takes all its memory through one pair of functions; counting there shows whether a step
// allocates. Both forward to malloc and free, as Bullet's own defaults do, so blocks taken before
// the switch are freed correctly after it.
std::atomic<std::size_t> gBulletAllocations{0};
void* CountedAlloc(std::size_t size) {
    // Relaxed order is enough, because the counter is a mere tally and guards no other data.
    gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* block) {
    std::free(block);
}
void CountBulletAllocations() {
    // The static initialiser runs the switch once per process, however many worlds are made. The
    // PhysicsWorld constructor calls this before it builds Impl, so the Bullet objects made there
    // are counted too.
    static const bool installed = [] {
        btAlignedAllocSetCustom(CountedAlloc, CountedFree);
        return true;
    }();
    (void)installed;
}

// AllLayers is tested first, so it also accepts a layer number outside 0 to 31, which no other
// mask can. Otherwise bit n selects layer n: mask 5 selects layers 0 and 2, as 5 & (1 << 2) = 4.
// The range test also keeps the shift defined.
bool LayerSelected(int layer, int mask) {
    if (mask == AllLayers) return true;
    if (layer < 0 || layer > 31) return false;
    return (static_cast<std::uint32_t>(mask) & (1u << layer)) != 0;
}

// A registered collider in one of two forms. A solid collider under a registered Rigidbody lends
// its Shape to that body's compound and has Body set and no Object; one without such a body, or a
// trigger, has its own Object and Body unset. Shape is owned here in both forms, while Bullet
// keeps only plain pointers to it, so it must be detached before it is replaced or freed.
struct ColliderEntry {
    Collider* Component = nullptr;
    Handle<Collider> Ref;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;  // its own Bullet object when static or a trigger
    SlotId Body;                                // the body whose compound holds it otherwise
    // Sync compares this with the current owner to notice reparenting, and CollectContacts uses it
    // to drop contacts between parts of one body.
    SlotId Owner;                               // the body it moves with (a trigger's too), if any
    Vector3 Scale = Vector3::One();             // the lossy scale the shape was built for
    Vector3 Offset;                             // the centre, scaled
    // The shape's pose in its body's frame (metres, the body object's axes) as the compound holds it.
    Vector3 InBody;
    Quaternion InBodyRotation;
    // Weighs this collider in the body's automatic centre of mass; a flat box has zero.
    float Volume = 0;
    // The transform pose last given to Object. These two are kept up only while the collider has
    // its own Bullet object.
    Vector3 LastPosition;
    Quaternion LastRotation;
    bool Dirty = true;
    bool InWorld = false;
};

// A registered Rigidbody with its Bullet body. Both Bullet parts sit behind unique_ptr, so their
// addresses hold when the entry is moved into the slot map, as Bullet keeps pointers to them.
struct BodyEntry {
    Rigidbody* Component = nullptr;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    // The order must match the compound whenever the body is in the world, since Resolve turns a
    // child index from a contact or ray straight into an element of this list.
    std::vector<SlotId> Children;  // colliders, by compound child index
    // In the object's axes and scaled. Bullet's body origin lies at this point, not at the
    // transform's position, so poses are converted both ways with it.
    Vector3 CenterOfMass;
    // The transform pose last exchanged with Bullet, in either direction; a difference from it
    // means that something else moved the object.
    Vector3 LastPosition;
    Quaternion LastRotation;
    // The inputs of the last setDamping call. The value -1 differs from any step length Step
    // accepts, so the first step always sets the damping.
    float DampingDt = -1, LinearDrag = -1, AngularDrag = -1;
    bool PoseKnown = false;
    bool Dirty = true;
    bool InWorld = false;
    bool Dynamic = false;
};

// One contact between two colliders, in a fixed order so that the same two always give the same
// key whichever way round Bullet reports them. The handles let a queued event find out that a
// collider has died before delivery.
struct Pair {
    SlotId A, B;  // A.Key() < B.Key()
    bool Trigger = false;
    Handle<Collider> RefA, RefB;
    Vector3 Point;   // on B
    Vector3 Normal;  // from B towards A
    int Count = 0;
};
bool PairLess(const Pair& x, const Pair& y) {
    if (x.A.Key() != y.A.Key()) return x.A.Key() < y.A.Key();
    if (x.B.Key() != y.B.Key()) return x.B.Key() < y.B.Key();
    // Trigger is part of the key. When a touching collider turns into a trigger, the old pair ends
    // with a collision exit and a new one begins with a trigger enter.
    return x.Trigger < y.Trigger;
}
bool PairSame(const Pair& x, const Pair& y) {
    return x.A == y.A && x.B == y.B && x.Trigger == y.Trigger;
}

enum class EventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
struct ContactEvent {
    EventType Type;
    Pair Contact;
};

}  // namespace

// Owns the Bullet world and the entries. Dynamics is built from the four parts declared above it,
// so those must be declared first and outlive it.
struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> Config =
        std::make_unique<btDefaultCollisionConfiguration>();
    std::unique_ptr<btCollisionDispatcher> Dispatcher = std::make_unique<btCollisionDispatcher>(Config.get());
    std::unique_ptr<btDbvtBroadphase> Broadphase = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver =
        std::make_unique<btSequentialImpulseConstraintSolver>();
    std::unique_ptr<btDiscreteDynamicsWorld> Dynamics = std::make_unique<btDiscreteDynamicsWorld>(
        Dispatcher.get(), Broadphase.get(), Solver.get(), Config.get());

    SlotMap<ColliderEntry> Colliders;
    SlotMap<BodyEntry> Bodies;
    std::vector<ConstantForce*> ConstantForces;
    // Pairs is filled by CollectContacts and then swapped into Previous, so between steps Previous
    // holds the latest contacts.
    std::vector<Pair> Pairs, Previous;
    // Steps append to Events; delivery works on Delivering, so that handlers never run over the
    // list that steps append to.
    std::vector<ContactEvent> Events, Delivering;
    // Set by Sync when something was rebuilt or moved, so a query refreshes Bullet's bounding
    // boxes only when needed.
    bool AabbsStale = false;

    ~Impl() {
        // Bullet's world reaches into its objects when it goes: take them all out first.
        for (std::uint32_t i = 0; i < Bodies.SlotCount(); ++i)
            if (BodyEntry* b = Bodies.AtIndex(i); b && b->InWorld) Dynamics->removeRigidBody(b->Body.get());
        for (std::uint32_t i = 0; i < Colliders.SlotCount(); ++i)
            if (ColliderEntry* c = Colliders.AtIndex(i); c && c->InWorld)
                Dynamics->removeCollisionObject(c->Object.get());
        // Members are destroyed in reverse order, which would free the entries before the world.
        // Resetting it here ends the world while the collider and body entries still exist.
        Dynamics.reset();
    }

    // The collider a Bullet object (and compound child index) stands for.
    SlotId Resolve(const btCollisionObject* object, int child) const {
        if (!object) return {};
        const SlotId id = IdOf(*object);
        if (object->getUserIndex3() == KindCollider) return id;
        if (object->getUserIndex3() != KindBody) return {};
        const BodyEntry* b = Bodies.Get(id);
        if (!b) return {};
        if (child >= 0 && static_cast<std::size_t>(child) < b->Children.size()) return b->Children[child];
        return b->Children.size() == 1 ? b->Children[0] : SlotId{};
    }

    Collider* ColliderOf(SlotId id) const {
        const ColliderEntry* e = Colliders.Get(id);
        return e ? e->Component : nullptr;
    }

    static bool Selected(const Collider& c, int layerMask, QueryTriggers triggers) {
        if (triggers == QueryTriggers::Ignore && c.IsTrigger()) return false;
        return LayerSelected(c.GetGameObject().Layer(), layerMask);
    }

    // The broad-phase filter of a query; a body's colliders may sit on objects of other layers, so
    // they are filtered one by one as they are hit.
    bool Accepts(const btCollisionObject* object, int layerMask, QueryTriggers triggers) const {
        if (!object) return false;
        const SlotId id = IdOf(*object);
        if (object->getUserIndex3() == KindCollider) {
            const ColliderEntry* e = Colliders.Get(id);
            return e && Selected(*e->Component, layerMask, triggers);
        }
        if (object->getUserIndex3() == KindBody) {
            const BodyEntry* b = Bodies.Get(id);
            return b && !b->Children.empty();
        }
        return false;
    }

    // Takes the collider out of Bullet in whichever form it has, and does nothing when it has none
    // yet. Call it before Shape is replaced or the entry erased, because the world or the compound
    // still points at them. Object is kept for RebuildCollider to use again.
    void DetachCollider(SlotId id, ColliderEntry& e) {
        if (e.InWorld) {
            Dynamics->removeCollisionObject(e.Object.get());
            e.InWorld = false;
        }
        if (e.Body.IsSet()) {
            if (BodyEntry* b = Bodies.Get(e.Body)) {
                // Out of the world until its rebuild, so Bullet never meets the compound half-changed.
                if (b->InWorld) {
                    Dynamics->removeRigidBody(b->Body.get());
                    b->InWorld = false;
                }
                // Bullet fills the gap with the last child, while std::erase shifts the later ones
                // down, so compound and list may disagree from here on. The Dirty mark makes
                // RebuildBody build a new compound from the list before the body returns to the
                // world.
                b->Compound->removeChildShape(e.Shape.get());
                std::erase(b->Children, id);
                b->Dirty = true;
            }
            e.Body = {};
        }
    }

    // Builds the shape at its final scaled size and reports its volume. The sign of the scale is
    // dropped, so a mirrored object gets the same shape as an unmirrored one.
    static std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, Vector3 scale, float& volume) {
        const Vector3 s = Abs(scale);
        constexpr float pi = 3.14159265358979f;
        switch (c.ShapeKind()) {
            case Collider::Kind::Sphere: {
                // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale
                // (1,2,3) gives 1.5.
                const float r = static_cast<const SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
                volume = 4.0f / 3.0f * pi * r * r * r;
                return std::make_unique<btSphereShape>(r);
            }
            case Collider::Kind::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(c);
                const int axis = capsule.Direction();
                const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
                const float across = axis == 0   ? std::max(s.y, s.z)
                                     : axis == 1 ? std::max(s.x, s.z)
                                                 : std::max(s.x, s.y);
                const float r = capsule.Radius() * across;
                // Bullet wants the length between the cap centres, while Height spans the caps
                // too: height 2 and radius 0.5 give 1. When the height is below two radii the
                // length is held at 0 and the capsule becomes a sphere.
                const float cylinder = std::max(0.0f, capsule.Height() * along - 2.0f * r);
                volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
                return std::make_unique<btCapsuleShape>(r, cylinder);
            }
            case Collider::Kind::Box: {
                const Vector3 size = Abs(Vector3::Scale(static_cast<const BoxCollider&>(c).Size(), s));
                volume = size.x * size.y * size.z;
                const btVector3 half = ToBt(size * 0.5f);
                auto box = std::make_unique<btBoxShape>(half);
                // A margin larger than the box would shrink it below zero: keep the box exact.
                box->setMargin(std::min(BoxMargin, std::min({half.x(), half.y(), half.z()})));
                return box;
            }
        }
        return nullptr;
    }

    // The simulated Rigidbody nearest above the collider: on its own object or an ancestor.
    static Rigidbody* OwnerOf(const Collider& c) {
        for (const GameObject* g = &c.GetGameObject(); g; g = g->Parent())
            for (const auto& component : g->Components())
                if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->_id.IsSet()) return rb;
        return nullptr;
    }

    // The collider's centre and rotation in its body's frame, composed from the local transforms
    // between the two objects, so they stay exactly the same while the body moves.
    static void PoseInBody(const Collider& c, const Rigidbody& body, Vector3& position,
                           Quaternion& rotation) {
        // Works upwards from the collider's object and stops below the body's, so the body's own
        // rotation and position stay out. On the body's own object the loop does nothing and the
        // pose is the scaled centre with no rotation.
        Vector3 p = c.Center();
        Quaternion r = Quaternion::Identity();
        const GameObject* top = &body.GetGameObject();
        for (const GameObject* g = &c.GetGameObject(); g && g != top; g = g->Parent()) {
            const Transform& t = g->GetTransform();
            p = t.LocalRotation() * Vector3::Scale(t.LocalScale(), p) + t.LocalPosition();
            r = t.LocalRotation() * r;
        }
        // The loop yields a point in the body's unscaled local space; its scale comes last. A
        // child at (2,0,0) under a body of scale 3 ends at (6,0,0).
        position = Vector3::Scale(body.GetTransform().LossyScale(), p);
        rotation = r;
    }

    // Brings the collider into the form its settings and parents now call for. It may leave its
    // body dirty and out of the world, so RebuildBody must run afterwards, as the second loop of
    // Sync does.
    void RebuildCollider(SlotId id, ColliderEntry& e) {
        DetachCollider(id, e);
        Collider& c = *e.Component;
        Transform& t = c.GetTransform();
        e.Scale = t.LossyScale();
        // Object may be used again below; this drops its pointer before the next line frees the
        // old shape.
        if (e.Object) e.Object->setCollisionShape(nullptr);
        e.Shape = MakeShape(c, e.Scale, e.Volume);
        e.Offset = Vector3::Scale(c.Center(), e.Scale);
        Rigidbody* owner = OwnerOf(c);
        e.Owner = owner ? owner->_id : SlotId{};
        // A trigger never enters the compound, so it adds neither mass nor contact response to the
        // body; it still records the body in Owner.
        BodyEntry* body = owner && !c.IsTrigger() ? Bodies.Get(owner->_id) : nullptr;
        if (body) {
            PoseInBody(c, *owner, e.InBody, e.InBodyRotation);
            e.Object.reset();
            e.Body = owner->_id;
            // The child list is about to differ from the compound, so the body leaves the world
            // first; otherwise a child index could resolve to the wrong collider.
            if (body->InWorld) {
                Dynamics->removeRigidBody(body->Body.get());
                body->InWorld = false;
            }
            body->Children.push_back(id);
            body->Dirty = true;
        } else {
            if (!e.Object) e.Object = std::make_unique<btCollisionObject>();
            btCollisionObject& o = *e.Object;
            o.setCollisionShape(e.Shape.get());
            // Without contact response Bullet still makes contact points for a trigger, which
            // CollectContacts needs, but the solver pushes nothing apart.
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o.setFriction(DefaultFriction);
            // Bullet skips the contact test when both objects of a pair are inactive; an object
            // that never sleeps keeps its pairs tested.
            o.forceActivationState(DISABLE_DEACTIVATION);
            Tag(o, id, KindCollider);
            e.LastPosition = t.Position();
            e.LastRotation = t.Rotation();
            // The pose has to be set before the object is added, because Bullet takes its first
            // bounding box from it.
            o.setWorldTransform(Pose(e.LastPosition, e.LastRotation, e.Offset));
            if (c.IsTrigger())
                Dynamics->addCollisionObject(&o, GroupTrigger, GroupAll);
            else
                Dynamics->addCollisionObject(&o, GroupStatic, GroupDynamic | GroupTrigger);
            e.InWorld = true;
        }
        e.Dirty = false;
    }

    // Remakes the compound, mass, flags and pose from the component and its children. The child
    // colliders must have been rebuilt already, since their InBody poses and volumes are read
    // here.
    void RebuildBody(SlotId id, BodyEntry& b, Vector3 gravity) {
        if (b.InWorld) {
            Dynamics->removeRigidBody(b.Body.get());
            b.InWorld = false;
        }
        Rigidbody& rb = *b.Component;
        Transform& t = rb.GetTransform();

        // The centre of mass: the volume-weighted centre of the solid colliders, or as set.
        Vector3 com = Vector3::Zero();
        // Volumes 1 at x = 0 and 3 at x = 4 give x = 12 / 4 = 3. If all volumes are zero, as with
        // flat boxes, the plain average is taken instead of dividing by zero; without colliders
        // the centre is the object's origin. The result is written back to the component.
        if (rb._automaticCenterOfMass) {
            float total = 0;
            Vector3 sum = Vector3::Zero();
            for (SlotId child : b.Children)
                if (const ColliderEntry* e = Colliders.Get(child)) {
                    sum += e->InBody * e->Volume;
                    total += e->Volume;
                }
            if (total > 0) {
                com = sum / total;
            } else if (!b.Children.empty()) {
                for (SlotId child : b.Children)
                    if (const ColliderEntry* e = Colliders.Get(child)) sum += e->InBody;
                com = sum / static_cast<float>(b.Children.size());
            }
            rb._centerOfMass = com;
        } else {
            com = rb._centerOfMass;
        }

        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.Children.size()));
        for (SlotId child : b.Children) {
            const ColliderEntry* e = Colliders.Get(child);
            // Bullet turns a body about its origin, so the children are shifted to put the centre
            // of mass there.
            compound->addChildShape(btTransform(ToBt(e->InBodyRotation), ToBt(e->InBody - com)),
                                    e->Shape.get());
        }

        const bool dynamic = !rb._isKinematic;
        const float mass = dynamic ? rb._mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) {
            const ColliderEntry* only = b.Children.size() == 1 ? Colliders.Get(b.Children[0]) : nullptr;
            // A single unrotated shape can give its own inertia, while a Bullet compound
            // approximates it by the box around all children. A ball of mass 1 and radius 0.5 thus
            // gets 0.4 * 0.25 = 0.1 rather than the larger value of its enclosing cube.
            if (only && only->InBodyRotation == Quaternion::Identity()) {
                const ColliderEntry* e = only;
                e->Shape->calculateLocalInertia(mass, inertia);
                // d matters when the centre of mass was set by hand; an automatic one lies at the
                // single child's centre. Mass 2 and d = (1,0,0) add (0,2,2).
                const btVector3 d = ToBt(e->InBody - com);  // parallel axes
                inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                     d.x() * d.x() + d.y() * d.y()) *
                           mass;
            } else if (!b.Children.empty()) {
                compound->calculateLocalInertia(mass, inertia);
            } else {
                inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a solid ball of radius 0.5
            }
        }

        btRigidBody& body = *b.Body;
        // The body is pointed at the new compound before the move on the next line frees the old
        // one.
        body.setCollisionShape(compound.get());
        b.Compound = std::move(compound);
        // A mass of 0 makes Bullet treat the body as immovable and changes its static flag, so the
        // collision flags are read only after this call. setGravity below also relies on the mass
        // set here.
        body.setMassProps(mass, inertia);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        // Bullet overwrites a body's gravity with the world's when a dynamic body is added, unless
        // this flag is set; a body without gravity would start to fall.
        int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!rb._useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(bodyFlags);
        body.setGravity(rb._useGravity && dynamic ? ToBt(gravity) : btVector3(0, 0, 0));
        const RigidbodyConstraints k = rb._constraints;
        // A factor of 0 stops forces and contact impulses from moving the body along that world
        // axis. Step zeroes the matching velocity parts as well.
        body.setLinearFactor(btVector3(HasAny(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                       HasAny(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                       HasAny(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3(HasAny(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                        HasAny(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                        HasAny(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        body.setFriction(DefaultFriction);
        body.setRestitution(0);
        // Step writes velocities without waking the body, and a sleeping body would not be moved
        // by them.
        body.forceActivationState(DISABLE_DEACTIVATION);
        Tag(body, id, KindBody);
        // Place it from the transform (the pose the last step wrote, or wherever it was put since).
        b.LastPosition = t.Position();
        b.LastRotation = t.Rotation();
        const btTransform pose = Pose(b.LastPosition, b.LastRotation, com);
        body.setWorldTransform(pose);
        // With both poses equal, a rebuilt kinematic body has no velocity for Bullet to derive, so
        // it doesn't push things as if it had swept in from its old place.
        body.setInterpolationWorldTransform(pose);
        // No speed is lost by this, because Step writes the component's velocities into Bullet
        // before it simulates.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.CenterOfMass = com;
        b.PoseKnown = true;
        b.Dynamic = dynamic;
        b.DampingDt = -1;
        const bool solid = !b.Children.empty();
        // A body without colliders gets group and mask 0: it meets nothing, yet a dynamic one is
        // still moved by gravity and forces.
        const int group = !solid ? 0 : dynamic ? GroupDynamic : GroupKinematic;
        const int mask = !solid ? 0 : dynamic ? GroupAll : GroupDynamic | GroupTrigger;
        Dynamics->addRigidBody(&body, group, mask);
        b.InWorld = true;
        b.Dirty = false;
        rb._changed = false;
    }

    // Steps (1) and (2) of the contract: settings, then moved transforms.
    void Sync(Vector3 gravity) {
        for (std::uint32_t i = 0; i < Colliders.SlotCount(); ++i) {
            ColliderEntry* e = Colliders.AtIndex(i);
            if (!e) continue;
            if (!e->Dirty) {
                const Collider& c = *e->Component;
                const Rigidbody* owner = OwnerOf(c);
                const SlotId ownerId = owner ? owner->_id : SlotId{};
                // Parents and scales are compared on every call, so reparenting or scaling needs
                // no notification from the scene.
                if (ownerId != e->Owner || c.GetTransform().LossyScale() != e->Scale) {
                    e->Dirty = true;
                } else if (e->Body.IsSet()) {
                    // Moved within its body (a child object's local pose changed): the compound is rebuilt.
                    Vector3 p;
                    Quaternion q;
                    PoseInBody(c, *owner, p, q);
                    // Exact comparison works because PoseInBody uses local transforms only: moving
                    // the whole body gives the same numbers again, and only a real change inside
                    // it differs.
                    if (p != e->InBody || q != e->InBodyRotation) e->Dirty = true;
                }
            }
            if (e->Dirty) {
                RebuildCollider(Colliders.IdAt(i), *e);
                AabbsStale = true;
            }
        }
        for (std::uint32_t i = 0; i < Bodies.SlotCount(); ++i) {
            BodyEntry* b = Bodies.AtIndex(i);
            if (!b) continue;
            if (b->Dirty || b->Component->_changed) {
                RebuildBody(Bodies.IdAt(i), *b, gravity);
                AabbsStale = true;
                // RebuildBody has already placed the body from its transform, so the pose check
                // below has nothing left to do.
                continue;
            }
            Transform& t = b->Component->GetTransform();
            const Vector3 p = t.Position();
            const Quaternion q = t.Rotation();
            // After a step these hold what the transform returned for the simulated pose, so
            // physics' own writes don't count as a move here.
            if (p == b->LastPosition && q == b->LastRotation) continue;
            b->LastPosition = p;
            b->LastRotation = q;
            const btTransform pose = Pose(p, q, b->CenterOfMass);
            b->Body->setWorldTransform(pose);
            // A kinematic body keeps its previous pose as the interpolation one, from which Bullet
            // derives the velocity it pushes with; a dynamic one is teleported.
            if (b->Dynamic) b->Body->setInterpolationWorldTransform(pose);
            AabbsStale = true;
        }
        for (std::uint32_t i = 0; i < Colliders.SlotCount(); ++i) {
            ColliderEntry* e = Colliders.AtIndex(i);
            // InWorld is true only for colliders with their own Object; those in a compound move
            // with their body. A trigger that belongs to a body is moved here, from its transform,
            // and not by Bullet.
            if (!e || !e->InWorld) continue;
            Transform& t = e->Component->GetTransform();
            const Vector3 p = t.Position();
            const Quaternion q = t.Rotation();
            if (p == e->LastPosition && q == e->LastRotation) continue;
            e->LastPosition = p;
            e->LastRotation = q;
            e->Object->setWorldTransform(Pose(p, q, e->Offset));
            AabbsStale = true;
        }
    }

    // Turns Bullet's contact points into one sorted entry per collider pair, then derives the
    // events by comparing with the last step. Call it once after each simulation step, as it
    // replaces Previous.
    void CollectContacts() {
        Pairs.clear();
        const int manifolds = Dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = Dispatcher->getManifoldByIndexInternal(m);
            const int points = manifold->getNumContacts();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                SlotId a = Resolve(manifold->getBody0(), point.m_index0);
                SlotId b = Resolve(manifold->getBody1(), point.m_index1);
                const ColliderEntry* ea = Colliders.Get(a);
                const ColliderEntry* eb = Colliders.Get(b);
                // An id that is unset or no longer registered finds no entry, and the point is
                // dropped.
                if (!ea || !eb) continue;
                if (&ea->Component->GetGameObject() == &eb->Component->GetGameObject()) continue;
                // Needed for a trigger and the solid colliders of one body, which overlap as
                // separate Bullet objects but should not report each other.
                if (ea->Owner.IsSet() && ea->Owner == eb->Owner) continue;
                const bool trigger = ea->Component->IsTrigger() || eb->Component->IsTrigger();
                // Bullet also keeps points for shapes that are near but still apart. A trigger
                // counts only real overlap or touch; for solid pairs such near points are kept.
                if (trigger && point.getDistance() > 0) continue;
                Pair pair;
                pair.Trigger = trigger;
                pair.Count = 1;
                // The lower key becomes A. If that swaps Bullet's order, its point on A is our
                // point on B, and its normal must be turned round to still lead from B towards A.
                if (a.Key() < b.Key()) {
                    pair.A = a, pair.B = b, pair.RefA = ea->Ref, pair.RefB = eb->Ref;
                    pair.Point = FromBt(point.getPositionWorldOnB());
                    pair.Normal = FromBt(point.m_normalWorldOnB);
                } else {
                    pair.A = b, pair.B = a, pair.RefA = eb->Ref, pair.RefB = ea->Ref;
                    pair.Point = FromBt(point.getPositionWorldOnA());
                    pair.Normal = FromBt(-point.m_normalWorldOnB);
                }
                Pairs.push_back(pair);
            }
        }
        std::sort(Pairs.begin(), Pairs.end(), PairLess);
        // Merge the points of each pair into its first entry.
        std::size_t kept = 0;
        // Equal pairs are neighbours after the sort: X, X, X, Y becomes X with Count 3 and Y with
        // Count 1. Point and Normal are those of whichever point came first in the sorted run.
        for (std::size_t i = 0; i < Pairs.size(); ++i) {
            if (kept > 0 && PairSame(Pairs[kept - 1], Pairs[i])) {
                ++Pairs[kept - 1].Count;
                continue;
            }
            Pairs[kept++] = Pairs[i];
        }
        Pairs.resize(kept);

        // Exits first, then enters, each in pair order.
        std::size_t i = 0, j = 0;
        // Both lists are sorted by PairLess, so one forward walk finds what is missing. Previous
        // {P, Q} against Pairs {Q, R} gives an exit for P here and an enter for R in the second
        // walk; Q stays silent.
        while (i < Previous.size()) {
            while (j < Pairs.size() && PairLess(Pairs[j], Previous[i])) ++j;
            if (j == Pairs.size() || !PairSame(Pairs[j], Previous[i])) {
                Pair gone = Previous[i];
                // Nothing touches any more, so an exit carries no point, normal or count.
                gone.Point = gone.Normal = Vector3::Zero();
                gone.Count = 0;
                Events.push_back({gone.Trigger ? EventType::TriggerExit : EventType::CollisionExit, gone});
            }
            ++i;
        }
        i = 0, j = 0;
        while (j < Pairs.size()) {
            while (i < Previous.size() && PairLess(Previous[i], Pairs[j])) ++i;
            if (i == Previous.size() || !PairSame(Previous[i], Pairs[j]))
                Events.push_back(
                    {Pairs[j].Trigger ? EventType::TriggerEnter : EventType::CollisionEnter, Pairs[j]});
            ++j;
        }
        // Previous takes this step's pairs, and the old list's storage is used again for the next
        // collection.
        std::swap(Previous, Pairs);
    }
};

// ---- Contact delivery ------------------------------------------------------------------------

namespace {

// Tells the receivers on self's object about other. A handler may destroy colliders, objects or
// components, so nothing is kept as a bare pointer from one component to the next. If either
// collider has died, the rest of this side is skipped; an exit caused by destruction therefore
// reaches nobody.
void DeliverSide(EventType type, const Pair& pair, const Handle<Collider>& self,
                 const Handle<Collider>& other, Vector3 normal) {
    Collider* me = self.Get();
    if (!me) return;
    const Handle<GameObject> host(&me->GetGameObject());
    // The count is taken once, so components that a handler appends are not called for this event;
    // the size check in the loop covers those that vanish.
    const std::size_t count = host->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* go = host.Get();
        Collider* mine = self.Get();
        Collider* theirs = other.Get();
        if (!go || !mine || !theirs) return;
        if (i >= go->Components().size()) return;
        Component* c = go->Components()[i].get();
        if (!c->IsAlive()) continue;
        auto* receiver = dynamic_cast<ContactReceiver*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (!receiver || !behaviour || !behaviour->IsActiveAndEnabled()) continue;
        try {
            switch (type) {
                case EventType::TriggerEnter:
                    receiver->OnTriggerEnter(*theirs);
                    break;
                case EventType::TriggerExit:
                    receiver->OnTriggerExit(*theirs);
                    break;
                case EventType::CollisionEnter:
                case EventType::CollisionExit: {
                    Collision collision;
                    collision.OtherCollider = theirs;
                    collision.OtherRigidbody = theirs->AttachedRigidbody();
                    collision.OtherObject = &theirs->GetGameObject();
                    collision.Point = pair.Point;
                    collision.Normal = normal;
                    collision.ContactCount = pair.Count;
                    if (type == EventType::CollisionEnter)
                        receiver->OnCollisionEnter(collision);
                    else
                        receiver->OnCollisionExit(collision);
                    break;
                }
            }
        } catch (...) {
            // An exception from one handler is logged and the remaining receivers still get the
            // event.
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
    Impl& impl = *_impl;
    if (impl.Events.empty()) return;
    // Delivering is empty at this point, so Events becomes empty and ready for new entries while
    // the handlers run, and both lists keep their storage.
    impl.Delivering.swap(impl.Events);
    for (const ContactEvent& e : impl.Delivering) {
        // The normal leads from B towards A, so side A takes it as it is and side B gets it
        // reversed; each receiver sees a normal that points towards its own collider.
        DeliverSide(e.Type, e.Contact, e.Contact.RefA, e.Contact.RefB, e.Contact.Normal);
        DeliverSide(e.Type, e.Contact, e.Contact.RefB, e.Contact.RefA, e.Contact.Normal * -1.0f);
    }
    impl.Delivering.clear();
}

// ---- The system ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _impl((CountBulletAllocations(), std::make_unique<Impl>())) {
    _impl->Dynamics->setGravity(ToBt(_gravity));
    _stepHook = world.AddFrameHook(FramePhase::Physics, [this] { Step(); });
    _contactsHook = world.AddFrameHook(FramePhase::Contacts, [this] { DeliverContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hooks capture this, so they must be gone before the object is.
    _world.RemoveFrameHook(_stepHook);
    _world.RemoveFrameHook(_contactsHook);
}

PhysicsWorld& PhysicsWorld::Get() {
    return World::Require().GetSystem<PhysicsWorld>();
}

// A value that isn't finite is refused, as it would spread into the velocities and poses. Bodies
// hold their own gravity, set in RebuildBody, so they are marked for rebuilding; setting it on the
// world alone would not reach them.
void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!IsFinite(gravity)) {
        Log::Warning("Physics gravity must be finite; it stays unchanged.");
        return;
    }
    _gravity = gravity;
    _impl->Dynamics->setGravity(ToBt(gravity));
    for (std::uint32_t i = 0; i < _impl->Bodies.SlotCount(); ++i)
        if (BodyEntry* b = _impl->Bodies.AtIndex(i)) b->Dirty = true;
}

// Only registers; the entry starts dirty, so the next Sync makes the Bullet object. Adding a
// collider twice has no effect.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._id.IsSet()) return;
    ColliderEntry e;
    e.Component = &collider;
    e.Ref = Handle<Collider>(collider);
    collider._id = _impl->Colliders.Insert(std::move(e));
}

// Detaches before erasing, as the erase frees a shape that Bullet may still point at. Calling it
// for an unregistered collider only clears the id.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* e = _impl->Colliders.Get(collider._id);
    if (e) {
        _impl->DetachCollider(collider._id, *e);
        _impl->Colliders.Erase(collider._id);
    }
    collider._id = {};
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (ColliderEntry* e = _impl->Colliders.Get(collider._id)) e->Dirty = true;
}

// Makes the Bullet body with a placeholder inertia and an empty compound, outside the world;
// RebuildBody sets the real values at the next Sync. Solid colliders on child objects follow
// without a mark, because Sync sees that their owner has changed.
void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._id.IsSet()) return;
    BodyEntry b;
    b.Component = &body;
    b.Compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, b.Compound.get(), btVector3(1, 1, 1));
    b.Body = std::make_unique<btRigidBody>(info);
    body._id = _impl->Bodies.Insert(std::move(b));
    body._changed = true;
    // The object's solid colliders move into the body.
    for (Collider* c : body.GetComponents<Collider>()) ColliderChanged(*c);
}

// The children's shapes belong to their own entries and outlive the compound. Clearing Body keeps
// them from looking up the erased slot, and the next Sync makes them static or joins them to a
// registered body further up.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyEntry* b = _impl->Bodies.Get(body._id);
    if (b) {
        if (b->InWorld) _impl->Dynamics->removeRigidBody(b->Body.get());
        b->InWorld = false;
        for (SlotId child : b->Children)
            if (ColliderEntry* e = _impl->Colliders.Get(child)) {
                e->Body = {};
                e->Dirty = true;
            }
        _impl->Bodies.Erase(body._id);
    }
    body._id = {};
}

void PhysicsWorld::AddConstantForce(ConstantForce& force) {
    // The plain pointer is followed on each step, so the component must be removed here before it
    // is destroyed.
    _impl->ConstantForces.push_back(&force);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce& force) {
    std::erase(_impl->ConstantForces, &force);
}

std::size_t PhysicsWorld::BodyCount() const {
    return _impl->Bodies.Size();
}
std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->Colliders.Size();
}
std::size_t PhysicsWorld::ContactPairCount() const {
    // Previous, not Pairs, holds the pairs of the last step after the swap in CollectContacts.
    return _impl->Previous.size();
}
// The counter is shared by all worlds of the process and only grows; compare two readings to learn
// what happened between them.
std::size_t PhysicsWorld::BulletAllocationCount() {
    return gBulletAllocations.load(std::memory_order_relaxed);
}

// The entry to Sync for queries. Bullet finds candidates by bounding box, so a moved object could
// be missed if the boxes were not refreshed.
void PhysicsWorld::SyncTransforms() {
    _impl->Sync(_gravity);
    if (_impl->AabbsStale) {
        _impl->Dynamics->updateAabbs();
        _impl->AabbsStale = false;
    }
}

// Advances by one fixed step. The component's velocities are the master copy: they go into Bullet
// before the simulation and are read back after it, so changes made by scripts in between take
// effect.
void PhysicsWorld::Step() {
    const float dt = _world.GetClock().FixedDeltaTime;
    // Written this way so that NaN is turned away along with zero and negative lengths.
    if (!(dt > 0)) return;
    Impl& impl = *_impl;
    impl.Sync(_gravity);

    for (std::uint32_t i = 0; i < impl.Bodies.SlotCount(); ++i) {
        BodyEntry* b = impl.Bodies.AtIndex(i);
        if (!b) continue;
        Rigidbody& rb = *b->Component;
        if (!b->Dynamic) {
            // A force on a kinematic body is dropped, not saved up, so it can't burst out when the
            // body becomes dynamic.
            rb._force = Vector3::Zero();
            continue;
        }
        btRigidBody& body = *b->Body;
        const RigidbodyConstraints k = rb._constraints;
        Vector3 v = rb._velocity, w = rb._angularVelocity;
        if (HasAny(k, RigidbodyConstraints::FreezePositionX)) v.x = 0;
        if (HasAny(k, RigidbodyConstraints::FreezePositionY)) v.y = 0;
        if (HasAny(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
        // BulletDamping calls pow, so it runs only when the step length or a drag has changed.
        if (b->DampingDt != dt || b->LinearDrag != rb._linearDamping ||
            b->AngularDrag != rb._angularDamping) {
            b->DampingDt = dt;
            b->LinearDrag = rb._linearDamping;
            b->AngularDrag = rb._angularDamping;
            body.setDamping(BulletDamping(rb._linearDamping, dt), BulletDamping(rb._angularDamping, dt));
        }
        if (rb._force != Vector3::Zero()) body.applyCentralForce(ToBt(rb._force));
        // A force acts for one step; without this it would be applied again on the next.
        rb._force = Vector3::Zero();
    }
    for (ConstantForce* f : impl.ConstantForces) {
        Rigidbody* rb = f->GetComponent<Rigidbody>();
        // A force on an object without a Rigidbody, or with one that isn't registered, is skipped,
        // as is one on a kinematic body.
        BodyEntry* b = rb ? impl.Bodies.Get(rb->_id) : nullptr;
        if (!b || !b->Dynamic) continue;
        // Force is in world axes; RelativeForce is in the object's axes and is turned into world
        // axes first.
        const Vector3 force = f->Force() + f->GetTransform().Rotation() * f->RelativeForce();
        b->Body->applyCentralForce(ToBt(force));
    }

    // With zero substeps Bullet takes dt as one step of variable length and does no interpolation,
    // so a call here is exactly one step.
    impl.Dynamics->stepSimulation(dt, 0, dt);
    impl.AabbsStale = false;

    for (std::uint32_t i = 0; i < impl.Bodies.SlotCount(); ++i) {
        BodyEntry* b = impl.Bodies.AtIndex(i);
        if (!b || !b->Dynamic) continue;
        const btRigidBody& body = *b->Body;
        const btTransform& pose = body.getWorldTransform();
        const Quaternion q = FromBt(pose.getRotation());
        // Undoes the shift made by Pose: with no rotation, a body origin at y = 1.5 and a centre
        // of mass at y = 0.5 put the object at y = 1.
        const Vector3 p = FromBt(pose.getOrigin()) - q * b->CenterOfMass;
        Transform& t = b->Component->GetTransform();
        t.SetPosition(p);
        t.SetRotation(q);
        // Read back from the transform rather than copied from p and q, since storing the pose may
        // round it; an inexact copy would make the next Sync see a move.
        b->LastPosition = t.Position();
        b->LastRotation = t.Rotation();
        b->Component->_velocity = FromBt(body.getLinearVelocity());
        b->Component->_angularVelocity = FromBt(body.getAngularVelocity());
    }
    impl.CollectContacts();
}

// ---- Queries ---------------------------------------------------------------------------------

namespace {

// Receives Bullet's contact points for an overlap query and gathers the distinct colliders, into
// Grow when that is set and into Buffer otherwise.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* Physics = nullptr;
    const btCollisionObject* Query = nullptr;
    int LayerMask = AllLayers;
    QueryTriggers Triggers = QueryTriggers::Collide;
    std::span<Collider*> Buffer;
    std::size_t Count = 0;
    std::vector<Collider*>* Grow = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override;
};

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const PhysicsWorld::Impl* Physics = nullptr;
    int LayerMask = AllLayers;
    QueryTriggers Triggers = QueryTriggers::Collide;
    // The compound child of the closest accepted hit so far, or -1; the base class keeps the
    // object but not the child.
    int Child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = Physics->ColliderOf(Physics->Resolve(result.m_collisionObject, child));
        // Returning the fraction unchanged ignores this hit without shortening the ray, so a
        // selected collider behind an excluded one is still found.
        if (!c || !PhysicsWorld::Impl::Selected(*c, LayerMask, Triggers)) return m_closestHitFraction;
        Child = child;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

}  // namespace

// Replaces Bullet's own group and mask test, so a query isn't bound by the broad-phase groups and
// sees static, kinematic and dynamic objects alike.
bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return Physics->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), LayerMask,
                            Triggers);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                                           int index0, const btCollisionObjectWrapper* w1, int, int index1) {
    // Bullet also reports points for shapes slightly apart; a distance of 0, a mere touch, still
    // counts.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the query object on either side, so the side must be found before the child
    // index is chosen.
    const bool firstIsQuery = w0->getCollisionObject() == Query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = Physics->ColliderOf(Physics->Resolve(other, firstIsQuery ? index1 : index0));
    if (!c || !PhysicsWorld::Impl::Selected(*c, LayerMask, Triggers)) return 0;
    if (Grow) {
        // A collider can yield several contact points, and is kept once. The search is linear, so
        // its cost grows with the number of colliders found.
        if (std::find(Grow->begin(), Grow->end(), c) == Grow->end()) Grow->push_back(c);
        return 0;
    }
    if (std::find(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(Count), c) !=
        Buffer.begin() + static_cast<std::ptrdiff_t>(Count))
        return 0;
    // When the buffer is full, further colliders are dropped and Count stays at its size.
    if (Count < Buffer.size()) Buffer[Count++] = c;
    return 0;
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return Physics->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), LayerMask,
                            Triggers);
}

namespace {

// Runs an overlap of shape at pose. The colliders found go to grow when it is set, else into buffer
// (up to its size); returns how many the buffer took.
std::size_t Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose, int layerMask,
                    QueryTriggers triggers, std::span<Collider*> buffer, std::vector<Collider*>* grow) {
    // A temporary object that is never added to the world, so it can't appear in steps or in other
    // queries.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCollector collector;
    collector.Physics = &impl;
    collector.Query = &query;
    collector.LayerMask = layerMask;
    collector.Triggers = triggers;
    collector.Buffer = buffer;
    collector.Grow = grow;
    impl.Dynamics->contactTest(&query, collector);
    return collector.Count;
}

// The capsule between two cap centres: its Y axis along p0 -> p1, centred between them.
btTransform CapsulePose(Vector3 p0, Vector3 p1) {
    const Vector3 axis = p1 - p0;
    const Vector3 mid = (p0 + p1) * 0.5f;
    const btVector3 up(0, 1, 0);
    const float length = axis.Magnitude();
    btQuaternion rotation = btQuaternion::getIdentity();
    // For p0 = (0,0,0) and p1 = (2,0,0) the direction is +X, the cross product is (0,0,-1) and the
    // angle a quarter turn, which takes Y to +X; the centre is (1,0,0). Equal points keep the
    // identity, as the capsule is then a sphere.
    if (length > 0) {
        const btVector3 dir = ToBt(axis / length);
        const btVector3 cross = up.cross(dir);
        const float dot = up.dot(dir);
        // When the axis is nearly parallel to Y the cross product is too short to normalise.
        // Pointing up needs no turn, and pointing down takes a half turn about X.
        if (cross.length2() > 1e-12f)
            rotation = btQuaternion(cross.normalized(), std::acos(std::clamp(dot, -1.0f, 1.0f)));
        else if (dot < 0)
            rotation = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    }
    return btTransform(rotation, ToBt(mid));
}
}  // namespace

std::size_t PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggers triggers) {
    // Arguments are checked before SyncTransforms, so a call that can't find anything costs no
    // synchronisation.
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0 || results.empty()) return 0;
    SyncTransforms();
    btSphereShape sphere(radius);
    return Overlap(*_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)), layerMask,
                   triggers, results, nullptr);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0) return out;
    SyncTransforms();
    btSphereShape sphere(radius);
    Overlap(*_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)), layerMask, triggers, {},
            &out);
    return out;
}

std::size_t PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                         std::span<Collider*> results, int layerMask,
                                         QueryTriggers triggers) {
    if (!IsFinite(point0) || !IsFinite(point1) || !std::isfinite(radius) || radius < 0 || results.empty())
        return 0;
    SyncTransforms();
    // Bullet's capsule height is the distance between the cap centres, so the distance between the
    // two points goes in as it is.
    btCapsuleShape capsule(radius, (point1 - point0).Magnitude());
    return Overlap(*_impl, capsule, CapsulePose(point0, point1), layerMask, triggers, results, nullptr);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                    int layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!IsFinite(point0) || !IsFinite(point1) || !std::isfinite(radius) || radius < 0) return out;
    SyncTransforms();
    btCapsuleShape capsule(radius, (point1 - point0).Magnitude());
    Overlap(*_impl, capsule, CapsulePose(point0, point1), layerMask, triggers, {}, &out);
    return out;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    // Cleared first, so a call that returns false leaves a default hit and not one from an earlier
    // call.
    hit = RaycastHit{};
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || !(maxDistance > 0))
        return false;
    const float length = direction.Magnitude();
    if (!(length > 0)) return false;
    const float distance = std::min(maxDistance, MaxRayDistance);
    // The direction may have any length above zero; normalising it makes maxDistance and Distance
    // count in world units.
    const Vector3 dir = direction / length;
    SyncTransforms();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    RayCollector collector(from, to);
    collector.Physics = _impl.get();
    collector.LayerMask = layerMask;
    collector.Triggers = triggers;
    _impl->Dynamics->rayTest(from, to, collector);
    if (!collector.hasHit()) return false;
    // The child index belongs to the same hit as the stored object, and both are needed to tell
    // which collider of a body was struck.
    Collider* c = _impl->ColliderOf(_impl->Resolve(collector.m_collisionObject, collector.Child));
    if (!c) return false;
    hit.HitCollider = c;
    hit.Point = FromBt(collector.m_hitPointWorld);
    hit.Normal = FromBt(collector.m_hitNormalWorld).Normalized();
    // The fraction refers to the ray after it was cut to MaxRayDistance: fraction 0.25 of a ray of
    // 100 gives 25.
    hit.Distance = collector.m_closestHitFraction * distance;
    return true;
}

}  // namespace engine
