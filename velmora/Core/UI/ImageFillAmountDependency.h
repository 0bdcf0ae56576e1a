#pragma once
// Sizes a UI element by an image's fill amount.
//
// Contract:
// - Every frame (Update): v = Bottom + (Top - Bottom) x (the image's fill amount clamped to 0..1);
//   with Width the target's size becomes (v, its present height), with Height (its present width,
//   v). Nothing without an image or a target.
// - Authored fields: "dependency" (0 Width, 1 Height), "Bottom", "Top", "ImageFillDependency",
//   "RectTarget" ({"object": path}).
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora {

class ImageFillAmountDependency : public engine::Behaviour {
public:
    enum class DependencyType { Width = 0, Height = 1 };

    static void AuthoredFields(engine::FieldList<ImageFillAmountDependency>& fields);

    DependencyType dependency = DependencyType::Width;
    float Bottom = 0;
    float Top = 0;
    engine::Handle<engine::Image> ImageFillDependency;
    engine::Handle<engine::RectTransform> RectTarget;

    void Update() override;
};

}  // namespace velmora
