/*
 * Awake stores the object's canvas in a handle that OnEnable reads later, so Awake has to run
 * first.
 */
#include "velmora/Core/ObjectLayer/UILayer.h"

#include "engine/scene/GameObject.h"

namespace velmora {

void UILayer::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetPlaneDistance(_planedistance);
}

void UILayer::OnEnable() {
    if (engine::Canvas* canvas = _canvas.Get(); canvas && !canvas->IsEnabled()) canvas->SetEnabled(true);
}

}  // namespace velmora
