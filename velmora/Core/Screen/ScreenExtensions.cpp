/*
 * Answers questions about screen size, safe area and density by querying the engine on each call,
 * so results follow a resize or rotation at once. The unit conversions and the tablet test all go
 * through DPI(), which puts the fallback density in one place. IsMobile builds on IsTablet, so a
 * device never counts as both.
 */
#include "velmora/Core/Screen/ScreenExtensions.h"

#include <cmath>
#include <cstdint>

#include "engine/platform/SystemInfo.h"
#include "engine/render/Screen.h"

namespace velmora {

float ScreenExtensions::SafeArea::SafeWidth() {
    return engine::Screen::SafeArea().width;
}
float ScreenExtensions::SafeArea::SafeHeight() {
    return engine::Screen::SafeArea().height;
}
float ScreenExtensions::SafeArea::YMin() {
    return engine::Screen::SafeArea().YMin();
}
float ScreenExtensions::SafeArea::YMax() {
    return engine::Screen::SafeArea().YMax();
}

float ScreenExtensions::DPI() {
    const float dpi = engine::Screen::Dpi();
    // The fallback also keeps the divisions by DPI() below from dividing by zero.
    return dpi <= 0.0f ? DefaultDpi : dpi;
}

float ScreenExtensions::Width() {
    return static_cast<float>(engine::Screen::Width());
}
float ScreenExtensions::Height() {
    return static_cast<float>(engine::Screen::Height());
}
float ScreenExtensions::WidthHeightPercent() {
    return Width() / Height();
}

float ScreenExtensions::PixelToInch(float pixel) {
    return pixel / DPI();
}
float ScreenExtensions::InchToPixel(float inch) {
    return inch * DPI();
}
// At 320 DPI, 10 dp become 20 pixels; PixelToDp is the inverse and turns 20 back into 10.
float ScreenExtensions::DpToPixel(float dp) {
    return dp * DPI() / DefaultDpi;
}
float ScreenExtensions::PixelToDp(float pixel) {
    return pixel * DefaultDpi / DPI();
}

bool ScreenExtensions::IsTablet() {
    // Summed in unsigned arithmetic so a huge screen wraps like a 32-bit int instead of overflowing.
    const auto width = static_cast<std::uint32_t>(engine::Screen::Width());
    const auto height = static_cast<std::uint32_t>(engine::Screen::Height());
    // For 1536 x 2048 the sum is 6553600 and its root 2560 pixels: 8 inches at 320 DPI, a tablet,
    // but 6.4 inches at 400 DPI, not one. A sum that wraps to a negative value makes sqrt return
    // NaN, for which the comparison below is false.
    const auto sumOfSquares = static_cast<std::int32_t>(width * width + height * height);
    const float diagonalInch = std::sqrt(static_cast<float>(sumOfSquares)) / DPI();
    return diagonalInch >= TabletMinDiagonalInch;
}

bool ScreenExtensions::IsMobile() {
    return engine::SystemInfo::DeviceType() == engine::DeviceType::Handheld && !IsTablet();
}

}  // namespace velmora
