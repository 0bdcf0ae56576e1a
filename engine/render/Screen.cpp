/*
 * Holds the single process-wide screen profile behind static accessors. Every setter runs its
 * Require checks before it writes to State(), which keeps the size at least 1 x 1 and the safe
 * area within the screen.
 */
#include "engine/render/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {

struct ScreenState {
    int Width = 1080;
    int Height = 1920;
    float Dpi = 420.0f;
    Rect SafeArea{0, 0, 1080, 1920};
};

ScreenState& State() {
    // Built on first use, so it is ready even for callers that run during static initialization.
    static ScreenState state;
    return state;
}

void RequireSize(int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeError("A screen of " + std::to_string(width) + " x " +
                                      std::to_string(height) + " pixels is not possible.");
}

void RequireDpi(float dpi) {
    if (!std::isfinite(dpi)) throw ArgumentOutOfRangeError("The screen DPI must be finite.");
}

void RequireSafeArea(const Rect& r, int width, int height) {
    const bool finite =
        std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    // Finiteness is tested separately because NaN makes every one of these comparisons false.
    // Touching the edge is allowed: on a 1080 wide screen, x = 80 with width 1000 passes and width
    // 1001 doesn't.
    if (!finite || r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0 ||
        r.XMax() > static_cast<float>(width) || r.YMax() > static_cast<float>(height))
        throw ArgumentOutOfRangeError("The safe area must be a finite rectangle within the screen.");
}

Rect FullScreen(int width, int height) {
    return Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

int Screen::Width() {
    return State().Width;
}

int Screen::Height() {
    return State().Height;
}

float Screen::Dpi() {
    return State().Dpi;
}

Rect Screen::SafeArea() {
    return State().SafeArea;
}

void Screen::SetProfile(const ScreenProfile& profile) {
    RequireSize(profile.Width, profile.Height);
    RequireDpi(profile.Dpi);
    // Checked against the new size, not the current one.
    if (profile.SafeArea) RequireSafeArea(*profile.SafeArea, profile.Width, profile.Height);
    ScreenState& s = State();
    s.Width = profile.Width;
    s.Height = profile.Height;
    s.Dpi = profile.Dpi;
    s.SafeArea = profile.SafeArea ? *profile.SafeArea : FullScreen(profile.Width, profile.Height);
}

void Screen::SetResolution(int width, int height) {
    RequireSize(width, height);
    ScreenState& s = State();
    s.Width = width;
    s.Height = height;
    // The old safe area might reach beyond a smaller screen.
    s.SafeArea = FullScreen(width, height);
}

void Screen::SetDpi(float dpi) {
    RequireDpi(dpi);
    State().Dpi = dpi;
}

void Screen::SetSafeArea(Rect safeArea) {
    ScreenState& s = State();
    // Measured against the current size, so a change of resolution has to come first.
    RequireSafeArea(safeArea, s.Width, s.Height);
    s.SafeArea = safeArea;
}

}  // namespace engine
