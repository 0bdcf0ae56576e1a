#pragma once
// The transform of a scene object: its place in the world.
//
// Contract:
// - Y is up, Z forward, X right, left-handed; rotations are quaternions, Euler angles in degrees
//   (a positive x rotation tilts the forward axis down).
// - Local values are relative to the parent object's transform; world values are composed through
//   the parents (position = parent.TransformPoint(local), rotation = parent.rotation * local, lossy
//   scale = component-wise product). Setting a world value sets the matching local one.
// - World values are cached per transform: a read of a clean transform costs a member read. Changing
//   a local value or the parent marks the transform and its subtree stale, stopping at a transform
//   already stale (a stale transform's descendants are all stale, since reading one refreshes its
//   parents first); the next read recomposes from the nearest clean ancestor, with the same
//   arithmetic as composing through every parent, so results are identical.
// - Every object has exactly one Transform, its first component, which cannot be removed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Invalidate();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        Invalidate();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Invalidate();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const {
        if (_stale) Refresh();
        return _position;
    }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const {
        if (_stale) Refresh();
        return _rotation;
    }
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const {
        if (_stale) Refresh();
        return _scale;
    }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation) {
        SetPosition(position);
        SetRotation(rotation);
    }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;

private:
    friend class World;
    // Marks this transform and its subtree stale (see the contract).
    void Invalidate();
    void Refresh() const;

    // The stale flag sits right before the local position, in the component's tail padding, so
    // setting a local position (what moves do every frame) writes one cache line.
    mutable bool _stale = true;
    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    mutable Vector3 _position = Vector3::Zero();
    mutable Quaternion _rotation = Quaternion::Identity();
    mutable Vector3 _scale = Vector3::One();
};

}  // namespace engine
