#pragma once
// UI colours and sorting.
//
// Contract:
// - MulRootColor(graphic, color): every graphic on graphic's object and its active descendants
//   (duplicates removed) gets its colour multiplied by color, component by component.
// - DiviveRootColor(graphic, color): the same collection; each colour is divided by color,
//   component by component, except that a channel whose divisor is 0 is left unchanged (a division
//   by zero would write an infinite or not-a-number colour).
// - SetOrderInLayer(object, orderInLayer): takes the object's canvas, adding one when it has none,
//   switches its sorting override on and sets its sorting order; then has the scheduler
//   (ScheduleManager::Ins, on itself) switch the override on once more after 0.001 s of unscaled
//   time, so a layout pass that resets it in between does not win. Returns true. A missing object (null,
//   torn down or waiting for its Destroy) is refused: nothing changes and it returns false. A canvas
//   destroyed before the deferred switch is skipped; with no live scheduler there is no deferred switch.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIGraphic.h"

namespace velmora {

class UIExtensions {
public:
    UIExtensions() = delete;

    static void MulRootColor(engine::Graphic& graphic, const engine::Color& color);
    static void DiviveRootColor(engine::Graphic& graphic, const engine::Color& color);
    static bool SetOrderInLayer(engine::GameObject* object, int orderInLayer);
};

}  // namespace velmora
