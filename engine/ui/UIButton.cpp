/*
 * Routes pointer clicks and code clicks through one check made at the moment of the click, so both
 * obey the same conditions.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::Click() {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Click();
}

}  // namespace engine
