/*
 * Converts a normalised scroll position into an anchored position for the content, measuring both
 * rectangles afresh on each call. The value is stored even when content or viewport is missing or
 * there is nothing to scroll, but the content moves only inside the setters.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ScrollRect::AuthoredFields(FieldList<ScrollRect>& fields) {
    fields.Add("viewport", &ScrollRect::_viewport)
        .Add("content", &ScrollRect::_content)
        .Add("verticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Add("horizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

RectTransform* ScrollRect::Viewport() const {
    // An unset handle, or one whose target is gone, falls back to this object's own RectTransform,
    // which may be null.
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (std::isnan(value)) return;
    _vertical = Mathf::Clamp01(value);
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const float hc = content->Calculate().height;
    const float hv = viewport->Calculate().height;
    if (hc <= hv) return;
    const Vector2 a = content->AnchoredPosition();
    // Content 500 high in a viewport of 200 at 0.25 gets y = 0.75 * 300 = 225.
    content->SetAnchoredPosition({a.x, (1 - _vertical) * (hc - hv)});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (std::isnan(value)) return;
    _horizontal = Mathf::Clamp01(value);
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const float wc = content->Calculate().width;
    const float wv = viewport->Calculate().width;
    if (wc <= wv) return;
    const Vector2 a = content->AnchoredPosition();
    // Negative because showing more of the right side means moving the content left; x is replaced
    // and y kept.
    content->SetAnchoredPosition({-_horizontal * (wc - wv), a.y});
}

}  // namespace engine
