#pragma once
// The engine's math value types.
//
// Contract:
// - World space is Y-up, Z-forward and left-handed: Right x Up == Forward.
// - Angles are in degrees everywhere in the public API.
// - Rotations follow the usual left-hand rule seen from the positive end of the axis: a positive
//   rotation about X tilts Forward downwards (its y becomes negative), a positive rotation about Y
//   turns Forward towards Right.
// - Quaternion::Euler(x, y, z) rotates about Z first, then about X, then about Y (all about world
//   axes): Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
//   EulerAngles() inverts it, each angle in [0, 360); at x = +/-90 (gimbal lock) z is reported as 0.
// - (a * b) * v == a * (b * v): the right-hand rotation is applied first.
// - == and != on every type compare components exactly; use Mathf::Approximately or
//   Quaternion::Angle for tolerant comparisons.
// - Normalized() gives the zero vector when the magnitude is at most 1e-5.
// - Lerp functions clamp t to [0, 1]; the Unclamped forms do not.
// - Default construction gives zero vectors, the identity rotation, opaque black (a = 1) and an empty
//   rect at the origin.
#include <cmath>
#include <iosfwd>
#include <limits>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Moves at most maxDistanceDelta towards target, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // The unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // v with its component along normal removed; v itself when normal is zero.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
};

// No component is infinite or NaN: what every setter that takes a position or a force checks first.
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator+(const Vector3& a) {
    return a;
}
constexpr Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // z becomes 0.
    constexpr operator Vector3() const { return {x, y, 0}; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static float Angle(const Vector2& from, const Vector2& to);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s, y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator+(const Vector2& a) {
    return a;
}
constexpr Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(const Vector2& a, float s) {
    return {a.x / s, a.y / s};
}
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

// Four floats: a renderer's lightmap scale (x, y) and offset (z, w), and the like.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Identity when axis is zero.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that maps Forward onto forward and Up as close to up as possible. Identity for a
    // zero forward; when up is parallel to forward the shortest rotation from Forward is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // The shortest rotation that turns the direction from into the direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Identity for a (nearly) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);

    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& q, const Vector3& v);
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Component-wise, alpha included; t is clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
};

constexpr Color operator+(const Color& l, const Color& r) {
    return {l.r + r.r, l.g + r.g, l.b + r.b, l.a + r.a};
}
constexpr Color operator-(const Color& l, const Color& r) {
    return {l.r - r.r, l.g - r.g, l.b - r.b, l.a - r.a};
}
constexpr Color operator*(const Color& l, const Color& r) {
    return {l.r * r.r, l.g * r.g, l.b * r.b, l.a * r.a};
}
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
constexpr bool operator==(const Color& l, const Color& r) {
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
}
constexpr bool operator!=(const Color& l, const Color& r) {
    return !(l == r);
}

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    constexpr float XMin() const { return x; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMin() const { return y; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Half-open: the minimum edges are inside, the maximum edges are not.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
};

constexpr bool operator==(const Rect& l, const Rect& r) {
    return l.x == r.x && l.y == r.y && l.width == r.width && l.height == r.height;
}
constexpr bool operator!=(const Rect& l, const Rect& r) {
    return !(l == r);
}

struct Mathf {
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta);
    // Equal within a relative 1e-6, or within 8 * Epsilon near zero.
    static bool Approximately(float a, float b);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Nearest integer, ties to the even one (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). The three conversions
    // saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
};

// Readable test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
