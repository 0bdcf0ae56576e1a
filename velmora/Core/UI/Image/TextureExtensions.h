#pragma once
// Textures cut from sprites.
//
// Contract:
// - GetSlicedSpriteTexture(sprite): the sprite's rectangle in its texture, each of x, y, width and
//   height cut to a whole number of pixels (towards zero), becomes a new texture of that size in the
//   default format for new textures, with the filter mode of the sprite's texture; the rectangle's
//   pixels are copied into it and it is applied. The caller owns the new texture.
// - Refused, with nothing made: a sprite with no texture (engine::ArgumentError), a texture that is
//   not readable (engine::InvalidOperationError), and a rectangle that does not lie inside its
//   texture (engine::ArgumentOutOfRangeError naming the sprite, the rectangle and the texture's size).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace velmora {

class TextureExtensions {
public:
    TextureExtensions() = delete;

    static std::shared_ptr<engine::Texture> GetSlicedSpriteTexture(const engine::Sprite& sprite);
};

}  // namespace velmora
