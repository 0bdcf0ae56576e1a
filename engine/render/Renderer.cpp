/*
 * Works out visibility and world bounds on demand from the object's state and transform, and
 * records when a trail was cleared.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

bool Renderer::IsVisible() const {
    return _enabled && IsAlive() && GetGameObject().ActiveInHierarchy();
}

Bounds Renderer::GetBounds() const {
    const Transform& tf = GetTransform();
    const Vector3 lo = _localBounds.Min(), hi = _localBounds.Max();
    // Starts from a real corner, since an empty box at the origin would wrongly stretch the result
    // to include the origin.
    Bounds world(tf.TransformPoint(lo), Vector3::Zero());
    for (int i = 1; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 gives hi.x, lo.y, hi.z.
        const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        world.Encapsulate(Bounds(tf.TransformPoint(corner), Vector3::Zero()));
    }
    return world;
}

void TrailRenderer::Clear() {
    _lastClearFrame = Time::FrameCount();
}

void TrailRenderer::AuthoredFields(FieldList<TrailRenderer>& fields) {
    fields.Add<bool>("emitting", &TrailRenderer::SetEmitting).Add<bool>("enabled", &Renderer::SetEnabled);
}

}  // namespace engine
