#pragma once
// The framework's button: a pointer-driven button that obeys the input gates and refuses clicks in a
// frame in which several touches began.
//
// Contract:
// - It receives the UI pointer notifications (engine/ui/EventSystem.h) of its object: the object
//   needs a UI element that takes raycasts (an image) for the pointer to find it.
// - IsActive(): false while Game::IsButtonInputPausing() holds ("user_ui_input" or "user_input"
//   holds a request) and JoinPauseSystem is set; otherwise true when AllowMultiTouchPerFrame() is
//   set; otherwise whether fewer than two touches began in this frame. The touches that began are
//   read from the running frame's touch list (engine::Input, phase Began): pointer clicks arrive in
//   the Input phase, before TouchEvent's Update has recorded the frame, and TouchEvent's record
//   would still be the previous frame's; the two agree once TouchEvent has run.
// - A pointer click: when the button's own on/off state (_isActive) is set, ClickEffectEvent is
//   raised first; then, only when IsActive() also holds, ClickedEvent() is invoked with the button
//   (highest priority first) and PointerClickedEvent raised. So a gated button plays its click
//   feedback and nothing else; an inactive button does neither.
// - Down, up, enter and exit raise their events; no gate applies to them.
// - When enabled and _autoSetToActiveWhenEnable (true): ToActive(). ToActive(): _isActive = true, a
//   canvas group on the object blocks raycasts again, ActiveEvent. ToInActive(): the object gets a
//   canvas group when it has none (alpha 1, interactable, blocking, not ignoring parent groups), the
//   group stops blocking raycasts, _isActive = false, InActiveEvent.
// - ClickedEvent() and AllowMultiTouchPerFrame belong to the live World (a world system, World.h):
//   made when first used, gone with the World, so a new World starts with neither handlers nor the
//   multi-touch switch.
// - Authored fields: "_detailMode", "_JoinPauseSystem", "_autoSetToActiveWhenEnable", "_isActive" and
//   the events "PointerClickedEvent", "ClickEffectEvent", "PointerEnterEvent", "PointerExitEvent",
//   "PointerDownEvent", "PointerUpEvent", "InActiveEvent", "ActiveEvent" (engine/scene/AuthoredEvent.h).
#include "engine/scene/AuthoredEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

class ButtonController : public engine::Behaviour,
                         public engine::IPointerClickHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    static void AuthoredFields(engine::FieldList<ButtonController>& fields);

    static velmora::SequeneEventControl<ButtonController*>& ClickedEvent();
    static bool AllowMultiTouchPerFrame();
    static void SetAllowMultiTouchPerFrame(bool allow);

    bool JoinPauseSystem() const { return _JoinPauseSystem; }
    void SetJoinPauseSystem(bool value) { _JoinPauseSystem = value; }
    bool IsActive() const;
    // The button's own on/off state.
    bool IsOn() const { return _isActive; }

    void ToActive();
    void ToInActive();

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPointerEnter(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    engine::AuthoredEvent<> PointerClickedEvent;
    engine::AuthoredEvent<> ClickEffectEvent;
    engine::AuthoredEvent<> PointerEnterEvent;
    engine::AuthoredEvent<> PointerExitEvent;
    engine::AuthoredEvent<> PointerDownEvent;
    engine::AuthoredEvent<> PointerUpEvent;
    engine::AuthoredEvent<> InActiveEvent;
    engine::AuthoredEvent<> ActiveEvent;

protected:
    void OnEnable() override;

private:
    bool _detailMode = false;
    bool _JoinPauseSystem = true;
    bool _autoSetToActiveWhenEnable = true;
    bool _isActive = true;
};
