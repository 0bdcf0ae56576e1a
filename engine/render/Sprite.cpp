/*
 * Builds sprites from a plain size, a texture rectangle or authored fields. All three routes go
 * through SetSize, so a bad size throws before it is stored.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void Sprite::SetSize(float width, float height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0)
        throw std::invalid_argument("A sprite's size must be finite and not negative.");
    _width = width;
    _height = height;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(std::move(name));
    sprite->SetSize(width, height);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<engine::Texture> texture,
                                       Rect rect) {
    if (!texture) throw std::invalid_argument("A sprite cut from a texture needs the texture.");
    // Only the position is checked here; the width and height are checked by SetSize through the
    // other Create.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y))
        throw std::invalid_argument("A sprite's rectangle must be finite.");
    auto sprite = Create(std::move(name), rect.width, rect.height);
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    return sprite;
}

void Sprite::ReadFields(const nlohmann::ordered_json& fields) {
    // Starting from 0 rather than the current size means an omitted field resets that dimension
    // instead of keeping its old value.
    float width = 0;
    float height = 0;
    Json::ReadField(fields, "width", width);
    Json::ReadField(fields, "height", height);
    SetSize(width, height);
}

void Sprite::RegisterAssetType() {
    AssetDatabase::RegisterType<Sprite>("Sprite");
}

}  // namespace engine
