/*
 * Turns pointer notifications into button events and filters clicks through two separate states:
 * the button's own _isActive flag and the wider gate computed by IsActive(). ToActive and
 * ToInActive change the flag together with the raycast blocking of a canvas group on the same
 * object. The click event common to all buttons and the multi-touch switch live in a system of the
 * current World, reached through State().
 */
#include "velmora/Core/UI/ButtonController.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "velmora/Core/Game/Game.h"

namespace {

// The buttons' shared state in one World.
struct ButtonControllerState final : engine::WorldSystem {
    explicit ButtonControllerState(engine::World&) {}
    velmora::SequeneEventControl<ButtonController*> ClickedEvent;
    bool AllowMultiTouchPerFrame = false;
};

ButtonControllerState& State() {
    return engine::World::Require().GetSystem<ButtonControllerState>();
}

}  // namespace

void ButtonController::AuthoredFields(engine::FieldList<ButtonController>& fields) {
    fields.Add("_detailMode", &ButtonController::_detailMode)
        .Add("_JoinPauseSystem", &ButtonController::_JoinPauseSystem)
        .Add("_autoSetToActiveWhenEnable", &ButtonController::_autoSetToActiveWhenEnable)
        .Add("_isActive", &ButtonController::_isActive)
        .Add("PointerClickedEvent", &ButtonController::PointerClickedEvent)
        .Add("ClickEffectEvent", &ButtonController::ClickEffectEvent)
        .Add("PointerEnterEvent", &ButtonController::PointerEnterEvent)
        .Add("PointerExitEvent", &ButtonController::PointerExitEvent)
        .Add("PointerDownEvent", &ButtonController::PointerDownEvent)
        .Add("PointerUpEvent", &ButtonController::PointerUpEvent)
        .Add("InActiveEvent", &ButtonController::InActiveEvent)
        .Add("ActiveEvent", &ButtonController::ActiveEvent);
}

velmora::SequeneEventControl<ButtonController*>& ButtonController::ClickedEvent() {
    return State().ClickedEvent;
}

// Reads without creating anything: with no World, or before the shared state exists, the answer is
// false. The setter goes through State() instead and so needs a World.
bool ButtonController::AllowMultiTouchPerFrame() {
    engine::World* world = engine::World::Current();
    const ButtonControllerState* state = world ? world->FindSystem<ButtonControllerState>() : nullptr;
    return state && state->AllowMultiTouchPerFrame;
}

void ButtonController::SetAllowMultiTouchPerFrame(bool allow) {
    State().AllowMultiTouchPerFrame = allow;
}

bool ButtonController::IsActive() const {
    if (velmora::Game::IsButtonInputPausing() && _JoinPauseSystem) return false;
    if (AllowMultiTouchPerFrame()) return true;
    // Counts just the touches that start in this frame. A finger held since an earlier frame adds
    // nothing, two fingers landing together give 2 and block the button, and a frame with no new
    // touch passes.
    int began = 0;
    for (const engine::Touch& t : engine::Input::Touches())
        if (t.Phase == engine::TouchPhase::Began) ++began;
    return began < 2;
}

void ButtonController::OnEnable() {
    // With the automatic switch on, an authored _isActive of false is overwritten here, and
    // ActiveEvent is raised at every enabling.
    if (_autoSetToActiveWhenEnable) ToActive();
}

void ButtonController::ToActive() {
    _isActive = true;
    if (auto* group = GetGameObject().GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
    // Raised last, so handlers already see the new flag and raycast state.
    ActiveEvent.Invoke();
}

void ButtonController::ToInActive() {
    auto* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    // A group added here stays on the object, and ToActive later finds it and turns its raycast
    // blocking back on.
    if (!group) {
        group = &GetGameObject().AddComponent<engine::CanvasGroup>();
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetIgnoreParentGroups(false);
    }
    group->SetBlocksRaycasts(false);
    _isActive = false;
    InActiveEvent.Invoke();
}

void ButtonController::OnPointerClick(const engine::PointerEventData&) {
    if (_isActive) ClickEffectEvent.Invoke();
    // The flag is read again because a ClickEffectEvent handler may have called ToInActive, which
    // then stops the click. Past this point the shared handlers run before the button's own event.
    if (!IsActive() || !_isActive) return;
    ClickedEvent().Invoke(this);
    PointerClickedEvent.Invoke();
}

void ButtonController::OnPointerEnter(const engine::PointerEventData&) {
    PointerEnterEvent.Invoke();
}

void ButtonController::OnPointerExit(const engine::PointerEventData&) {
    PointerExitEvent.Invoke();
}

void ButtonController::OnPointerDown(const engine::PointerEventData&) {
    PointerDownEvent.Invoke();
}

void ButtonController::OnPointerUp(const engine::PointerEventData&) {
    PointerUpEvent.Invoke();
}
