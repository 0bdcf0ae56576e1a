/*
 * Runs the slide from one page to the next as two tweens, one for each page. MoveTo records the
 * new current and last page at once, while the tween handles and the outgoing target stay behind
 * so that a later move can finish what it interrupts.
 */
#include "velmora/Core/UI/UIPageController.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "velmora/Core/Obj/Obj.h"

namespace velmora {

void UIPageController::AuthoredFields(engine::FieldList<UIPageController>& fields) {
    fields.Add("_rects", &UIPageController::_rects)
        .Add("_parentRect", &UIPageController::_parentRect)
        .Add("_disableWhenDone", &UIPageController::_disableWhenDone)
        .Add("_disableAllOnAwake", &UIPageController::_disableAllOnAwake);
}

float UIPageController::_width() const {
    engine::RectTransform* parent = _parentRect.Get();
    return parent ? parent->Calculate().width : 0;
}

int UIPageController::IndexOf(const engine::RectTransform* rect) const {
    // A null rect is never matched, so a list entry whose page has been destroyed is not taken for
    // it.
    for (std::size_t i = 0; i < _rects.size(); ++i)
        if (rect && _rects[i].Get() == rect) return static_cast<int>(i);
    return -1;
}

void UIPageController::Awake() {
    if (!_disableAllOnAwake) return;
    for (const auto& page : _rects)
        if (engine::RectTransform* r = page.Get()) Obj::Disable(&r->GetGameObject());
}

void UIPageController::MoveTo(engine::RectTransform* rect, float duration, std::function<void()> onComplete) {
    if (!rect) return;
    if (!rect->GetGameObject().ActiveSelf()) Obj::Enable(&rect->GetGameObject());
    engine::RectTransform* current = curRect.Get();
    if (!current) {
        lastRect = nullptr;
        rect->GetTransform().SetLocalPosition({0, 0, 0});
        curRect = rect;
        if (onComplete) onComplete();
        return;
    }
    // The later move wins: the interrupted slides stop without their completion, and the page they
    // were sliding out goes where it was going, so nothing is left half on screen.
    const bool interrupting = _lastTweener2.IsActive();
    _lastTweener1.Kill(false);
    _lastTweener2.Kill(false);
    // The page shown now is left alone, as it becomes the outgoing page of this move.
    if (interrupting)
        if (engine::RectTransform* out = _outgoing.Get(); out && out != rect && out != current) {
            out->GetTransform().SetLocalPosition(_outgoingTarget);
            if (_disableWhenDone) Obj::Disable(&out->GetGameObject());
        }

    const int i = IndexOf(current);
    const int j = IndexOf(rect);
    const float w = _width();
    // With w = 1080, going from index 0 to 2 gives b = -1080: the new page enters from +1080 and
    // the old one leaves to -1080. Going from 2 to 0 mirrors this.
    const float b = j - i < 1 ? w : -w;
    engine::Transform& incoming = rect->GetTransform();
    incoming.SetLocalPosition({-b, 0, 0});
    _lastTweener1 = engine::Tween::LocalMove(incoming, {-b, 0, 0}, {0, 0, 0}, duration);
    engine::Transform& outgoing = current->GetTransform();
    _outgoingTarget = {b, 0, 0};
    _outgoing = current;
    // It starts from the present position, so a page caught halfway through its entrance leaves
    // without a jump.
    _lastTweener2 = engine::Tween::LocalMove(outgoing, outgoing.LocalPosition(), _outgoingTarget, duration);
    engine::Handle<UIPageController> self(this);
    _lastTweener2.OnComplete([self, onComplete = std::move(onComplete)] {
        UIPageController* page = self.Get();
        if (!page) return;
        // lastRect is still this move's outgoing page here, because a later move kills this tween
        // without completion.
        if (page->_disableWhenDone)
            if (engine::RectTransform* last = page->lastRect.Get()) Obj::Disable(&last->GetGameObject());
        if (onComplete) onComplete();
    });
    lastRect = current;
    curRect = rect;
}

}  // namespace velmora
