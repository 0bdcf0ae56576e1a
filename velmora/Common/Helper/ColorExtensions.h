#pragma once
// Colour arithmetic that the engine's Color does not offer.
#include "engine/core/Math.h"

namespace velmora {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // Component-wise lcl / rcl, alpha included; a zero divisor gives infinity or NaN as IEEE says.
    static constexpr engine::Color DiviveColor(const engine::Color& lcl, const engine::Color& rcl) {
        return {lcl.r / rcl.r, lcl.g / rcl.g, lcl.b / rcl.b, lcl.a / rcl.a};
    }
};

}  // namespace velmora
