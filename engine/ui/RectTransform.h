#pragma once
// Rect layout: where a UI element sits on the screen, worked out from its parent's rectangle.
//
// Contract:
// - A RectTransform describes its object's rectangle relative to the parent rectangle P: the
//   rectangle of the nearest ancestor carrying a RectTransform (enabled or not), or the whole screen
//   (0, 0, Screen::Width(), Screen::Height()) when there is none.
//     AnchorMin, AnchorMax (fractions of P, (0.5, 0.5) both by default) give the anchor corners
//       P.min + AnchorMin * P.size and P.min + AnchorMax * P.size;
//     SizeDelta (100 x 100) is what the rectangle measures beyond the anchors' span:
//       size = (AnchorMax - AnchorMin) * P.size + SizeDelta;
//     Pivot ((0.5, 0.5), a fraction of the rectangle) is the point that sits at the anchored position;
//     AnchoredPosition is the pivot's offset from the reference point lerp(anchor corners, Pivot). It
//       is the object's Transform local position's x and y, so moving the transform (a tween of its
//       local position) moves the rectangle and the two can never disagree.
//   So Rect.min = reference + AnchoredPosition - Pivot * size. Scale and rotation are not applied.
// - OffsetMin / OffsetMax are the rectangle's lower-left and upper-right corners relative to the
//   anchor corners; setting one moves that corner only (SetTop moves the top edge alone).
// - Layout pass: every frame in FramePhase::Input at LayoutHookOrder (after the touch list is
//   rebuilt, before the UI pointer events), every RectTransform enabled on an object active in
//   hierarchy gets its ScreenRect, parents before children, and every UIElement on its object gets the
//   same ScreenRect (EventSystem hit-tests what the layout gave). Components that change sizes or
//   positions in Update are laid out in the next frame's pass; LayoutNow() runs a pass at once.
// - Rect() is the rectangle of the last pass (or of RectTransform::Calculate, which works it out now
//   from the current values, parents included); Size() is its width and height.
// - Ownership and cost: each World keeps its enabled RectTransforms in a system (see "World systems"
//   in World.h) kept on OnListedChanged; the pass walks that list only and allocates nothing.
// - Authored fields: "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition" ([x, y]).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class FieldList;

class RectTransform final : public Behaviour {
public:
    static constexpr int LayoutHookOrder = 50;

    static void AuthoredFields(FieldList<RectTransform>& fields);

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value) { _anchorMin = value; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value) { _anchorMax = value; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value) { _pivot = value; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value) { _sizeDelta = value; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Moves the top edge to `offset` above the upper anchor, leaving the other edges where they are.
    void SetTop(float offset);

    // The size the rectangle has in its parent's rectangle as it is now: (w, h).
    void SetSize(Vector2 size);

    const engine::Rect& Rect() const { return _rect; }
    Vector2 Size() const { return {_rect.width, _rect.height}; }
    // Works the rectangle out now from the current values (parents included) and stores it.
    engine::Rect Calculate();

    // Runs the layout pass of the live World at once.
    static void LayoutNow();

protected:
    void OnListedChanged(bool listed) override;

private:
    friend struct LayoutSystem;
    engine::Rect Compute(std::uint64_t pass);
    void ApplyToElements();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    engine::Rect _rect;
    std::uint64_t _pass = 0;
};

}  // namespace engine
