/*
 * Places an object between two marks in proportion to an image's fill. Working in LateUpdate lets
 * it use fill amounts and mark positions that this frame's Update calls have set.
 */
#include "velmora/Core/UI/ProgressAttachComponent.h"

#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Transform.h"

void ProgressAttachComponent::AuthoredFields(engine::FieldList<ProgressAttachComponent>& fields) {
    fields.Add("from", &ProgressAttachComponent::from)
        .Add("to", &ProgressAttachComponent::to)
        .Add("image", &ProgressAttachComponent::image)
        .Add("objectAttach", &ProgressAttachComponent::objectAttach);
}

void ProgressAttachComponent::LateUpdate() {
    engine::GameObject* attached = objectAttach.Get();
    engine::GameObject* a = from.Get();
    engine::GameObject* b = to.Get();
    engine::Image* fill = image.Get();
    if (!attached || !a || !b || !fill) return;
    const engine::Vector3 p = a->GetTransform().Position();
    const engine::Vector3 q = b->GetTransform().Position();
    // The clamp keeps the object from passing either mark. With marks at x 10 and 30 and a fill of
    // 0.25, it sits at x 15.
    attached->GetTransform().SetPosition(p + (q - p) * engine::Mathf::Clamp01(fill->FillAmount()));
}
