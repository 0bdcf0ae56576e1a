/*
 * Copies the part of a texture that a sprite covers into a new texture. Every check runs before
 * the new texture is made.
 */
#include "velmora/Core/UI/Image/TextureExtensions.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace velmora {

namespace {

// A coordinate cut to whole pixels; one too large for an int is beyond every texture anyway.
long long WholePixels(float v) {
    // Converting a NaN, an infinity or a huge float to an integer is undefined, so these become
    // -1, which the caller's range check refuses. Other values lose their fraction: 3.9 gives 3,
    // and -0.5 gives 0 and is accepted.
    if (!std::isfinite(v) || std::fabs(v) > 1e15f) return -1;
    return static_cast<long long>(std::trunc(v));
}

}  // namespace

std::shared_ptr<engine::Texture> TextureExtensions::GetSlicedSpriteTexture(const engine::Sprite& sprite) {
    const std::shared_ptr<engine::Texture>& source = sprite.Texture();
    if (!source) throw engine::ArgumentError("The sprite '" + sprite.Name() + "' has no texture to cut.");
    if (!source->IsReadable())
        throw engine::InvalidOperationError("The texture '" + source->Name() + "' of the sprite '" +
                                            sprite.Name() + "' is not readable.");
    const engine::Rect r = sprite.TextureRect();
    const long long x = WholePixels(r.x), y = WholePixels(r.y), w = WholePixels(r.width),
                    h = WholePixels(r.height);
    // The sums are made in long long, where values of up to 1e15 cannot overflow. A rectangle may
    // touch the edge: x 96 with width 32 fits a texture 128 wide.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > source->Width() || y + h > source->Height())
        throw engine::ArgumentOutOfRangeError(
            "The rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
            ", " + std::to_string(h) + ") of the sprite '" + sprite.Name() + "' lies beyond its texture '" +
            source->Name() + "' of " + std::to_string(source->Width()) + " x " +
            std::to_string(source->Height()) + " pixels.");
    // The range check has bounded these values by the texture's size, so it has to stay ahead of
    // the narrowing to int.
    const int xi = static_cast<int>(x), yi = static_cast<int>(y), wi = static_cast<int>(w),
              hi = static_cast<int>(h);
    auto texture = std::make_shared<engine::Texture>(wi, hi);
    texture->SetFilterMode(source->GetFilterMode());
    const std::vector<engine::Color> pixels = source->GetPixels(xi, yi, wi, hi);
    texture->SetPixels(0, 0, wi, hi, pixels);
    texture->Apply();
    return texture;
}

}  // namespace velmora
