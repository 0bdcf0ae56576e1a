#pragma once
// Scroll-view helpers.
//
// Contract:
// - ScrollToMatchVertical(scrollRect, child, match): with hv the viewport's height and hc the
//   content's (their rectangles worked out now), nothing when hv >= hc (or either is missing);
//   otherwise d = (y of match - y of child, the centres of their rectangles in the content's space) /
//   (hc - hv), and the vertical normalised position is lowered by d clamped to 0..1 (the position
//   itself stays within 0..1).
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace velmora {

class ScrollRectExtensions {
public:
    static void ScrollToMatchVertical(engine::ScrollRect& scrollRect, engine::RectTransform& child,
                                      engine::RectTransform& match);
};

}  // namespace velmora
