/*
 * Forwards a pointer press to the parent HUD, which is looked up at each press.
 */
#include "_Game/Scripts/UI/UITriggerAreaController.h"

#include "_Game/Scripts/UI/CanvasGamePlayController.h"

namespace game {

void UITriggerAreaController::OnPointerDown(const engine::PointerEventData&) {
    if (auto* hud = GetComponentInParent<CanvasGamePlayController>(true)) hud->ButtonEnterTriggerArea();
}

}  // namespace game
