/*
 * Has each UI element ensure the event system's hook as it awakes.
 */
#include "engine/UIElement.h"

#include "engine/EventSystem.h"

namespace engine {

void UIElement::Awake() {
    EventSystem::EnsureHook();
}

}  // namespace engine
