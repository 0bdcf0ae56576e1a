/*
 * Fixes the conventions of the vector, quaternion, colour, rectangle and scalar helpers:
 * left-handed axes, angles in degrees, the order of rotations, and the results for degenerate
 * input such as zero vectors or NaN. Results expected to be exact are compared with plain
 * equality, while the helpers below allow for rounding. Rotations are compared by the angle
 * between them and not by their components.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

// Checks each component on its own, so a failure shows which axis is off, and prints both whole
// vectors with it.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tol = kTol) {
    EXPECT_NEAR(expected.x, actual.x, tol) << "expected " << expected << " got " << actual;
    EXPECT_NEAR(expected.y, actual.y, tol) << "expected " << expected << " got " << actual;
    EXPECT_NEAR(expected.z, actual.z, tol) << "expected " << expected << " got " << actual;
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual, float degrees = 0.01f) {
    EXPECT_LT(Quaternion::Angle(expected, actual), degrees) << "expected " << expected << " got " << actual;
}

// The usual formula gives (1,0,0) x (0,1,0) = (0,0,1). With x to the right, y up and z forward,
// that makes the system left-handed.
TEST(MathVector3, AxesAreLeftHanded) {
    EXPECT_EQ(Vector3::Forward(), Vector3::Cross(Vector3::Right(), Vector3::Up()));
    EXPECT_EQ(Vector3::Right(), Vector3::Cross(Vector3::Up(), Vector3::Forward()));
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
    EXPECT_EQ(-Vector3::Right(), Vector3::Left());
    EXPECT_EQ(-Vector3::Up(), Vector3::Down());
}

TEST(MathVector3, ArithmeticAndExactEquality) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3(2, 4, 6), v * 2.0f);
    EXPECT_EQ(Vector3(2, 4, 6), 2.0f * v);
    EXPECT_EQ(Vector3(0.5f, 1, 1.5f), v / 2.0f);
    // Step by step: (1,2,3) + 1 = (2,3,4), less (0,0,1) = (2,3,3), times 3 = (6,9,9).
    v += Vector3::One();
    v -= Vector3(0, 0, 1);
    v *= 3;
    EXPECT_EQ(Vector3(6, 9, 9), v);
    // Equality has no tolerance: a difference of 1e-7 in one component is enough to make two
    // vectors unequal.
    EXPECT_NE(Vector3(1, 0, 0), Vector3(1, 0, 1e-7f));
    EXPECT_EQ(Vector3(1, 2, 0), Vector3(1, 2));
}

// A length of 1e-5 or less gives the zero vector, which avoids dividing by almost nothing. The
// limit itself still counts as too short, while 2e-5 is normalized.
TEST(MathVector3, NormalizedIsZeroBelowThreshold) {
    EXPECT_EQ(Vector3::Zero(), Vector3(1e-6f, 0, 0).Normalized());
    EXPECT_EQ(Vector3::Zero(), Vector3(1e-5f, 0, 0).Normalized());
    ExpectNear(Vector3(1, 0, 0), Vector3(2e-5f, 0, 0).Normalized());
    ExpectNear(Vector3(0.6f, 0.8f, 0), Vector3(3, 4, 0).Normalized());
    EXPECT_FLOAT_EQ(5.0f, Vector3(3, 4, 0).Magnitude());
    EXPECT_FLOAT_EQ(25.0f, Vector3(3, 4, 0).SqrMagnitude());
}

TEST(MathVector3, Helpers) {
    EXPECT_FLOAT_EQ(5.0f, Vector3::Distance({1, 1, 1}, {4, 5, 1}));
    // Lerp holds the factor within 0..1, so 2 gives the end and -1 the start; LerpUnclamped
    // carries on past the end to 20.
    EXPECT_EQ(Vector3(10, 0, 0), Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f));
    EXPECT_EQ(Vector3(0, 0, 0), Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f));
    EXPECT_EQ(Vector3(20, 0, 0), Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f));
    EXPECT_EQ(Vector3(2, 6, 12), Vector3::Scale({1, 2, 3}, {2, 3, 4}));
    EXPECT_EQ(Vector3(1, 0, 0), Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 1.0f));
    // A step longer than the remaining distance lands on the target and does not overshoot.
    EXPECT_EQ(Vector3(10, 0, 0), Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 100.0f));
    EXPECT_FLOAT_EQ(90.0f, Vector3::Angle(Vector3::Right(), Vector3::Forward()));
    EXPECT_FLOAT_EQ(180.0f, Vector3::Angle(Vector3::Right(), Vector3::Left()));
    // A zero vector has no direction, and its angle to anything is taken as 0.
    EXPECT_FLOAT_EQ(0.0f, Vector3::Angle(Vector3::Zero(), Vector3::Left()));
    // The normal need not have unit length: (0,5,0) removes y just as (0,1,0) would. A zero normal
    // defines no plane and leaves the vector as it is.
    EXPECT_EQ(Vector3(1, 0, 3), Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()));
    ExpectNear(Vector3(0, 0, 2), Vector3::ClampMagnitude({0, 0, 10}, 2));
    EXPECT_EQ(Vector3(0, 0, 1), Vector3::ClampMagnitude({0, 0, 1}, 2));
    EXPECT_EQ(Vector3(1, 2, -3), Vector3::Min({1, 5, -3}, {4, 2, 0}));
    EXPECT_EQ(Vector3(4, 5, 0), Vector3::Max({1, 5, -3}, {4, 2, 0}));
}

TEST(MathVector2, ConvertsToAndFromVector3) {
    // Both conversions are implicit. Going up sets z to 0 and going down drops it, so a trip
    // through Vector2 loses z.
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(Vector3(1, 2, 0), v3);
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(Vector2(1, 2), v2);
    EXPECT_FLOAT_EQ(90.0f, Vector2::Angle(Vector2::Up(), Vector2::Right()));
    EXPECT_EQ(Vector2::Zero(), Vector2(0, 1e-6f).Normalized());
    EXPECT_EQ(Vector2(1, 0), Vector2::MoveTowards({0, 0}, {3, 0}, 1));
    EXPECT_EQ(Vector2(3, 1), Vector2::Max({3, -1}, {0, 1}));
}

TEST(MathQuaternion, PositiveXTiltsForwardDown) {
    const Vector3 forward = Quaternion::Euler(30, 0, 0) * Vector3::Forward();
    EXPECT_LT(forward.y, 0.0f);
    // Turning (0,0,1) by 30 degrees about x gives y = -sin 30 = -0.5 and z = cos 30, about 0.866.
    ExpectNear(Vector3(0, -0.5f, std::sqrt(3.0f) / 2), forward);
}

TEST(MathQuaternion, PositiveYTurnsForwardRight) {
    ExpectNear(Vector3::Right(), Quaternion::Euler(0, 90, 0) * Vector3::Forward());
    // Positive z rolls Right up towards Up.
    ExpectNear(Vector3::Up(), Quaternion::Euler(0, 0, 90) * Vector3::Right());
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    const std::vector<Vector3> cases = {
        {10, 20, 30}, {-45, 170, 5}, {80, -30, 120}, {0, 0, 0}, {359, 1, 181}};
    for (const Vector3& e : cases) {
        // Written y * x * z because the right-hand factor acts first, so z is applied before x and
        // x before y.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        ExpectSameRotation(composed, Quaternion::Euler(e));
        // Applying the rotations one by one to a vector gives the same result.
        const Vector3 v{0.3f, -0.5f, 0.8f};
        const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                 (Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                  (Quaternion::AngleAxis(e.z, Vector3::Forward()) * v));
        ExpectNear(stepwise, Quaternion::Euler(e) * v);
    }
}

// The angles differ wherever the input is not in the form that is reported: negative angles and
// full turns come back within 0..360, such as (-80, 400, -10) as (280, 40, 350).
struct EulerCase {
    Vector3 input;
    Vector3 expected;  // EulerAngles() of Euler(input)
};

TEST(MathQuaternion, EulerAnglesRoundTrip) {
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 350, 270}, {45, 350, 270}},
        {{-80, 400, -10}, {280, 40, 350}},
        // Beyond +/-90 in x the same rotation is reported with x folded back.
        {{100, 0, 0}, {80, 180, 180}},
        {{0, 0, 360}, {0, 0, 0}},
    };
    for (const EulerCase& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.input).EulerAngles();
        // Wider than kTol, since these are degrees of up to 360 worked out again from quaternion
        // components no larger than 1.
        ExpectNear(c.expected, angles, 2e-3f);
        EXPECT_GE(angles.x, 0.0f);
        // The upper end is excluded, so a full turn has to be reported as 0 and not as 360.
        EXPECT_LT(angles.x, 360.0f);
        EXPECT_GE(angles.y, 0.0f);
        EXPECT_LT(angles.y, 360.0f);
        EXPECT_GE(angles.z, 0.0f);
        EXPECT_LT(angles.z, 360.0f);
    }
}

// With x at 90 or -90, y and z turn about the same vertical axis, so only their combination is
// defined. z is reported as exactly 0 and y carries the whole turn: (90, 30, 20) is the same
// rotation as (90, 10, 0), and (-90, 30, 20) the same as (-90, 50, 0). The rotations are therefore
// compared, and not the input angles.
TEST(MathQuaternion, EulerAnglesAtGimbalLockKeepTheRotation) {
    for (const Vector3& e : std::vector<Vector3>{{90, 30, 20}, {-90, 30, 20}, {90, 0, 0}}) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 angles = q.EulerAngles();
        EXPECT_EQ(0.0f, angles.z);
        ExpectSameRotation(q, Quaternion::Euler(angles), 0.05f);
    }
}

TEST(MathQuaternion, EulerAnglesOfArbitraryRotationsRebuildThem) {
    const std::vector<Quaternion> cases = {
        Quaternion::AngleAxis(73, Vector3(1, 2, 3)),
        Quaternion::AngleAxis(-160, Vector3(-0.2f, 1, 0.1f)),
        Quaternion::LookRotation({1, -1, 2}, Vector3::Up()),
    };
    // No expected angles are listed for these; it is enough that the extracted ones lead back to
    // the same rotation.
    for (const Quaternion& q : cases) ExpectSameRotation(q, Quaternion::Euler(q.EulerAngles()));
}

TEST(MathQuaternion, LookRotation) {
    ExpectSameRotation(Quaternion::Identity(), Quaternion::LookRotation(Vector3::Forward()));
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation(Vector3::Right()));
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), Quaternion::LookRotation(Vector3::Back()));

    const Vector3 dir{1, -2, 3};
    const Quaternion q = Quaternion::LookRotation(dir, Vector3::Up());
    ExpectNear(dir.Normalized(), q * Vector3::Forward());
    // Up stays in the plane of forward and world up, on the upper side.
    const Vector3 up = q * Vector3::Up();
    EXPECT_GT(up.y, 0.0f);
    // The cross product is the normal of the plane through world up and dir. A dot product of 0
    // puts the local up in that plane, so the rotation has no roll.
    EXPECT_NEAR(0.0f, Vector3::Dot(up, Vector3::Cross(Vector3::Up(), dir).Normalized()), kTol);
    // The second argument sets the roll: with Right given as up, the local up must end at Right.
    ExpectNear(
        Vector3::Zero(),
        Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up() - Vector3::Right());
}

// A zero direction gives the identity. When forward is parallel to up, the roll is undefined, so
// only the direction in which forward ends is checked.
TEST(MathQuaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::Identity(), Quaternion::LookRotation(Vector3::Zero()));
    // Up parallel to forward still points forward where asked.
    ExpectNear(Vector3::Up(), Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward());
    ExpectNear(Vector3::Down(), Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward());
}

TEST(MathQuaternion, CompositionAppliesRightHandSideFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch first: forward goes down, and yaw leaves it down.
    ExpectNear(Vector3::Down(), (yaw * pitch) * Vector3::Forward());
    // Yaw first: forward goes right, and pitching about X leaves it right.
    ExpectNear(Vector3::Right(), (pitch * yaw) * Vector3::Forward());
    const Vector3 v{1, 2, 3};
    ExpectNear(yaw * (pitch * v), (yaw * pitch) * v);
}

TEST(MathQuaternion, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(20, 130, -40);
    const Vector3 v{0.5f, 2, -1};
    ExpectNear(v, Quaternion::Inverse(q) * (q * v));
    // The angle is measured because rounding may leave the product slightly off the exact
    // identity.
    ExpectSameRotation(Quaternion::Identity(), q * Quaternion::Inverse(q));
}

TEST(MathQuaternion, SlerpEndsAndMiddle) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 110, 0);
    ExpectSameRotation(a, Quaternion::Slerp(a, b, 0));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 1));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 5));  // clamped
    // The two ends are 100 degrees apart about y, so the middle is 10 + 50 = 60 and a quarter of
    // the way is 10 + 25 = 35.
    ExpectSameRotation(Quaternion::Euler(0, 60, 0), Quaternion::Slerp(a, b, 0.5f));
    ExpectSameRotation(Quaternion::Euler(0, 35, 0), Quaternion::Slerp(a, b, 0.25f));
    // The shorter arc, even when b is given with the opposite sign.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Euler(0, 60, 0), Quaternion::Slerp(a, negB, 0.5f));
    // Lerp is checked only at the middle and the end, where interpolating the components in a
    // straight line agrees with following the arc.
    ExpectSameRotation(Quaternion::Euler(0, 60, 0), Quaternion::Lerp(a, negB, 0.5f));
    ExpectSameRotation(b, Quaternion::Lerp(a, b, 1));
}

TEST(MathQuaternion, AngleRotateTowardsFromTo) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(90.0f, Quaternion::Angle(a, b), kTol);
    EXPECT_EQ(0.0f, Quaternion::Angle(b, b));
    ExpectSameRotation(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(a, b, 30));
    // The limit of 200 exceeds the 90 degrees between the two, so the target itself is returned
    // and can be compared exactly.
    EXPECT_EQ(b, Quaternion::RotateTowards(a, b, 200));
    // (0,3,4) has length 5 and so points along (0, 0.6, 0.8); the arguments need not be unit
    // vectors.
    ExpectNear(Vector3(0, 0.6f, 0.8f),
               Quaternion::FromToRotation(Vector3::Forward(), {0, 3, 4}) * Vector3::Forward());
    // Between opposite directions any perpendicular axis would do, so only the result for forward
    // is checked.
    ExpectNear(Vector3::Back(),
               Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward());
    // Neither an all-zero quaternion nor a zero axis describes a rotation. Both give the identity,
    // where a plain division by the length would give NaN.
    EXPECT_EQ(Quaternion::Identity(), Quaternion::Normalize({0, 0, 0, 0}));
    EXPECT_EQ(Quaternion::Identity(), Quaternion::AngleAxis(45, Vector3::Zero()));
    EXPECT_EQ(Quaternion::Identity(), Quaternion());
}

TEST(MathColor, OperatorsAndLerp) {
    // Alpha is 1 when it is left out.
    EXPECT_EQ(1.0f, Color(0.1f, 0.2f, 0.3f).a);
    EXPECT_EQ(Color(0, 0, 0, 0), Color::Clear());
    // The operators treat alpha like the other channels and do not clamp: Red + Green has alpha 2,
    // and Red - Black has alpha 0. Lerp does hold its factor within 0..1, so 3 gives Blue.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::White() * 0.5f);
    EXPECT_EQ(Color(1, 1, 0, 2), Color::Red() + Color::Green());
    EXPECT_EQ(Color(1, 0, 0, 0), Color::Red() - Color::Black());
    EXPECT_EQ(Color(0.5f, 0, 0.5f, 1), Color::Lerp(Color::Red(), Color::Blue(), 0.5f));
    EXPECT_EQ(Color::Blue(), Color::Lerp(Color::Red(), Color::Blue(), 3));
}

TEST(MathRect, EdgesCenterContains) {
    // The arguments are x, y, width and height: the far edges are 10 + 30 = 40 and 20 + 40 = 60.
    // Contains takes in the minimum edges but not the maximum ones, so two adjoining rectangles do
    // not both claim a point on their shared edge.
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(10, r.XMin());
    EXPECT_EQ(40, r.XMax());
    EXPECT_EQ(20, r.YMin());
    EXPECT_EQ(60, r.YMax());
    EXPECT_EQ(Vector2(25, 40), r.Center());
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

TEST(MathMathf, EpsilonIsTheSmallestDenormal) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest denormal rounds to zero, which shows that no smaller positive float
    // exists. It lies far below numeric_limits::min(), the smallest normal value, so these checks
    // rely on denormals not being treated as zero.
    EXPECT_EQ(0.0f, Mathf::Epsilon / 2.0f);
    EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min());
    EXPECT_FLOAT_EQ(57.29578f, Mathf::Rad2Deg);
    EXPECT_FLOAT_EQ(0.017453292f, Mathf::Deg2Rad);
}

struct RoundCase {
    float input;
    int round, floor, ceil;
};

TEST(MathMathf, RoundingTiesToEven) {
    const std::vector<RoundCase> cases = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0},   {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3}, {-2.6f, -3, -3, -2}, {7.0f, 7, 7, 7},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(c.round, Mathf::RoundToInt(c.input)) << c.input;
        EXPECT_EQ(c.floor, Mathf::FloorToInt(c.input)) << c.input;
        EXPECT_EQ(c.ceil, Mathf::CeilToInt(c.input)) << c.input;
    }
}

// Casting a float that does not fit into an int is undefined in C++, so the helpers stop at the
// int limits and turn NaN into 0.
TEST(MathMathf, IntConversionsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(kMax, Mathf::RoundToInt(1e20f));
    EXPECT_EQ(kMin, Mathf::FloorToInt(-1e20f));
    EXPECT_EQ(kMax, Mathf::CeilToInt(Mathf::Infinity));
    EXPECT_EQ(0, Mathf::RoundToInt(std::nanf("")));
    // This is 2^24, up to which a float holds every integer exactly, so it must come through
    // unchanged.
    EXPECT_EQ(16777216, Mathf::RoundToInt(16777216.0f));
}

// The tolerance grows with the values: a gap of 0.5 passes at 1e6, while 1e-5 is too much at 1.
// Around zero it shrinks to a few multiples of Epsilon, so 7 * Epsilon still matches and 1e-30
// does not.
TEST(MathMathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathMathf, ScalarHelpers) {
    EXPECT_EQ(5.0f, Mathf::Clamp(7.0f, 0.0f, 5.0f));
    EXPECT_EQ(-2, Mathf::Clamp(-9, -2, 3));
    EXPECT_EQ(1.0f, Mathf::Clamp01(1.5f));
    EXPECT_EQ(10.0f, Mathf::Lerp(0, 10, 2));
    EXPECT_EQ(20.0f, Mathf::LerpUnclamped(0, 10, 2));
    // 2 lies a quarter of the way from 0 to 8. Results are held within 0..1, and equal ends, which
    // would mean dividing by zero, give 0.
    EXPECT_EQ(0.25f, Mathf::InverseLerp(0, 8, 2));
    EXPECT_EQ(1.0f, Mathf::InverseLerp(0, 8, 20));
    EXPECT_EQ(0.0f, Mathf::InverseLerp(3, 3, 20));
    EXPECT_EQ(3.0f, Mathf::MoveTowards(2, 10, 1));
    EXPECT_EQ(10.0f, Mathf::MoveTowards(9.5f, 10, 1));
    // The sign of the step follows the target, so the step size is given as a positive number in
    // both directions.
    EXPECT_EQ(1.0f, Mathf::MoveTowards(2, -10, 1));
    EXPECT_FLOAT_EQ(1.0f, Mathf::Repeat(7, 3));
    // A negative input wraps into the range, giving 2, where std::fmod would return -1.
    EXPECT_FLOAT_EQ(2.0f, Mathf::Repeat(-1, 3));
    // The value climbs to 3 and comes back down over a period of 6: 4 gives 6 - 4 = 2, and 7 is 1
    // into the next round.
    EXPECT_FLOAT_EQ(2.0f, Mathf::PingPong(4, 3));
    EXPECT_FLOAT_EQ(1.0f, Mathf::PingPong(7, 3));
    // The shorter way from 10 to 350 is 20 backwards, not 340 forwards. Half a turn is equally far
    // both ways and is reported as positive.
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10, 350));
    EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0, 180));
    // The short way from 350 to 10 is +20, so the middle is 350 + 10 = 360; the result is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350, 10, 0.5f));
    // Zero counts as positive, so Sign gives 1 here and not 0.
    EXPECT_EQ(1.0f, Mathf::Sign(0));
    EXPECT_EQ(-1.0f, Mathf::Sign(-3));
    EXPECT_EQ(3.0f, Mathf::Abs(-3.0f));
    EXPECT_EQ(3, Mathf::Abs(-3));
    EXPECT_EQ(-1.0f, Mathf::Min(-1.0f, 2.0f));
    EXPECT_EQ(2, Mathf::Max(-1, 2));
}

}  // namespace
}  // namespace engine
