#pragma once
// Particle min-max values: a constant, a curve, or a pick between two constants or two curves.
//
// Contract:
// - Mode Constant: Evaluate(time, blend) is Constant. Curve: CurveMax(time) x CurveMultiplier.
//   TwoCurves: lerp(CurveMin(time), CurveMax(time), blend) x CurveMultiplier. TwoConstants:
//   lerp(ConstantMin, ConstantMax, blend). The blend is clamped to [0, 1]; time is passed to the
//   curves as given (a curve holds its end values outside its keys).
// - Evaluate(time) is Evaluate(time, 1): the upper value.
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {

enum class MinMaxCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    MinMaxCurveMode Mode = MinMaxCurveMode::Constant;
    float Constant = 0;
    float ConstantMin = 0;
    float ConstantMax = 0;
    float CurveMultiplier = 1;
    AnimationCurve CurveMin;
    AnimationCurve CurveMax;

    static MinMaxCurve FromConstant(float value) {
        MinMaxCurve c;
        c.Constant = value;
        return c;
    }
    static MinMaxCurve FromConstants(float min, float max) {
        MinMaxCurve c;
        c.Mode = MinMaxCurveMode::TwoConstants;
        c.ConstantMin = min;
        c.ConstantMax = max;
        return c;
    }
    static MinMaxCurve FromCurve(float multiplier, AnimationCurve curve) {
        MinMaxCurve c;
        c.Mode = MinMaxCurveMode::Curve;
        c.CurveMultiplier = multiplier;
        c.CurveMax = std::move(curve);
        return c;
    }
    static MinMaxCurve FromCurves(float multiplier, AnimationCurve min, AnimationCurve max) {
        MinMaxCurve c;
        c.Mode = MinMaxCurveMode::TwoCurves;
        c.CurveMultiplier = multiplier;
        c.CurveMin = std::move(min);
        c.CurveMax = std::move(max);
        return c;
    }

    float Evaluate(float time, float blend) const {
        switch (Mode) {
            case MinMaxCurveMode::Constant:
                return Constant;
            case MinMaxCurveMode::Curve:
                return CurveMax.Evaluate(time) * CurveMultiplier;
            case MinMaxCurveMode::TwoCurves:
                return Mathf::Lerp(CurveMin.Evaluate(time), CurveMax.Evaluate(time), blend) * CurveMultiplier;
            case MinMaxCurveMode::TwoConstants:
                return Mathf::Lerp(ConstantMin, ConstantMax, blend);
        }
        return Constant;
    }
    float Evaluate(float time) const { return Evaluate(time, 1); }
};

}  // namespace engine
