/*
 * Slides a transform along the straight line between two local positions, with a curve over the
 * aspect ratio deciding how far. UpDateLocalPosition recomputes the place from the two stored end
 * points and never from the current position, so repeated calls do not drift. New end points or a
 * new curve show only at the next update.
 */
#include "velmora/Core/UI/Adaptive/SimpleLocalPositionAdaptiveController.h"

#include <algorithm>
#include <cmath>

#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

namespace velmora {

void SimpleLocalPositionAdaptiveController::AuthoredFields(
    engine::FieldList<SimpleLocalPositionAdaptiveController>& fields) {
    fields.Add("_moveTransform", &SimpleLocalPositionAdaptiveController::_moveTransform)
        .Add("_bottomLocalPosition", &SimpleLocalPositionAdaptiveController::_bottomLocalPosition)
        .Add("_topLocalPosition", &SimpleLocalPositionAdaptiveController::_topLocalPosition)
        .Add("_curve", &SimpleLocalPositionAdaptiveController::SetCurveKeys);
}

void SimpleLocalPositionAdaptiveController::OnEnable() {
    UpDateLocalPosition();
    ScreenExtensions::ScreenChangeSizeEvent.Add(
        engine::Action<>::Bind<&SimpleLocalPositionAdaptiveController::UpDateLocalPosition>(this));
}

void SimpleLocalPositionAdaptiveController::OnDisable() {
    ScreenExtensions::ScreenChangeSizeEvent.Remove(
        engine::Action<>::Bind<&SimpleLocalPositionAdaptiveController::UpDateLocalPosition>(this));
}

void SimpleLocalPositionAdaptiveController::UpDateLocalPosition() {
    engine::Transform* target = _moveTransform.Get();
    if (!target) return;
    const auto r = adaptive::AspectRatio(ScreenExtensions::Width(), ScreenExtensions::Height());
    if (!r) return;
    const float value = _curve.Evaluate(*r);
    // Clamping would let NaN through, since its comparisons are all false, and the position would
    // then become NaN.
    if (std::isnan(value)) return;
    const float c = std::clamp(value, 0.0f, 1.0f);
    const engine::Vector3 a = _bottomLocalPosition;
    const engine::Vector3 b = _topLocalPosition;
    // With y running from 100 at the bottom to 300 at the top, c = 0.25 gives 100 + 200 * 0.25 =
    // 150.
    target->SetLocalPosition({a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c});
}

}  // namespace velmora
