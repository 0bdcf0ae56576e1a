/*
 * Passes a pointer click on to the button's click callbacks; a click made from code goes through
 * the same interactable check.
 */
#include "engine/UIButton.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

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
