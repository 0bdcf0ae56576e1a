/*
 * Answers where a character is on its spline, what lies ahead and which points make up a lap. The
 * queries go through Length and At, which supply 0 and the zero vector when there is no spline, so
 * the callers need no check of their own. Distances in metres are turned into fractions of the
 * length before the spline is sampled. The stop points are separate: Awake gathers them once, and
 * later changes of activity do not alter the list.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

// Subtracting the floor wraps in both directions: 1.25 gives 0.25 and -0.25 gives 0.75.
float Fraction(double x) {
    const double f = x - std::floor(x);
    return f < 1.0 ? static_cast<float>(f) : 0.0f;  // a value a hair below 1 rounds into [0, 1)
}

void CollectActive(engine::Transform& node, std::vector<engine::Handle<engine::Transform>>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Transform& child = node.GetChild(i);
        // Skipping an inactive child also skips everything below it. Adding a child before
        // descending puts parents ahead of their children.
        if (!child.GetGameObject().ActiveInHierarchy()) continue;
        out.emplace_back(child);
        CollectActive(child, out);
    }
}

}  // namespace

void NpcPathController::AuthoredFields(engine::FieldList<NpcPathController>& fields) {
    fields.Add("_pointContainerTf", &NpcPathController::_pointContainerTf)
        .Add("_spline", &NpcPathController::_spline);
}

void NpcPathController::Awake() {
    _stopPoints.clear();
    engine::Transform* container = _pointContainerTf.Get();
    if (container && container->GetGameObject().ActiveInHierarchy()) CollectActive(*container, _stopPoints);
}

bool NpcPathController::IsClosePath() const {
    const engine::SplineContainer* spline = _spline.Get();
    return spline && spline->Closed();
}

float NpcPathController::Length() const {
    const engine::SplineContainer* spline = _spline.Get();
    return spline ? spline->CalculateLength() : 0.0f;
}

engine::Vector3 NpcPathController::At(float t) const {
    const engine::SplineContainer* spline = _spline.Get();
    return spline ? spline->EvaluatePosition(t) : engine::Vector3::Zero();
}

bool NpcPathController::IsOnPath(engine::Vector3 position, engine::Vector3& neastPoint,
                                 float& timeOnSpline) const {
    const float length = Length();
    neastPoint = engine::Vector3::Zero();
    timeOnSpline = 0;
    float best = std::numeric_limits<float>::max();
    // Multiplying the index avoids the drift of a running sum. A length of 1 gives five samples,
    // at 0, 0.2, 0.4, 0.6 and 0.8.
    for (int i = 0;; ++i) {
        const float d = static_cast<float>(i) * SampleStep;
        if (!(d < length)) break;
        const engine::Vector3 p = At(d / length);
        const float e = engine::Vector3::Distance(position, p);
        if (best > e) {
            timeOnSpline = d / length;
            neastPoint = p;
            best = e;
        }
    }
    return engine::Vector3::Distance(neastPoint, position) < OnPathDistance;
}

engine::Vector3 NpcPathController::GetNextPointPnPathByT(float t, float& resultT) const {
    const float length = Length();
    // Written as a negation so that a NaN length takes this branch too.
    if (!(length > 0)) {
        resultT = 0;
        return At(0);
    }
    // On a 10 m path, t = 0.9 gives (9 + 2.2) / 10 = 1.12, which wraps to 0.12.
    resultT = Fraction((static_cast<double>(length) * t + NextPointDistance) / length);
    return At(resultT);
}

std::vector<engine::Vector3> NpcPathController::GenerateLoopPathByT(float t) const {
    std::vector<engine::Vector3> lap;
    GenerateLoopPathByT(t, lap);
    return lap;
}

void NpcPathController::GenerateLoopPathByT(float t, std::vector<engine::Vector3>& lap) const {
    // Cleared before the early return, so a path that is too short yields an empty lap and not the
    // previous one.
    lap.clear();
    const double length = Length();
    if (!(length >= LapStep)) return;
    // Steps are counted, not summed, so a lap whose length is a whole number of steps ends exactly
    // on its starting point; the tolerance absorbs the decimal step's binary rounding.
    constexpr double step = 0.35;  // LapStep, without the float's rounding
    // A quotient such as 9.9999999 counts as 10 steps; a bare floor would drop the lap's last
    // point.
    const double count = std::floor(length / step + 1e-6);
    // Authored knots far apart (or an infinite length) make a count that no lap can hold; converting it
    // unchecked would be undefined.
    if (!(count < static_cast<double>(lap.max_size())))
        throw engine::InvalidOperationError("The path of '" + GetGameObject().Name() +
                                            "' is too long to walk (" + std::to_string(length) + " m).");
    const auto steps = static_cast<std::size_t>(count);
    lap.reserve(steps);
    const double start = length * t;
    // Starts at 1 because the starting point itself is not part of the lap. With length 1 and t =
    // 0 there are two steps, at 0.35 and 0.7.
    for (std::size_t k = 1; k <= steps; ++k)
        lap.push_back(At(Fraction((start + step * static_cast<double>(k)) / length)));
}

}  // namespace game
