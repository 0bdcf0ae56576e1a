#pragma once
// Float curves over time, as authored for tweens, spins and aim response.
//
// Contract:
// - A curve is a list of keyframes {Time, Value, InTangent, OutTangent}, always sorted by time, with
//   no two keys at the same time. Key times are finite.
// - Evaluate(t) between two neighbouring keys k0 and k1 is the cubic Hermite spline through
//   (k0.Time, k0.Value) and (k1.Time, k1.Value) with slopes k0.OutTangent and k1.InTangent (per
//   second). A segment whose k0.OutTangent or k1.InTangent is infinite or NaN is stepped: it holds
//   k0.Value up to k1.Time. Before the first key the curve holds the first key's value, from the
//   last key on the last key's value (clamped ends). One key: its value everywhere. No keys: 0.
//   A NaN time gives NaN.
// - AddKey inserts in time order and returns the new key's index; a key at a time that is already
//   present, or at a time that is not finite, is not added and AddKey returns -1.
//   AddKey(time, value) gives the key zero tangents.
// - The constructor from a list sorts it by time; a repeated time or one that is not finite throws
//   ArgumentError.
// - Length() is the number of keys (not a duration).
// - Linear(t0, v0, t1, v1): a straight line between the two points (both tangents are the slope);
//   Constant(t0, t1, v): the value v between t0 and t1; EaseInOut(t0, v0, t1, v1): an S-curve
//   with zero tangents at both ends. When t0 == t1 each gives the single key (t0, v0) (for Constant:
//   (t0, v)).
// - Curves are plain values: copy them freely.
#include <vector>

namespace engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : Time(time), Value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
