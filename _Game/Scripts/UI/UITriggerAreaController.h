#pragma once
// The play HUD's aiming area: a press on it (a pointer going down over its object) is the HUD's
// ButtonEnterTriggerArea, which the running level takes only while playing. The nearest HUD above
// the area receives it; without one the press does nothing.
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

class UITriggerAreaController : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData& eventData) override;
};

}  // namespace game
