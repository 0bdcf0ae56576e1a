#pragma once
// Sets a canvas scaler's width-or-height match from the screen's shape.
//
// Rules:
// - Re-evaluates (UpdateScaler) once when enabled and at every ScreenExtensions
//   ScreenChangeSizeEvent until disabled; disabling removes exactly that listener.
// - The match becomes curveScaler evaluated at ScreenExtensions::WidthHeightPercent(), not clamped
//   here (the scaler itself keeps a match within 0..1, see engine/ui/CanvasScaler.h). No finite
//   ratio or no scaler: nothing changes.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

namespace velmora {

class SimpleCanvasAdaptiveScaler : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<SimpleCanvasAdaptiveScaler>& fields);
    void SetCurveScaler(engine::AnimationCurve curve) { curveScaler = std::move(curve); }
    void SetScaler(engine::CanvasScaler* value) { scaler = value; }

    void UpdateScaler();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCurveScalerKeys(std::vector<adaptive::CurveKey> keys) { curveScaler = adaptive::ToCurve(keys); }
    engine::AnimationCurve curveScaler;
    engine::Handle<engine::CanvasScaler> scaler;
};

}  // namespace velmora
