#pragma once
// Scroll views: a content rectangle seen through a viewport, scrolled by a normalised position.
//
// Contract:
// - Viewport and Content are weak handles to RectTransforms (the viewport defaults to the scroll
//   view's own when unset). Heights are those of their rectangles worked out now
//   (RectTransform::Calculate).
// - VerticalNormalizedPosition is kept within 0..1 (not-a-number ignored): 1 shows the content's top,
//   0 its bottom. Setting it places the content: its anchored y becomes (1 - v) * (hc - hv), hc and
//   hv the content's and the viewport's heights; when the content is no taller than the viewport the
//   content is left where it is (there is nothing to scroll). HorizontalNormalizedPosition is the
//   same across (0 shows the left edge): anchored x = -v * (wc - wv).
// - The view takes no pointer drags: code sets the position.
// - Authored fields: "viewport", "content" ({"object": path}), "verticalNormalizedPosition",
//   "horizontalNormalizedPosition".
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <typename T>
class FieldList;

class ScrollRect final : public Behaviour {
public:
    static void AuthoredFields(FieldList<ScrollRect>& fields);

    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }

    float VerticalNormalizedPosition() const { return _vertical; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return _horizontal; }
    void SetHorizontalNormalizedPosition(float value);

private:
    Handle<RectTransform> _viewport;
    Handle<RectTransform> _content;
    float _vertical = 1;
    float _horizontal = 0;
};

}  // namespace engine
