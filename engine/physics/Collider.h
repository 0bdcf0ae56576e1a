#pragma once
// Colliders: the shapes the physics world simulates and queries (see PhysicsWorld.h).
//
// Contract:
// - A collider takes part while it is enabled on an object active in hierarchy. It belongs to the
//   nearest enabled Rigidbody on its object or an ancestor (AttachedRigidbody). A solid collider
//   that belongs to a body is part of that body's shape, held at its pose relative to the body
//   object (a change of a child object's local pose is taken in at the next step); one that belongs
//   to none is static: it stays where its transform puts it and nothing pushes it.
// - A trigger collider (IsTrigger) never pushes nor is pushed; it only reports contacts (see
//   ContactReceiver.h), with static colliders too, never with the body it belongs to. It follows its
//   object's transform (on a body: the body's pose, as the last step wrote it).
// - Shapes sit at Center in the object's local space, with the object's world position and rotation.
//   The object's lossy scale scales them: a sphere's radius by the largest absolute component, a
//   capsule's radius by the larger of its two cross axes and its height along its axis, a box per
//   axis. A change of scale is taken in at the next physics step or query.
// - Sizes (radius, height, box size) refuse values that are not finite or are negative, a centre
//   that is not finite (logged, unchanged). A capsule's Height is its whole length, caps included;
//   below 2 * Radius it is a sphere. Direction is its axis: 0 = x, 1 = y (default), 2 = z; others
//   are refused.
// - The collider's layer is its object's layer, read when a query runs.
// - Every change is taken in by the next physics step or query; a collider keeps its physics id
//   (and so its contacts) across changes to its settings.
// - Authored fields (template files, see engine/scene/Authoring.h): every collider "center" and
//   "isTrigger"; a sphere "radius"; a capsule "radius", "height" and "direction"; a box "size".
#include "engine/core/Math.h"
#include "engine/core/SlotMap.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;
class Rigidbody;

class Collider : public Behaviour {
public:
    enum class Kind { Sphere, Capsule, Box };

    Kind ShapeKind() const { return _kind; }
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    // The nearest enabled Rigidbody on this collider's object or an ancestor (nullptr: static).
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider(Kind kind) : _kind(kind) {}
    void Changed();
    static bool ValidSize(float value, const char* what);

private:
    friend class PhysicsWorld;
    Kind _kind;
    Vector3 _center = Vector3::Zero();
    bool _isTrigger = false;
    SlotId _id;  // the collider's entry in its physics world while it takes part
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    static void AuthoredFields(FieldList<SphereCollider>& fields);

private:
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    static void AuthoredFields(FieldList<CapsuleCollider>& fields);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);
    static void AuthoredFields(FieldList<BoxCollider>& fields);

private:
    Vector3 _size = Vector3::One();
};

}  // namespace engine
