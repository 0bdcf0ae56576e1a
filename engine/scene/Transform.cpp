/*
 * Composes world position, rotation and scale from local values, and turns world values back into
 * local ones. The hierarchy lives in GameObject, so parent and child calls forward there. World
 * setters convert through the parent and end in a local setter, which marks the cached values
 * stale for the next read.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}
Transform& Transform::GetChild(std::size_t index) const {
    return GetGameObject().Child(index).GetTransform();
}

void Transform::Invalidate() {
    if (_stale) return;
    _stale = true;
    GetGameObject()._children.ForEach([](GameObject& child) { child.GetTransform().Invalidate(); });
}

void Transform::Refresh() const {
    const Transform* p = Parent();
    if (p) {
        // The parent's cached fields are read directly below, so they must be current first.
        if (p->_stale) p->Refresh();
        // With an unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
        _position = p->_position + p->_rotation * Vector3::Scale(p->_scale, _localPosition);
        _rotation = p->_rotation * _localRotation;
        _scale = Vector3::Scale(p->_scale, _localScale);
    } else {
        _position = _localPosition;
        _rotation = _localRotation;
        _scale = _localScale;
    }
    _stale = false;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = LossyScale();
    Vector3 v = Quaternion::Inverse(Rotation()) * (world - Position());
    // An axis scaled to 0 has no inverse; it yields 0 rather than infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // A target at this position gives no direction, so the rotation stays.
    if (dir.SqrMagnitude() == 0) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
