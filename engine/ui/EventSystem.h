#pragma once
// UI pointer events: which UI element a pointer hits, and the down, up, click, enter and exit
// notifications that the hit objects' components receive.
//
// Contract:
// - Hit test at a screen point (pixels, origin bottom left): the candidates are the UIElements that
//   are enabled on objects active in hierarchy, have RaycastTarget set, contain the point in their
//   ScreenRect (Rect::Contains: min edges in, max edges out), whose canvas groups allow raycasts
//   (CanvasGroup::AllowsRaycasts) and whose canvases (every Canvas on the object and its ancestors)
//   are enabled. An element under no canvas counts as on a screen-overlay canvas of order 0.
//   The front-most candidate is hit: by its nearest canvas, screen-overlay before screen-camera before
//   world-space, then higher SortingOrder, then (screen-camera) smaller PlaneDistance; within equal
//   canvases the element later in find order (drawn later) is in front.
// - Handlers: components implementing IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
//   IPointerEnterHandler or IPointerExitHandler. A handler counts when it is a component on an
//   object active in hierarchy and, if it is a behaviour, enabled. "The handler object for X" of a
//   hit object is the nearest object, from the hit object up through its ancestors, that has at least
//   one X handler; every X handler on it is called, in component order. A handler that throws is
//   logged as an exception; the others still run.
// - One pointer's life (the touch feed drives it, see below; ProcessPointer lets code drive it):
//     Down at p: hit = hit test(p); the hover object = the nearest object from hit up that has an
//       enter or exit handler, and Enter goes to it; the press object = the down handler object of
//       hit, or, when there is none, the click handler object of hit; Down goes to the press object.
//     Move to p: when the hover object of the new hit differs, Exit goes to the old one and Enter
//       to the new one.
//     Up at p: Up goes to the press object; then, when the click handler object of hit test(p) is
//       the press object, Click goes to it; then Exit goes to the hover object.
//     Cancel: as Up without the Click. A Down for a pointer that is already down cancels it first.
//   So a click needs a pointer that goes down and comes up over the same clickable object. Objects
//   destroyed in between receive nothing.
// - Touch feed: every frame, in FramePhase::Input at order 100 (after the touch list is rebuilt at
//   Input::FeedHookOrder, before every Update), the touches of Input::Touches() are walked in list
//   order: a Began touch goes down (as does a touch first seen while still in progress), a Moved
//   one moves, an Ended one comes up, a Canceled one is cancelled; a tracked touch that is no longer
//   listed is cancelled at its last position. Touch pointers carry the finger id; pointers driven by
//   ProcessPointer are tracked apart from them, even under the same id.
// - Ownership: each World keeps its pointer state in a system (see "World systems" in World.h): the
//   tracked pointers and the list of its UIElements that are enabled on objects active in
//   hierarchy (an element joins right before its OnEnable and leaves right before its OnDisable).
//   The system, with its hook, is made when the World's first UIElement awakes or a pointer is
//   first driven by hand, and dies with the World: pointers down then are dropped without events.
// - Cost: a hit test walks the enabled UI elements only, never the whole scene; ties between
//   candidates are broken by find order (World::FindsBefore). A pointer that moves without a change
//   of hover object allocates nothing.
// - Raycast and RaycastAll hit nothing without a World; ProcessPointer throws std::logic_error.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class UIElement;

struct PointerEventData {
    int PointerId = -1;
    Vector2 Position;
    Vector2 PressPosition;
    // The object under the pointer at this event (empty when none).
    Handle<GameObject> Hit;
    // The object that received the down (empty before it, or when none could).
    Handle<GameObject> PointerPress;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

enum class PointerAction { Down, Move, Up, Cancel };

class EventSystem {
public:
    // The object of the front-most element hit at the point; empty when none.
    static Handle<GameObject> Raycast(Vector2 screenPosition);
    // Every element hit at the point, front-most first.
    static std::vector<UIElement*> RaycastAll(Vector2 screenPosition);
    // Drives one pointer by hand (the touch feed calls the same path).
    static void ProcessPointer(int pointerId, PointerAction action, Vector2 screenPosition);

    // Puts the pointer hook into the live World (UIElement::Awake calls it).
    static void EnsureHook();

private:
    friend class UIElement;
    // Keeps the live World's list of enabled elements (UIElement calls it as it is enabled or not).
    static void List(UIElement& element, bool listed);
};

}  // namespace engine
