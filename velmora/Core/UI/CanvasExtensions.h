#pragma once
// Canvas helpers: which canvas draws in front, and switching off the canvases in front of one.
//
// Contract:
// - IsFrontOf(canvas, compareTo): a lower render mode is in front (screen overlay 0, screen camera 1,
//   world space 2); with the same mode a higher sorting order is in front (a lower one is not); with
//   the same order `canvas` is in front when its plane distance < compareTo's + the smallest positive
//   float, so equal distances count as in front (a canvas is in front of itself).
// - SetOverlayCanvas(canvas): takes every canvas on an active scene object (in no particular order),
//   keeps those `canvas` is in front of (itself included when its object is active), disables each
//   kept canvas component and returns them. ResetOverlayCanvases(targets) enables again each one that
//   still exists.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace velmora {

class CanvasExtensions {
public:
    static bool IsFrontOf(const engine::Canvas& canvas, const engine::Canvas& compareTo);
    static std::vector<engine::Handle<engine::Canvas>> SetOverlayCanvas(const engine::Canvas& canvas);
    static void ResetOverlayCanvases(const std::vector<engine::Handle<engine::Canvas>>& targets);
};

}  // namespace velmora
