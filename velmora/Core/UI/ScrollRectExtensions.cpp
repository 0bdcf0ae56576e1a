#include "velmora/Core/UI/ScrollRectExtensions.h"

#include "engine/core/Math.h"

namespace velmora {

void ScrollRectExtensions::ScrollToMatchVertical(engine::ScrollRect& scrollRect, engine::RectTransform& child,
                                                 engine::RectTransform& match) {
    engine::RectTransform* viewport = scrollRect.Viewport();
    engine::RectTransform* content = scrollRect.Content();
    if (!viewport || !content) return;
    const float hv = viewport->Calculate().height;
    const float hc = content->Calculate().height;
    if (hv >= hc) return;
    // The content's space differs from the screen's by a translation only, so a difference of
    // screen heights is a difference in the content's space.
    const float d = (match.Calculate().Center().y - child.Calculate().Center().y) / (hc - hv);
    scrollRect.SetVerticalNormalizedPosition(scrollRect.VerticalNormalizedPosition() -
                                             engine::Mathf::Clamp01(d));
}

}  // namespace velmora
