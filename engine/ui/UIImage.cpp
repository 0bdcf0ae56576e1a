/*
 * Guards the fill amount and resizes around the centre: a 100 x 100 rectangle at (0, 0) with a 40
 * x 20 sprite moves to (30, 40).
 */
#include "engine/ui/UIImage.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) {
    if (!std::isnan(value)) _fillAmount = Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    const Vector2 centre = ScreenRect().Center();
    SetScreenRect(Rect(centre.x - _sprite->Width() / 2, centre.y - _sprite->Height() / 2, _sprite->Width(),
                       _sprite->Height()));
}

}  // namespace engine
