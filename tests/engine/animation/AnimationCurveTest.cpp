/*
 * Checks curve evaluation and the rules for a curve's keys. Keys are kept sorted by time with no
 * two at the same time. Between two keys the value is a cubic shaped by their tangents, and
 * outside the keys it stays at the nearest key's value.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(AnimationCurveTest, KnownValues) {
    struct Case {
        const char* Name;
        AnimationCurve Curve;
        float Time;
        float Expected;
    };
    // The arguments are time, value, in tangent and out tangent. Halfway, the cubic weights the
    // tangents by 0.125 and -0.125, each times the length 2: 0.25 * 1 + -0.25 * -1 = 0.5.
    const AnimationCurve hump({Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)});
    // The ease at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. A non-finite tangent on either side
    // of a segment makes it a step that holds the earlier key's value. A curve without keys gives
    // 0.
    const std::vector<Case> cases = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"linear before first key", AnimationCurve::Linear(0, 0, 2, 4), -1.0f, 0.0f},
        {"linear after last key", AnimationCurve::Linear(0, 0, 2, 4), 3.0f, 4.0f},
        {"linear at last key", AnimationCurve::Linear(0, 0, 2, 4), 2.0f, 4.0f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease shifted", AnimationCurve::EaseInOut(10, 2, 12, 4), 11.0f, 3.0f},
        {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
        // Tangents are slopes per second: a 2 s segment with slopes +1 and -1 rises to 0.5.
        {"tangents scale with segment length", hump, 1.0f, 0.5f},
        {"stepped out tangent", AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5)}), 0.9f, 1.0f},
        {"stepped in tangent", AnimationCurve({Keyframe(0, 1), Keyframe(1, 5, kNaN, 0)}), 0.5f, 1.0f},
        {"one key", AnimationCurve({Keyframe(3, 9)}), -100.0f, 9.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.Expected, c.Curve.Evaluate(c.Time)) << c.Name;
}

TEST(AnimationCurveTest, NaNTimeGivesNaN) {
    EXPECT_TRUE(std::isnan(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(kNaN)));
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesTakenOrNonFiniteTimes) {
    AnimationCurve curve;
    // The result is the index the key landed on: time 0 goes in front of time 1 and gets 0, and
    // time 2 goes between 1 and 3 and gets 2. A refused key gives -1 and leaves the curve
    // unchanged.
    EXPECT_EQ(0, curve.AddKey(1, 10));
    EXPECT_EQ(0, curve.AddKey(0, 0));
    EXPECT_EQ(2, curve.AddKey(3, 30));
    EXPECT_EQ(2, curve.AddKey(Keyframe(2, 20, 1, 1)));
    EXPECT_EQ(-1, curve.AddKey(2, 99));
    EXPECT_EQ(-1, curve.AddKey(kNaN, 1));
    EXPECT_EQ(-1, curve.AddKey(-kInf, 1));
    ASSERT_EQ(4, curve.Length());
    std::vector<float> times;
    for (const Keyframe& k : curve.Keys()) times.push_back(k.Time);
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3}), times);
    EXPECT_EQ(20.0f, curve.Keys()[2].Value);
    EXPECT_EQ(0.0f, curve.Keys()[1].InTangent);
}

TEST(AnimationCurveTest, ConstructorSortsAndRefusesRepeatedOrNonFiniteTimes) {
    const AnimationCurve curve({Keyframe(2, 4), Keyframe(0, 0)});
    EXPECT_EQ(0.0f, curve.Keys()[0].Time);
    EXPECT_EQ(4.0f, curve.Evaluate(5));
    // The constructor has no index to return, so what AddKey answers with -1 throws here.
    EXPECT_THROW(AnimationCurve({Keyframe(1, 0), Keyframe(1, 2)}), ArgumentError);
    EXPECT_THROW(AnimationCurve({Keyframe(kInf, 0)}), ArgumentError);
}

TEST(AnimationCurveTest, FactoriesWithEqualTimesGiveOneKey) {
    for (const AnimationCurve& c : {AnimationCurve::Linear(1, 5, 1, 8), AnimationCurve::EaseInOut(1, 5, 1, 8),
                                    AnimationCurve::Constant(1, 1, 5)}) {
        ASSERT_EQ(1, c.Length());
        EXPECT_EQ(1.0f, c.Keys()[0].Time);
        // The first value wins: 5 is kept and the end value 8 is dropped.
        EXPECT_EQ(5.0f, c.Keys()[0].Value);
    }
}

}  // namespace
}  // namespace engine
