#pragma once
// The base of UI components that take up a place on the screen.
//
// Contract:
// - ScreenRect is the element's rectangle in screen pixels, origin at the bottom left (the touch
//   feed's space). On an object with a RectTransform the layout pass writes it every frame before
//   the pointer events (see RectTransform.h); otherwise it is plain data that code or tests set.
// - RaycastTarget (true by default) says whether pointers can hit the element; the event system
//   (EventSystem.h) decides what is hit and what receives the events.
// - Awaking the first element of a World puts the event system's pointer hook into that World;
//   while an element is enabled on an object active in hierarchy it is in that World's list of
//   elements the hit test walks (see EventSystem.h).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class UIElement : public Behaviour {
public:
    const Rect& ScreenRect() const { return _screenRect; }
    void SetScreenRect(const Rect& rect) { _screenRect = rect; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    void Awake() override;

protected:
    void OnListedChanged(bool listed) final;

private:
    Rect _screenRect;
    bool _raycastTarget = true;
};

}  // namespace engine
