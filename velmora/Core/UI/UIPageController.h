#pragma once
// Slides between pages: the page shown slides out while the next slides in from the side its place
// in the list gives.
//
// Contract:
// - At creation (Awake), with _disableAllOnAwake (true), every page's object is switched off with
//   Obj::Disable without hooks.
// - MoveTo(rect, duration, onComplete): activates the page when it is off (Obj::Enable, no hooks).
//   With no page shown, the page is put at local (0, 0, 0), shown, and onComplete runs at once.
//   Otherwise, with i the shown page's index, j the new one's (-1 when not listed), w the parent's
//   width (its laid-out rectangle) and b = w when j - i < 1, else -w: the new page is put at (-b, 0, 0)
//   and slides to (0, 0, 0); the shown page slides from where it is to (b, 0, 0); both over `duration`
//   with the tweens' default ease on scaled time. When the outgoing slide ends, the page that slid
//   out is switched off (Obj::Disable, no hooks) when _disableWhenDone, then onComplete runs.
//   curRect and lastRect change at once, before the slides run.
// - A move that interrupts another: the later move wins. The interrupted slides stop and their
//   completion never runs (no onComplete of the interrupted move); the page the interrupted move was
//   sliding out is put where its slide was going and, with _disableWhenDone, switched off (unless it
//   is the page now shown or coming in), so no page is left stranded half on screen.
// - Moving to the page already shown slides it in and out at once (with _disableWhenDone it ends
//   hidden): callers move only to another page.
// - Authored fields: "_rects" (the pages, [{"object": path}]), "_parentRect", "_disableWhenDone",
//   "_disableAllOnAwake".
#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora {

class UIPageController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<UIPageController>& fields);

    void MoveTo(engine::RectTransform* rect, float duration, std::function<void()> onComplete = {});
    void SetRects(std::vector<engine::Handle<engine::RectTransform>> rects) { _rects = std::move(rects); }
    void SetParentRect(engine::RectTransform* parent) { _parentRect = parent; }
    void SetDisableWhenDone(bool value) { _disableWhenDone = value; }
    void SetDisableAllOnAwake(bool value) { _disableAllOnAwake = value; }

    engine::RectTransform* CurRect() const { return curRect.Get(); }
    engine::RectTransform* LastRect() const { return lastRect.Get(); }
    float _width() const;

    void Awake() override;

private:
    int IndexOf(const engine::RectTransform* rect) const;

    std::vector<engine::Handle<engine::RectTransform>> _rects;
    engine::Handle<engine::RectTransform> _parentRect;
    bool _disableWhenDone = false;
    engine::Handle<engine::RectTransform> curRect;
    engine::Handle<engine::RectTransform> lastRect;
    bool _disableAllOnAwake = true;
    engine::TweenHandle _lastTweener1;
    engine::TweenHandle _lastTweener2;
    // Where the last move's outgoing page was going, for a move that interrupts it.
    engine::Handle<engine::RectTransform> _outgoing;
    engine::Vector3 _outgoingTarget;
};

}  // namespace velmora
