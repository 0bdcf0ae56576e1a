#pragma once
// UI images.
//
// Contract:
// - An image is a graphic that shows a sprite (none by default). Its enabled flag (Behaviour) says
//   whether it is drawn.
// - FillAmount (1 by default) is the shown fraction for filled images, kept within 0..1: a value
//   outside is clamped, a value that is not a number is ignored.
// - SetNativeSize() gives the screen rectangle the sprite's size, keeping the rectangle's centre;
//   without a sprite it does nothing.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Image final : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    void SetNativeSize();

private:
    std::shared_ptr<const Sprite> _sprite;
    float _fillAmount = 1;
};

}  // namespace engine
