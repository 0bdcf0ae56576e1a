#pragma once
// Snapping vectors to a grid.
//
// Rounding goes to the nearest value with ties to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Components
// are meant to lie within the 32-bit int range (half of it for RoundToIntAndHalf); beyond it a
// component saturates at the range's end, and NaN becomes 0.
#include "engine/core/Math.h"

namespace velmora {

class Vector3Extensions {
public:
    Vector3Extensions() = delete;

    // Each component to the nearest integer.
    static engine::Vector3 RoundToInt(const engine::Vector3& vector);
    // Each component to the nearest multiple of 0.5 (0.25 -> 0, 0.75 -> 1, 1.25 -> 1).
    static engine::Vector3 RoundToIntAndHalf(const engine::Vector3& vector);
};

}  // namespace velmora
