#pragma once
// A spline placed in the scene: its knots are in the container object's local space.
//
// Contract:
// - EvaluatePosition(t) and EvaluateTangent(t) answer in world space, through the object's transform
//   as it is at the call; CalculateLength() is the world-space length. The world-space curve is
//   rebuilt only when the knots or the transform's world pose have changed since it was last built.
// - t follows the Spline's contract (normalised arc length, clamped to [0, 1]); a zero-length spline
//   gives its first knot's place, a zero tangent and length 0.
// - Authored fields (template files, see Authoring.h): "knots" (an array of [x, y, z], local) and
//   "closed" (bool); each keeps the other part of the spline as it is.
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/Spline.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;

class SplineContainer final : public Component {
public:
    const Spline& LocalSpline() const { return _local; }
    void SetSpline(Spline spline);
    void SetKnots(std::vector<Vector3> knots);
    void SetClosed(bool closed);
    static void AuthoredFields(FieldList<SplineContainer>& fields);
    bool Closed() const { return _local.Closed(); }

    float CalculateLength() const { return World().Length(); }
    Vector3 EvaluatePosition(float t) const { return World().Position(t); }
    Vector3 EvaluateTangent(float t) const { return World().Tangent(t); }

private:
    const Spline& World() const;

    Spline _local;
    mutable Spline _world;
    mutable bool _built = false;
    mutable Vector3 _builtPosition;
    mutable Quaternion _builtRotation;
    mutable Vector3 _builtScale;
};

}  // namespace engine
