#pragma once
// A character's looping spline path and its stop points.
//
// Rules:
// - Stop points (at Awake): every node active in hierarchy under the container, at any depth, in
//   hierarchy order (parent before children, siblings in order), the container itself left out. The
//   order breaks ties in the nearest-stop-point choice.
// - Parameters are normalised arc length: a point d metres along a path of length L has d / L.
// - IsOnPath(position, nearest, t): samples the spline every 0.2 m from 0 while d < L and keeps the
//   first nearest sample (3D distance; a later sample must be strictly nearer); true when it lies less
//   than 0.3 m from position. A path of length 0 has no samples: nearest is the zero vector, t 0,
//   and the answer false unless position is within 0.3 m of the origin.
// - GetNextPointPnPathByT(t, resultT): the point 2.2 m further along, resultT wrapped into [0, 1).
//   A path of length 0 gives resultT 0 and the spline's point at 0 (never a division by 0).
// - GenerateLoopPathByT(t): one lap of points 0.35 m apart, from 0.35 m after t's point as far as that
//   point (included when the lap's length is a whole number of steps), wrapping past the seam. A path
//   shorter than one step gives no points; one with more steps than a lap can hold (an infinite
//   length, say) throws engine::InvalidOperationError naming the path's object.
// - Without a spline every query answers as for a path of length 0.
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/SplineContainer.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class NpcPathController : public engine::Behaviour {
public:
    static constexpr float SampleStep = 0.2f;
    static constexpr float OnPathDistance = 0.3f;
    static constexpr float NextPointDistance = 2.2f;
    static constexpr float LapStep = 0.35f;

    engine::SplineContainer* Spline() const { return _spline.Get(); }
    const std::vector<engine::Handle<engine::Transform>>& StopPoints() const { return _stopPoints; }
    bool IsClosePath() const;
    // The spline's length; 0 without a spline.
    float Length() const;

    bool IsOnPath(engine::Vector3 position, engine::Vector3& neastPoint, float& timeOnSpline) const;
    engine::Vector3 GetNextPointPnPathByT(float t, float& resultT) const;
    std::vector<engine::Vector3> GenerateLoopPathByT(float t) const;
    // The same lap into `lap`, whose room is reused (a walking character's laps allocate nothing).
    void GenerateLoopPathByT(float t, std::vector<engine::Vector3>& lap) const;

    static void AuthoredFields(engine::FieldList<NpcPathController>& fields);

protected:
    void Awake() override;

private:
    engine::Vector3 At(float t) const;

    engine::Handle<engine::Transform> _pointContainerTf;
    engine::Handle<engine::SplineContainer> _spline;
    std::vector<engine::Handle<engine::Transform>> _stopPoints;
};

}  // namespace game
