#pragma once
// Axis-aligned boxes in world space.
//
// Contract:
// - A Bounds is a centre and a whole size (extents = size / 2); Min() and Max() are its corners.
// - Encapsulate(other) grows the box to the smallest one holding both (a box of zero size still
//   counts as the point it stands on).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 Center;
    Vector3 Size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Size(size) {}

    constexpr Vector3 Extents() const { return Size * 0.5f; }
    constexpr Vector3 Min() const { return Center - Extents(); }
    constexpr Vector3 Max() const { return Center + Extents(); }
    void SetMinMax(Vector3 min, Vector3 max) {
        Center = (min + max) * 0.5f;
        Size = max - min;
    }
    void Encapsulate(const Bounds& other) {
        const Vector3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
        SetMinMax({a.x < c.x ? a.x : c.x, a.y < c.y ? a.y : c.y, a.z < c.z ? a.z : c.z},
                  {b.x > d.x ? b.x : d.x, b.y > d.y ? b.y : d.y, b.z > d.z ? b.z : d.z});
    }
};

}  // namespace engine
