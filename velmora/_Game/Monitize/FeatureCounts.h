#pragma once
// Whole-number arithmetic of the live-operations features' counters: a result beyond the 32-bit range
// stops at its end instead of wrapping, and a float taken as a whole number is cut toward zero,
// stopping at the range's ends (NaN gives 0).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::featurecounts {

inline std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t Add(std::int32_t a, std::int32_t b) {
    return Saturate(static_cast<std::int64_t>(a) + b);
}

inline std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    return Saturate(static_cast<std::int64_t>(a) - b);
}

inline std::int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in float; every float below it fits once cut.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace velmora::featurecounts
