#include "engine/ui/UIElement.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void UIElement::Awake() {
    EventSystem::EnsureHook();
}

}  // namespace engine
