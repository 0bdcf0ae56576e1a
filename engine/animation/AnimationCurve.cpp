/*
 * Finds a curve's value by binary search over a key list held in strictly increasing time, then
 * blends the two neighbouring keys with a cubic Hermite. The list constructor and AddKey both
 * refuse non-finite and repeated times, and Evaluate relies on that when it divides by the gap
 * between neighbours. The static factories build their curves through the same constructor.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.Time < b.Time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Must run before the sort: a NaN time would break the ordering std::sort requires.
    for (const Keyframe& k : _keys)
        if (!std::isfinite(k.Time)) throw ArgumentError("Keyframe times must be finite.");
    // Equal times are refused below, so an unstable sort is enough.
    std::sort(_keys.begin(), _keys.end(), EarlierThan);
    // After sorting, equal times sit side by side, so comparing neighbours finds every repeat.
    for (std::size_t i = 1; i < _keys.size(); ++i)
        if (_keys[i].Time == _keys[i - 1].Time) throw ArgumentError("Two keyframes share one time.");
}

float AnimationCurve::Evaluate(float time) const {
    // A NaN fails both clamp tests below, and the search would then return end(), which must not
    // be dereferenced.
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    if (_keys.empty()) return 0.0f;
    // Besides clamping, these two returns guarantee that the search lands strictly inside the
    // list, so both next and next - 1 exist.
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;

    // The first key later than time; the one before it is at or before time, so the segment has a
    // positive length.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) return k0.Value;

    const float dt = k1.Time - k0.Time;
    const float s = (time - k0.Time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt. Keys (0, 0)
    // and (2, 10) with zero tangents at time 0.5: s = 0.25, h01 = 0.15625, result 1.5625.
    return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.Time)) return -1;
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->Time == key.Time) return -1;
    // Taken before the insert, which invalidates the iterator.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Swapped end points give the same slope, since both differences change sign; the constructor
    // then puts the keys in order.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

}  // namespace engine
