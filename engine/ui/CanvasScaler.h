#pragma once
// Canvas scalers: how a canvas's UI is scaled to the screen.
//
// Contract:
// - A CanvasScaler holds its settings: UiScaleMode (ConstantPixelSize by default, or
//   ScaleWithScreenSize), ScaleFactor (1, used by ConstantPixelSize), ReferenceResolution
//   (800 x 600) and MatchWidthOrHeight (0: match the width, 1: match the height; kept within 0..1).
//   A reference resolution that is not finite or not positive, and a match or scale factor that is
//   not finite, are refused (logged, unchanged).
// - CurrentScaleFactor() reads the screen (engine::Screen) at the call. ConstantPixelSize: ScaleFactor.
//   ScaleWithScreenSize: the width-or-height match, a blend in log space so that a screen twice the
//   reference in one direction and half in the other scales by 1 at m = 0.5:
//     2 ^ ((1 - m) * log2(w / rx) + m * log2(h / ry)),
//   with m = 0 taking the width ratio alone and m = 1 the height ratio alone.
// - The scaler draws nothing and resizes nothing by itself: whatever lays out or draws the UI reads
//   the factor.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    CanvasScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(CanvasScaleMode mode) { _mode = mode; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    double CurrentScaleFactor() const;

private:
    CanvasScaleMode _mode = CanvasScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    Vector2 _referenceResolution{800, 600};
    float _match = 0;
};

}  // namespace engine
