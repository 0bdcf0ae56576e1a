/*
 * Turns an image's fill amount into the width or height of another element, reading it anew each
 * frame so that no change notice is needed.
 */
#include "velmora/Core/UI/ImageFillAmountDependency.h"

#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"

namespace velmora {

void ImageFillAmountDependency::AuthoredFields(engine::FieldList<ImageFillAmountDependency>& fields) {
    fields.Add("dependency", &ImageFillAmountDependency::dependency)
        .Add("Bottom", &ImageFillAmountDependency::Bottom)
        .Add("Top", &ImageFillAmountDependency::Top)
        .Add("ImageFillDependency", &ImageFillAmountDependency::ImageFillDependency)
        .Add("RectTarget", &ImageFillAmountDependency::RectTarget);
}

void ImageFillAmountDependency::Update() {
    engine::Image* image = ImageFillDependency.Get();
    engine::RectTransform* target = RectTarget.Get();
    if (!image || !target) return;
    // Bottom may be larger than Top, and the element then shrinks as the image fills: Bottom 100,
    // Top 20 and fill 0.25 give 80.
    const float v = Bottom + (Top - Bottom) * engine::Mathf::Clamp01(image->FillAmount());
    // SetSize takes both dimensions, so the present size is read first to hand the other one back
    // unchanged.
    const engine::Rect present = target->Calculate();
    if (dependency == DependencyType::Width)
        target->SetSize({v, present.height});
    else
        target->SetSize({present.width, v});
}

}  // namespace velmora
