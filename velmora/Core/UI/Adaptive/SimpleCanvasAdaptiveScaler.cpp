/*
 * Turns the screen's width-to-height ratio into a canvas scaler's match value by way of a curve,
 * on enabling and at each size change. The curve and the scaler come from authored fields or the
 * setters, and neither setter applies its value at once: the scaler changes at the next
 * UpdateScaler.
 */
#include "velmora/Core/UI/Adaptive/SimpleCanvasAdaptiveScaler.h"

#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

namespace velmora {

void SimpleCanvasAdaptiveScaler::AuthoredFields(engine::FieldList<SimpleCanvasAdaptiveScaler>& fields) {
    // Bound to a setter because the curve is authored as a list of keys that must be converted
    // first.
    fields.Add("curveScaler", &SimpleCanvasAdaptiveScaler::SetCurveScalerKeys)
        .Add("scaler", &SimpleCanvasAdaptiveScaler::scaler);
}

void SimpleCanvasAdaptiveScaler::OnEnable() {
    UpdateScaler();
    ScreenExtensions::ScreenChangeSizeEvent.Add(
        engine::Action<>::Bind<&SimpleCanvasAdaptiveScaler::UpdateScaler>(this));
}

void SimpleCanvasAdaptiveScaler::OnDisable() {
    ScreenExtensions::ScreenChangeSizeEvent.Remove(
        engine::Action<>::Bind<&SimpleCanvasAdaptiveScaler::UpdateScaler>(this));
}

void SimpleCanvasAdaptiveScaler::UpdateScaler() {
    engine::CanvasScaler* target = scaler.Get();
    if (!target) return;
    const auto r = adaptive::AspectRatio(ScreenExtensions::Width(), ScreenExtensions::Height());
    if (!r) return;
    target->SetMatchWidthOrHeight(curveScaler.Evaluate(*r));
}

}  // namespace velmora
