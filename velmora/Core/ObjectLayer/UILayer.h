#pragma once
// The layer marker of a UI canvas.
//
// Contract:
// - At creation (Awake) it takes the canvas of its own object and sets the canvas's plane distance to
//   its authored plane distance (1 by default). Each time it is enabled (OnEnable) it enables that
//   canvas when the canvas is disabled. Without a canvas on the object both steps do nothing.
// - It joins the layer system only while it is a gameplay canvas (the default): a canvas marked
//   otherwise stays on when the UI layers are switched off.
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "velmora/Core/ObjectLayer/BaseLayer.h"

namespace velmora {

class UILayer : public BaseLayer {
public:
    bool IsJoinLayerSystem() const override { return _isGameplayCanvas; }

    engine::Canvas* Canvas() const { return _canvas.Get(); }
    bool IsGameplayCanvas() const { return _isGameplayCanvas; }

    // Authoring: set by the template that builds the object, before it is created.
    void SetPlaneDistance(float distance) { _planedistance = distance; }
    void SetIsGameplayCanvas(bool value) { _isGameplayCanvas = value; }

    void Awake() override;
    void OnEnable() override;

private:
    float _planedistance = 1;
    engine::Handle<engine::Canvas> _canvas;
    bool _isGameplayCanvas = true;
};

}  // namespace velmora
