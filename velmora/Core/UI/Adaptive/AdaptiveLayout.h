#pragma once
// What the adaptive-layout components share: the aspect-ratio table and the guard on the ratio.
//
// Rules:
// - A table entry maps an aspect ratio (ScreenSize, width / height in pixels) to a 3D value. Tables
//   are sorted by ScreenSize ascending at the component's creation, equal sizes keeping their
//   authored order (SortTable).
// - Lookup(table, r): nothing for an empty table; the first entry's value at or below its size, the
//   last entry's at or above its size; otherwise the straight blend between the entry before the
//   first entry whose size is >= r and that entry, the blend factor clamped to [0, 1].
// - AspectRatio(width, height): width / height, or nothing when the height is not above zero or the
//   ratio is not finite. A component with no ratio changes nothing: a banner as tall as the screen
//   (or taller), or a zero-sized screen, must never give a zero, negative or infinite layout.
// - Authoring: curves are authored as arrays of CurveKey {"time", "value", "inTangent",
//   "outTangent"}; RegisterAdaptiveTypes makes the four components known to templates under their
//   own names (and the canvas scaler as "CanvasScaler", so that a template can name one).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {
template <typename T>
class FieldList;
}  // namespace engine

namespace velmora {

void RegisterAdaptiveTypes();

}  // namespace velmora

namespace velmora::adaptive {

// One authored key of a curve.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static void AuthoredFields(engine::FieldList<CurveKey>& fields);
};
engine::AnimationCurve ToCurve(const std::vector<CurveKey>& keys);

inline std::optional<float> AspectRatio(float width, float height) {
    if (!(height > 0) || !(width > 0)) return std::nullopt;
    const float ratio = width / height;
    if (!std::isfinite(ratio)) return std::nullopt;
    return ratio;
}

template <typename Info>
void SortTable(std::vector<Info>& infos) {
    std::stable_sort(infos.begin(), infos.end(),
                     [](const Info& a, const Info& b) { return a.ScreenSize < b.ScreenSize; });
}

// `value` reads an entry's 3D value.
template <typename Info, typename Value>
std::optional<engine::Vector3> Lookup(const std::vector<Info>& infos, float r, Value value) {
    if (infos.empty()) return std::nullopt;
    if (r <= infos.front().ScreenSize) return value(infos.front());
    if (r >= infos.back().ScreenSize) return value(infos.back());
    std::size_t upper = 0;
    while (upper < infos.size() && infos[upper].ScreenSize < r) ++upper;
    const Info& hi = infos[upper];
    const Info& lo = infos[upper - 1];
    const float span = hi.ScreenSize - lo.ScreenSize;
    const float t = span > 0 ? std::clamp((r - lo.ScreenSize) / span, 0.0f, 1.0f) : 1.0f;
    const engine::Vector3 a = value(lo);
    const engine::Vector3 b = value(hi);
    return engine::Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace velmora::adaptive
