#pragma once
// UI buttons.
//
// Contract:
// - A button is a UI element (its ScreenRect is where it can be pressed) that raises OnClick when
//   clicked: by a pointer that goes down and comes up over it (see EventSystem.h), or by Click().
// - A click does something only while the button IsInteractable(): its own Interactable flag (true
//   by default) is set, it is enabled on an object active in hierarchy, and its canvas groups allow
//   interaction (CanvasGroup::AllowsInteraction). A button that is not interactable still takes the
//   hit: a click on it does not reach what lies behind.
// - OnClick's handlers run in order of addition, over a copy (engine::Event); one that throws stops
//   the dispatch and, for a pointer click, is logged by the event system.
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Button final : public UIElement, public IPointerClickHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsInteractable() const;

    Event<>& OnClick() { return _onClick; }
    // A click as the pointer would give it (tests and code that press buttons).
    void Click();

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool _interactable = true;
    Event<> _onClick;
};

}  // namespace engine
