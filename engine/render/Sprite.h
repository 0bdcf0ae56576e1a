#pragma once
// Sprites: named pictures that UI images show: a name, a native size in pixels and, for a sprite
// cut from a texture, that texture and its rectangle in it.
//
// Contract:
// - A sprite is a data asset, shared by reference for the whole run (std::shared_ptr<const Sprite>).
// - Authored form (AssetDatabase type "Sprite", registered by RegisterAssetType()):
//     {"width": 128, "height": 64}   (both default to 0; negative or non-finite sizes, and values
//     that are not numbers, do not fit)
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public DataAsset {
public:
    // Throws std::invalid_argument for a negative or non-finite size.
    static std::shared_ptr<Sprite> Create(std::string name, float width = 0, float height = 0);
    // Throws std::invalid_argument for a null texture or a rectangle that is not finite or has a
    // negative size.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<engine::Texture> texture,
                                          Rect rect);

    float Width() const { return _width; }
    float Height() const { return _height; }
    Vector2 Size() const { return {_width, _height}; }
    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    Rect TextureRect() const { return _texture ? _rect : Rect{0, 0, _width, _height}; }

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();

private:
    void SetSize(float width, float height);
    float _width = 0;
    float _height = 0;
    std::shared_ptr<engine::Texture> _texture;
    Rect _rect;
};

}  // namespace engine
