#pragma once
// Graphics: UI elements that draw something in a colour (images and texts).
//
// Contract:
// - A graphic is a UIElement with a colour (opaque white by default). The colour is kept as given;
//   canvas-group alpha is not folded into it (read both when drawing).
#include "engine/core/Math.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Graphic : public UIElement {
public:
    const engine::Color& GetColor() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }

private:
    engine::Color _color = engine::Color::White();
};

}  // namespace engine
