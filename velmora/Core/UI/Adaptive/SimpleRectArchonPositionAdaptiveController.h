#pragma once
// Moves a UI rectangle's anchored position with the screen's shape.
//
// Rules:
// - Re-evaluates (UpDateLocalPosition) once when enabled and at every ScreenExtensions
//   ScreenChangeSizeEvent until disabled; disabling removes exactly that listener.
// - r = ScreenExtensions::WidthHeightPercent() (no banner term); the table value (AdaptiveLayout.h)
//   at r becomes the rectangle's anchored 3D position: x and y its anchored position, z its local
//   depth. No finite ratio, an empty table or no rectangle: nothing changes.
// - The table is sorted by ScreenSize at creation (and when set).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace velmora {

struct SimpleAdaptiveRectArchonPositionInfo {
    float ScreenSize = 0.5625f;
    engine::Vector3 ArchonPosition{1, 1, 1};
    static void AuthoredFields(engine::FieldList<SimpleAdaptiveRectArchonPositionInfo>& fields);
};

class SimpleRectArchonPositionAdaptiveController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<SimpleRectArchonPositionAdaptiveController>& fields);
    void SetMoveTransform(engine::RectTransform* transform) { _moveTransform = transform; }
    void SetInfos(std::vector<SimpleAdaptiveRectArchonPositionInfo> infos);
    const std::vector<SimpleAdaptiveRectArchonPositionInfo>& Infos() const { return infos; }

    void UpDateLocalPosition();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::RectTransform> _moveTransform;
    std::vector<SimpleAdaptiveRectArchonPositionInfo> infos;
};

}  // namespace velmora
