#pragma once
// Moves a node between two local positions with the screen's shape.
//
// Rules:
// - Re-evaluates (UpDateLocalPosition) once when enabled and at every ScreenExtensions
//   ScreenChangeSizeEvent until disabled; disabling removes exactly that listener.
// - c = _curve evaluated at ScreenExtensions::WidthHeightPercent(), clamped to [0, 1]; the node's
//   local position becomes _bottomLocalPosition + (_topLocalPosition - _bottomLocalPosition) * c.
//   No finite ratio, a curve value that is not a number, or no node: nothing changes.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

namespace velmora {

class SimpleLocalPositionAdaptiveController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<SimpleLocalPositionAdaptiveController>& fields);
    void SetMoveTransform(engine::Transform* transform) { _moveTransform = transform; }
    void SetPositions(engine::Vector3 bottom, engine::Vector3 top) {
        _bottomLocalPosition = bottom;
        _topLocalPosition = top;
    }
    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }

    void UpDateLocalPosition();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCurveKeys(std::vector<adaptive::CurveKey> keys) { _curve = adaptive::ToCurve(keys); }
    engine::Handle<engine::Transform> _moveTransform;
    engine::Vector3 _bottomLocalPosition;
    engine::Vector3 _topLocalPosition;
    engine::AnimationCurve _curve;
};

}  // namespace velmora
