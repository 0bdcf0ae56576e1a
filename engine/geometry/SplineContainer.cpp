/*
 * Keeps a spline in local space plus a world-space copy built on demand. Setters replace the local
 * spline and clear the built flag; evaluation goes through World(), which rebuilds the copy when
 * the flag is clear or the pose differs from the recorded one.
 */
#include "engine/geometry/SplineContainer.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/Transform.h"

namespace engine {

void SplineContainer::AuthoredFields(FieldList<SplineContainer>& fields) {
    fields.Add("knots", &SplineContainer::SetKnots).Add("closed", &SplineContainer::SetClosed);
}

void SplineContainer::SetKnots(std::vector<Vector3> knots) {
    SetSpline(Spline(std::move(knots), _local.Closed()));
}

void SplineContainer::SetClosed(bool closed) {
    SetSpline(Spline(_local.Knots(), closed));
}

void SplineContainer::SetSpline(Spline spline) {
    _local = std::move(spline);
    _built = false;
}

const Spline& SplineContainer::World() const {
    const Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();
    if (_built && position == _builtPosition && rotation == _builtRotation && scale == _builtScale)
        return _world;
    std::vector<Vector3> knots;
    knots.reserve(_local.Knots().size());
    // Knots are transformed before the table is built, because non-uniform scale changes lengths
    // unevenly along the curve.
    for (const Vector3& k : _local.Knots()) knots.push_back(t.TransformPoint(k));
    _world.SetKnots(std::move(knots), _local.Closed());
    // Recorded last: if SetKnots throws on a non-finite world knot, the next call tries again.
    _built = true;
    _builtPosition = position;
    _builtRotation = rotation;
    _builtScale = scale;
    return _world;
}

}  // namespace engine
