/*
 * Tints whole groups of UI graphics at once and gives an object its own sorting order. Both colour
 * methods collect their targets through the same helper, then read and write each graphic's colour
 * in turn. The sorting method changes the canvas immediately and leaves a second, smaller step to
 * the scheduler.
 */
#include "velmora/Core/UI/UIExtensions.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "velmora/Common/Helper/IEnumerableExtensions.h"
#include "velmora/Common/Schedule/ScheduleManager.h"

namespace velmora {

namespace {

std::vector<engine::Graphic*> RootGraphics(engine::Graphic& graphic) {
    std::vector<engine::Graphic*> graphics =
        graphic.GetGameObject().GetComponentsInChildren<engine::Graphic>();
    // A graphic listed twice would be tinted twice: multiplying 1.0 by 0.5 would end at 0.25
    // instead of 0.5.
    IEnumerableExtensions::ResolveDuplicateItem(graphics);
    return graphics;
}

float Divide(float value, float by) {
    return by == 0.0f ? value : value / by;
}

}  // namespace

void UIExtensions::MulRootColor(engine::Graphic& graphic, const engine::Color& color) {
    for (engine::Graphic* g : RootGraphics(graphic)) g->SetColor(g->GetColor() * color);
}

void UIExtensions::DiviveRootColor(engine::Graphic& graphic, const engine::Color& color) {
    for (engine::Graphic* g : RootGraphics(graphic)) {
        const engine::Color c = g->GetColor();
        g->SetColor({Divide(c.r, color.r), Divide(c.g, color.g), Divide(c.b, color.b), Divide(c.a, color.a)});
    }
}

bool UIExtensions::SetOrderInLayer(engine::GameObject* object, int orderInLayer) {
    if (!object || !object->IsAlive() || object->IsDestroyRequested()) return false;
    engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) canvas = &object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(orderInLayer);
    if (ScheduleManager* scheduler = ScheduleManager::Ins.Get()) {
        // The callback outlives this call, so it holds a handle it can test rather than a raw
        // canvas pointer.
        const engine::Handle<engine::Canvas> handle(canvas);
        scheduler->ScheduleRealTime(scheduler, 0.001f, [handle] {
            if (engine::Canvas* c = handle.Get()) c->SetOverrideSorting(true);
        });
    }
    return true;
}

}  // namespace velmora
