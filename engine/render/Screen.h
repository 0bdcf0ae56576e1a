#pragma once
// The device's screen as the program sees it.
//
// Contract:
// - The values come from a device profile that the platform layer (or a test) sets; there is no
//   real display behind them. The profile is a property of the device, not of a World: it is
//   process-wide, survives Worlds and is read fresh on every call. Nothing in it refers to a World.
// - Width and Height are pixels; positions are pixels from the bottom-left corner of the screen.
// - Dpi is the dots per inch the device reports; 0 means the device reports none. Whatever finite
//   value is set is reported as it is (a device may report 0 or less; callers decide what to do).
// - SafeArea is the part of the screen not covered by notches or system bars, in screen pixels.
// - The default profile is a phone: 1080 x 1920 pixels at 420 DPI, safe area the full screen.
//   SetProfile(ScreenProfile{}) restores it (tests use that to undo their changes).
// - SetResolution replaces the size and resets the safe area to the full new screen; set a smaller
//   safe area afterwards.
// - Refused input throws ArgumentOutOfRangeError and leaves the profile unchanged: a width or height
//   below 1, a DPI that is not finite, a safe area that is not finite, has a negative size or does
//   not lie within the screen.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct ScreenProfile {
    int Width = 1080;
    int Height = 1920;
    float Dpi = 420.0f;
    // Unset: the full screen.
    std::optional<Rect> SafeArea;
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static Rect SafeArea();

    static void SetProfile(const ScreenProfile& profile);
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect safeArea);
};

}  // namespace engine
