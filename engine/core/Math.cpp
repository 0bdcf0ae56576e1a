/*
 * Implements the vector, quaternion, colour and scalar operations that are not inline in the
 * header, plus stream printing. Degenerate input is mostly caught by Normalized(), which returns
 * an exact zero vector that the quaternion builders test for before falling back to Identity or
 * another construction. Angles enter and leave in degrees, while the trigonometry runs in radians
 * and largely in double, narrowing to float at the end. The functions share no mutable state.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {
namespace {
// Below this a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Two unit quaternions whose dot product exceeds 1 - this are taken as the same rotation.
constexpr float kQuaternionDotEpsilon = 1e-6f;

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Rounds half-way cases to the even neighbour whatever the current floating-point rounding mode is.
double RoundHalfEven(double v) {
    double r = std::round(v);  // ties away from zero
    // Only an exact tie is corrected: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75)
    // = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

// A plain cast of an out-of-range or NaN value is undefined; saturate instead (NaN gives 0).
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    // Both int limits are exact in double, so these comparisons leave only values the cast can
    // represent.
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// An angle in degrees folded into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and becomes 270 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    auto result = static_cast<float>(wrapped);
    // A tiny negative angle folds to just below 360, which may round up to 360 in float.
    if (result >= 360.0f) result = 0.0f;
    return result;
}

// Builds the rotation whose matrix has the given (orthonormal) columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Indices are row then column, so each basis vector fills one column.
    const double m00 = right.x, m01 = up.x, m02 = forward.x;
    const double m10 = right.y, m11 = up.y, m12 = forward.y;
    const double m20 = right.z, m21 = up.z, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    // Each branch takes the root for a component that is well away from zero, since s (four times
    // that component) divides the others. Identity has trace 3, so s = 4 and w = 1.
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about X lands here: m00 = 1, m11 = m22 = -1 give s = 4, x = 1 and w = 0.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)});
}

// Any unit vector perpendicular to v (v must not be zero).
Vector3 AnyPerpendicular(const Vector3& v) {
    // The helper axis must not be parallel to v, or the cross product vanishes. Once |x| reaches
    // 0.9 in a unit vector, |y| is at most about 0.44, so Up will do.
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}
}  // namespace

// ---- Vector3 ----

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    // Comparing squares avoids a root, but squaring would hide a negative step, hence the sign
    // test. A negative step moves away from target. The zero test also keeps the division below
    // from seeing a zero length.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Taken in double because the product of two squared lengths can leave the float range.
    const double denominator =
        std::sqrt(static_cast<double>(from.SqrMagnitude()) * static_cast<double>(to.SqrMagnitude()));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(Dot(from, to)) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * kRad2DegD);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = planeNormal.SqrMagnitude();
    // Epsilon is the smallest denormal, so this catches only a squared length of exactly zero.
    // Dividing by sqrMag lets the normal have another length: v = (1, 2, 0) with normal (0, 2, 0)
    // gives (1, 0, 0).
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    // Compares squares, so the root is paid only when the vector really has to be shortened.
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

// ---- Vector2 ----

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : Zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    // The same stopping rule as in Vector3::MoveTowards, including the negative step that moves
    // away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // Both inputs are lifted to z = 0, so the result is unsigned and does not tell clockwise from
    // counter-clockwise.
    return Vector3::Angle(static_cast<Vector3>(from), static_cast<Vector3>(to));
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

// ---- Quaternion ----

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    // The Hamilton product; swapping the operands generally gives a different rotation.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // Expands q into its rotation matrix and multiplies by v. That expansion holds for a unit
    // quaternion; nothing here normalises q.
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // qY * qX * qZ expanded, in double so that round trips stay tight.
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    // A quaternion stores the sine and cosine of half the angle: Euler(90, 0, 0) has sx = cx =
    // 0.7071 and gives (0.7071, 0, 0, 0.7071).
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    // The exact comparison works because Normalized() returns exactly Zero() for an axis that is
    // too short.
    if (n == Vector3::Zero()) return Identity();
    const double half = degrees * kDeg2RadD * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // The order of the operands matters in this left-handed space: Up x Forward is Right, and the
    // reverse would mirror the basis.
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // The cross product vanishes when up is parallel to forward or zero, leaving the roll
    // undefined.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // Up is rebuilt from f and r, because the caller's up need not be perpendicular to forward and
    // FromBasis needs orthonormal columns.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr < Mathf::Epsilon) return Identity();
    // The conjugate divided by the squared length also inverts a quaternion that is not of unit
    // length.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees are reported as exactly 0, which RotateTowards treats
    // as having arrived.
    if (dot > 1.0f - kQuaternionDotEpsilon) return 0.0f;
    return static_cast<float>(std::acos(static_cast<double>(dot)) * 2.0 * kRad2DegD);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double cosine = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                    static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w;
    double sign = 1.0;
    // A negative cosine means b lies on the far side; using -b, the same rotation, takes the
    // shorter arc.
    if (cosine < 0) {
        cosine = -cosine;
        sign = -1.0;
    }
    double wa, wb;
    if (cosine > 0.9999) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(cosine, 1.0));
        const double sinTheta = std::sin(theta);
        // At 90 degrees between the quaternions and t = 0.5, both weights are sin(45) / sin(90) =
        // 0.7071.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    // The linear weights of the near case give a result slightly shorter than unit length, so it
    // is normalised again.
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b's weight has the effect of negating b, which keeps the blend on the shorter arc.
    const float wb = Dot(a, b) < 0 ? -t : t;
    const float wa = 1.0f - t;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Reaching the target returns it exactly, so callers can compare against it.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    // Turns the step into a fraction of the arc: 30 of 90 degrees is t = 1/3. A negative step
    // gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.Normalized(), t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
    const float dot = Vector3::Dot(f, t);
    // For opposite directions the half-way quaternion shrinks to nothing, and any perpendicular
    // axis serves for the half turn.
    if (dot < -0.999999f) return AngleAxis(180.0f, AnyPerpendicular(f));
    // Half-way quaternion: (cross, 1 + dot) normalised is the rotation by the angle between them.
    const Vector3 c = Vector3::Cross(f, t);
    // Right to Up has cross (0, 0, 1) and dot 0, so (0, 0, 1, 1) normalises to 90 degrees about
    // Forward.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of the (normalised) quaternion; with R = Ry * Rx * Rz:
    //   m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-30) return Vector3::Zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;
    const double m00 = 1 - 2 * (qy * qy + qz * qz), m01 = 2 * (qx * qy - qw * qz),
                 m02 = 2 * (qx * qz + qw * qy);
    const double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz),
                 m12 = 2 * (qy * qz - qw * qx);
    const double m22 = 1 - 2 * (qx * qx + qy * qy);
    // Rounding may leave -m12 just outside the domain of asin.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double ex = std::asin(sinX);
    double ey, ez;
    // Float inputs carry ~1e-7 of noise, so closer than this to +/-90 the z term is only noise.
    if (std::fabs(sinX) < 1.0 - 1e-6) {
        // cos(x) is positive here, since asin stays within +/-90, so it cancels out of both atan2
        // calls.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (x = +90) or y + z (x = -90) is defined; put it all in y.
        ey = sinX > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRad2DegD), WrapDegrees(ey * kRad2DegD), WrapDegrees(ez * kRad2DegD)};
}

// ---- Color ----

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// ---- Mathf ----

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // From 9 towards 10 with maxDelta 3 this returns 10 itself rather than overshooting to 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude; the Epsilon term keeps it above zero, so that
    // 0 matches 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. Clamp absorbs
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full bounce takes 2 * length: with length 3, t = 4 stays 4 and comes back as 3 - 1 = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: half-way from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(RoundHalfEven(f));
}

int Mathf::FloorToInt(float f) {
    // Rounds towards negative infinity, so -1.5 gives -2, where a plain cast would give -1.
    return SaturateToInt(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

// ---- printing ----

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    // Digits follow the stream's precision, so unequal values can print alike.
    return os << '(' << v.x << ", " << v.y << ')';
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace engine
