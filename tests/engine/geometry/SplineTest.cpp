/*
 * Checks the spline as a curve measured by distance: the parameter runs from 0 to 1 over the whole
 * length, whatever the knot spacing. The tests build small splines with known shapes and compare
 * Length, Position and Tangent with values worked out by hand or sampled from the curve. The last
 * two cover degenerate knots, parameters outside the range and input that must be refused.
 */
#include "engine/geometry/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {
using engine::Spline;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(SplineTest, AStraightPathIsMeasuredAndWalkedByDistance) {
    Spline s({{0, 0, 0}, {10, 0, 0}}, false);
    EXPECT_NEAR(s.Length(), 10.0f, 1e-4f);
    // The Catmull-Rom segment runs at uneven speed; the parameter is distance all the same.
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) ExpectNear(s.Position(t), {10 * t, 0, 0}, 0.01f);
    ExpectNear(s.Tangent(0.3f), {1, 0, 0}, 1e-5f);
}

TEST(SplineTest, TheCurvePassesThroughEveryKnot) {
    std::vector<Vector3> knots{{0, 0, 0}, {4, 0, 3}, {8, 1, 0}, {12, 0, 5}};
    Spline s(knots, false);
    // Each knot lies at the distance the table gives it; walk the curve and find it.
    for (const Vector3& k : knots) {
        float best = std::numeric_limits<float>::max();
        // The straight lines between these knots add up to about 16.6, so 10001 samples lie
        // roughly 0.002 apart and the nearest one falls well inside the 0.01 limit.
        for (int i = 0; i <= 10000; ++i)
            best = std::min(best, Vector3::Distance(s.Position(i / 10000.0f), k));
        EXPECT_LT(best, 0.01f);
    }
    ExpectNear(s.Position(0), knots.front(), 1e-6f);
    ExpectNear(s.Position(1), knots.back(), 1e-5f);
}

TEST(SplineTest, AClosedSplineEndsWhereItStartsAndIsLongerThanTheOpenOne) {
    std::vector<Vector3> square{{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
    Spline closed(square, true), open(square, false);
    ExpectNear(closed.Position(0), square[0], 1e-6f);
    ExpectNear(closed.Position(1), square[0], 1e-4f);
    // Closing adds a segment from (0, 0, 5) back to (0, 0, 0), at least 5 long. The margin is only
    // 4 because the neighbouring segments may change shape too when the ends gain new neighbours.
    EXPECT_GT(closed.Length(), open.Length() + 4.0f);
    // Smooth at the seam: the tangent just before the end matches the one at the start.
    ExpectNear(closed.Tangent(0.9999f), closed.Tangent(0.0f), 0.01f);
}

TEST(SplineTest, EqualDistancesAlongTheCurveAreEqualSteps) {
    Spline s({{0, 0, 0}, {3, 0, 4}, {6, 0, 0}, {9, 0, 4}}, false);
    const float l = s.Length();
    // A thousand equal parameter steps are a thousand equal lengths of curve.
    float sum = 0;
    for (int i = 0; i < 1000; ++i)
        sum += Vector3::Distance(s.Position(i / 1000.0f), s.Position((i + 1) / 1000.0f));
    // Straight chords cut the bends, so their sum falls slightly short of the curve; the tolerance
    // is a thousandth of the length.
    EXPECT_NEAR(sum, l, l * 1e-3f);
    const float a = Vector3::Distance(s.Position(0.10f), s.Position(0.11f));
    const float b = Vector3::Distance(s.Position(0.50f), s.Position(0.51f));
    // A step of 0.01 should cover a hundredth of the length wherever it is taken. Checking two
    // separate places catches a parameter that runs faster in one segment than in another.
    EXPECT_NEAR(a, 0.01f * l, 0.02f * a);
    EXPECT_NEAR(b, 0.01f * l, 0.02f * b);
}

TEST(SplineTest, AZeroLengthSplineIsAValueWithoutNaNs) {
    struct Case {
        const char* name;
        std::vector<Vector3> knots;
        bool closed;
        Vector3 place;
    };
    const Case cases[] = {
        {"no knots", {}, false, {0, 0, 0}},
        {"no knots, closed", {}, true, {0, 0, 0}},
        {"one knot", {{1, 2, 3}}, false, {1, 2, 3}},
        {"one knot, closed", {{1, 2, 3}}, true, {1, 2, 3}},
        {"knots at one place", {{4, 0, 4}, {4, 0, 4}, {4, 0, 4}}, true, {4, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s(c.knots, c.closed);
        EXPECT_EQ(s.Length(), 0.0f);
        // With no length there is no direction either, so the tangent must be the zero vector for
        // every parameter, including those out of range and NaN.
        for (float t : {0.0f, 0.5f, 1.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
            EXPECT_EQ(s.Position(t), c.place);
            EXPECT_EQ(s.Tangent(t), Vector3::Zero());
        }
    }
}

TEST(SplineTest, ParametersOutsideTheRangeAreClampedAndANonFiniteKnotIsRefused) {
    Spline s({{0, 0, 0}, {10, 0, 0}}, false);
    EXPECT_EQ(s.Position(-3), s.Position(0));
    EXPECT_EQ(s.Position(7), s.Position(1));
    EXPECT_EQ(s.Position(std::numeric_limits<float>::quiet_NaN()), s.Position(0));
    // Infinity goes through the constructor and NaN through SetKnots, so both ways of giving knots
    // have to check them.
    EXPECT_THROW(Spline({{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}}, false),
                 std::invalid_argument);
    EXPECT_THROW(s.SetKnots({{std::nanf(""), 0, 0}}, false), std::invalid_argument);
    EXPECT_NEAR(s.Length(), 10.0f, 1e-4f);  // a refused set leaves the spline as it was
}

}  // namespace
