#pragma once
// Screen metrics and unit conversions, read fresh from engine::Screen / engine::SystemInfo at every
// call (nothing is cached).
//
// Contract:
// - All values are 32-bit floats; screen quantities are pixels, positions measured from the bottom
//   of the screen.
// - DPI() is the device's value, or 160 when the device reports 0 or less; every conversion and
//   IsTablet() use DPI(). A dp is one pixel at 160 DPI.
// - IsTablet(): sqrt(width² + height²) / DPI() >= 6.5 inches, the two squares summed as 32-bit ints
//   (a sum past the int range wraps and gives false; no real screen comes near it).
// - IsMobile(): the device reports itself handheld and IsTablet() is false.
// - ScreenChangeSizeEvent is a plain event raised by App in each frame in which the screen size has
//   changed; its handlers belong to the live World (see engine/scene/WorldLocal.h), so each World
//   starts with none.
#include "engine/scene/WorldLocal.h"

namespace velmora {

class ScreenExtensions {
public:
    ScreenExtensions() = delete;

    static constexpr float DefaultDpi = 160.0f;
    static constexpr float TabletMinDiagonalInch = 6.5f;

    class SafeArea {
    public:
        SafeArea() = delete;

        static float SafeWidth();
        static float SafeHeight();
        static float YMin();
        static float YMax();
    };

    static inline engine::WorldEvent<> ScreenChangeSizeEvent;

    static float DPI();
    static float Width();
    static float Height();
    static float WidthHeightPercent();
    static float PixelToInch(float pixel);
    static float InchToPixel(float inch);
    static float DpToPixel(float dp);
    static float PixelToDp(float pixel);
    static bool IsTablet();
    static bool IsMobile();
};

}  // namespace velmora
