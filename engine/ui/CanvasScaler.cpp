/*
 * Setters refuse or clamp bad values, so CurrentScaleFactor can compute from the stored settings
 * and the live screen size without checking them again.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

void CanvasScaler::SetScaleFactor(float factor) {
    if (!std::isfinite(factor)) {
        Log::Error("A canvas scaler's scale factor must be finite; it is unchanged.");
        return;
    }
    _scaleFactor = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0 &&
          resolution.y > 0)) {
        Log::Error("A canvas scaler's reference resolution must be finite and positive; it is unchanged.");
        return;
    }
    // Both parts are above zero here, which the divisions in CurrentScaleFactor rely on.
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (!std::isfinite(match)) {
        Log::Error("A canvas scaler's width-or-height match must be finite; it is unchanged.");
        return;
    }
    _match = Mathf::Clamp01(match);
}

double CanvasScaler::CurrentScaleFactor() const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
    const double widthRatio = static_cast<double>(Screen::Width()) / _referenceResolution.x;
    const double heightRatio = static_cast<double>(Screen::Height()) / _referenceResolution.y;
    // The ends take one ratio alone, so a zero in the other never turns into 0 x infinity.
    if (_match <= 0) return widthRatio;
    if (_match >= 1) return heightRatio;
    // The logarithm of zero is minus infinity, so a screen with an empty side gets 0 directly.
    if (widthRatio <= 0 || heightRatio <= 0) return 0;
    const double m = _match;
    // A 1600 x 300 screen against 800 x 600 gives ratios 2 and 0.5; a match of 0.25 gives 0.75 * 1
    // + 0.25 * -1 = 0.5, so about 1.41.
    return std::exp2((1 - m) * std::log2(widthRatio) + m * std::log2(heightRatio));
}

}  // namespace engine
