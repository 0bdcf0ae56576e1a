/*
 * Connects the adaptive-layout components to authored data. RegisterAdaptiveTypes enters the
 * component types in the engine's registry under fixed names, while CurveKey's field list and
 * ToCurve carry curves from their authored keys to the engine's curve type.
 */
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

#include "engine/scene/Authoring.h"
#include "engine/ui/CanvasScaler.h"
#include "velmora/Core/UI/Adaptive/SimpleAdaptiveLocalScaleController.h"
#include "velmora/Core/UI/Adaptive/SimpleCanvasAdaptiveScaler.h"
#include "velmora/Core/UI/Adaptive/SimpleLocalPositionAdaptiveController.h"
#include "velmora/Core/UI/Adaptive/SimpleRectArchonPositionAdaptiveController.h"

namespace velmora {

// The strings are the names templates refer to, so changing one breaks the templates that use it,
// even if the class keeps its name.
void RegisterAdaptiveTypes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<SimpleAdaptiveLocalScaleController>("SimpleAdaptiveLocalScaleController");
    ComponentRegistry::Register<SimpleCanvasAdaptiveScaler>("SimpleCanvasAdaptiveScaler");
    ComponentRegistry::Register<SimpleLocalPositionAdaptiveController>(
        "SimpleLocalPositionAdaptiveController");
    ComponentRegistry::Register<SimpleRectArchonPositionAdaptiveController>(
        "SimpleRectArchonPositionAdaptiveController");
}

}  // namespace velmora

namespace velmora::adaptive {

// Pairs each authored field name with its member; a renamed string would no longer match existing
// data, while a renamed member is harmless.
void CurveKey::AuthoredFields(engine::FieldList<CurveKey>& fields) {
    fields.Add("time", &CurveKey::time)
        .Add("value", &CurveKey::value)
        .Add("inTangent", &CurveKey::inTangent)
        .Add("outTangent", &CurveKey::outTangent);
}

engine::AnimationCurve ToCurve(const std::vector<CurveKey>& keys) {
    engine::AnimationCurve curve;
    // All four arguments are floats, so a swapped pair would still compile and silently bend the
    // curve. An empty key list yields a curve to which no key was added.
    for (const CurveKey& k : keys) curve.AddKey(engine::Keyframe(k.time, k.value, k.inTangent, k.outTangent));
    return curve;
}

}  // namespace velmora::adaptive
