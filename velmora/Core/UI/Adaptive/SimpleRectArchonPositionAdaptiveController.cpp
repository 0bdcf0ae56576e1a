/*
 * Places a UI rectangle from a table of positions keyed by aspect ratio. Rows are sorted by Awake
 * or SetInfos before UpDateLocalPosition looks them up, and that method runs on enabling and at
 * each screen size change. SetInfos and SetMoveTransform only store their values, so a caller that
 * wants an immediate move on an enabled component must call UpDateLocalPosition itself.
 */
#include "velmora/Core/UI/Adaptive/SimpleRectArchonPositionAdaptiveController.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"

namespace velmora {

void SimpleAdaptiveRectArchonPositionInfo::AuthoredFields(
    engine::FieldList<SimpleAdaptiveRectArchonPositionInfo>& fields) {
    fields.Add("ScreenSize", &SimpleAdaptiveRectArchonPositionInfo::ScreenSize)
        .Add("ArchonPosition", &SimpleAdaptiveRectArchonPositionInfo::ArchonPosition);
}

void SimpleRectArchonPositionAdaptiveController::AuthoredFields(
    engine::FieldList<SimpleRectArchonPositionAdaptiveController>& fields) {
    fields.Add("_moveTransform", &SimpleRectArchonPositionAdaptiveController::_moveTransform)
        .Add("infos", &SimpleRectArchonPositionAdaptiveController::infos);
}

void SimpleRectArchonPositionAdaptiveController::SetInfos(
    std::vector<SimpleAdaptiveRectArchonPositionInfo> value) {
    infos = std::move(value);
    adaptive::SortTable(infos);
}

// Covers rows filled in through the authored field, which never pass through SetInfos.
void SimpleRectArchonPositionAdaptiveController::Awake() {
    adaptive::SortTable(infos);
}

void SimpleRectArchonPositionAdaptiveController::OnEnable() {
    UpDateLocalPosition();
    ScreenExtensions::ScreenChangeSizeEvent.Add(
        engine::Action<>::Bind<&SimpleRectArchonPositionAdaptiveController::UpDateLocalPosition>(this));
}

void SimpleRectArchonPositionAdaptiveController::OnDisable() {
    // An equal delegate is built afresh for the removal, so the method and object bound here must
    // stay the same as in OnEnable.
    ScreenExtensions::ScreenChangeSizeEvent.Remove(
        engine::Action<>::Bind<&SimpleRectArchonPositionAdaptiveController::UpDateLocalPosition>(this));
}

void SimpleRectArchonPositionAdaptiveController::UpDateLocalPosition() {
    engine::RectTransform* target = _moveTransform.Get();
    if (!target) return;
    // The full screen height is used: 1080 by 1920 gives 0.5625, which is also the default
    // ScreenSize of a row.
    const auto r = adaptive::AspectRatio(ScreenExtensions::Width(), ScreenExtensions::Height());
    if (!r) return;
    const auto position = adaptive::Lookup(
        infos, *r, [](const SimpleAdaptiveRectArchonPositionInfo& i) { return i.ArchonPosition; });
    // The lookup gives no value for an empty table, and the rectangle then stays where it is.
    if (!position) return;
    // The anchored position is the transform's local x and y, so one write sets all three.
    target->GetTransform().SetLocalPosition(*position);
}

}  // namespace velmora
