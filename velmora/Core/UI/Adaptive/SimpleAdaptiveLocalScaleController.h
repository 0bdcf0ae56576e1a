#pragma once
// Scales a node with the screen's shape, leaving room for the collapsible bottom banner.
//
// Rules:
// - Re-evaluates (UpdateLocalScale) once when enabled, then at every ScreenExtensions
//   ScreenChangeSizeEvent and every Ads::CollapseBanner::EventDisplayed until disabled; disabling
//   removes exactly those two listeners. A banner that closes is taken into account at the next size
//   change or enabling, not at its close.
// - r = width / (height - b), b the banner's height in pixels (Ads::CollapseBanner::Size().y) while
//   the banner is really showing, else 0; the table value (AdaptiveLayout.h) at r becomes the node's
//   local scale. No ratio (a banner as tall as the screen or taller, a zero height), an empty table or
//   no node: nothing changes.
// - The table is sorted by ScreenSize at creation (and when set).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace velmora {

struct SimpleScaleAdaptiveScaleInfo {
    float ScreenSize = 0.5625f;
    engine::Vector3 LocalScale{1, 1, 1};
    static void AuthoredFields(engine::FieldList<SimpleScaleAdaptiveScaleInfo>& fields);
};

class SimpleAdaptiveLocalScaleController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<SimpleAdaptiveLocalScaleController>& fields);
    void SetMoveTransform(engine::Transform* transform) { _moveTransform = transform; }
    void SetInfos(std::vector<SimpleScaleAdaptiveScaleInfo> infos);
    const std::vector<SimpleScaleAdaptiveScaleInfo>& Infos() const { return infos; }

    void UpdateLocalScale();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Transform> _moveTransform;
    std::vector<SimpleScaleAdaptiveScaleInfo> infos;
};

}  // namespace velmora
