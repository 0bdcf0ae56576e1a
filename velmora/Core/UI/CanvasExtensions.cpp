#include "velmora/Core/UI/CanvasExtensions.h"

#include "engine/scene/World.h"

namespace velmora {

bool CanvasExtensions::IsFrontOf(const engine::Canvas& canvas, const engine::Canvas& compareTo) {
    const int mode = static_cast<int>(canvas.GetRenderMode());
    const int otherMode = static_cast<int>(compareTo.GetRenderMode());
    if (mode != otherMode) return mode < otherMode;
    if (canvas.SortingOrder() != compareTo.SortingOrder())
        return canvas.SortingOrder() > compareTo.SortingOrder();
    // "Closer than the other's distance plus the smallest positive float": in exact arithmetic that
    // is "not farther", since no float lies strictly between two neighbours. Adding the epsilon in
    // float arithmetic would round it away and make a canvas not in front of itself.
    return canvas.PlaneDistance() <= compareTo.PlaneDistance();
}

std::vector<engine::Handle<engine::Canvas>> CanvasExtensions::SetOverlayCanvas(const engine::Canvas& canvas) {
    std::vector<engine::Handle<engine::Canvas>> kept;
    for (engine::Canvas* other : engine::FindObjectsOfType<engine::Canvas>(false)) {
        if (!other->GetGameObject().ActiveInHierarchy() || !IsFrontOf(canvas, *other)) continue;
        kept.emplace_back(other);
    }
    for (const auto& h : kept)
        if (engine::Canvas* c = h.Get()) c->SetEnabled(false);
    return kept;
}

void CanvasExtensions::ResetOverlayCanvases(const std::vector<engine::Handle<engine::Canvas>>& targets) {
    for (const auto& h : targets)
        if (engine::Canvas* c = h.Get()) c->SetEnabled(true);
}

}  // namespace velmora
