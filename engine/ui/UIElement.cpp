/*
 * Connects each element to the event system when it awakes and when its listing changes.
 */
#include "engine/ui/UIElement.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void UIElement::Awake() {
    EventSystem::EnsureHook();
}

void UIElement::OnListedChanged(bool listed) {
    EventSystem::List(*this, listed);
}

}  // namespace engine
