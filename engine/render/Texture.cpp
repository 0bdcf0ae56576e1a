/*
 * Keeps texture pixels in one row-by-row array and gives materials named floats and a shader. Each
 * pixel method runs CheckBlock before it computes an index, which keeps the indexing in range; the
 * reading ones also require a readable texture. Material floats must be added by AddFloat,
 * directly or through ReadFields, before SetFloat can change them.
 */
#include "engine/render/Texture.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/data/Json.h"

namespace engine {

Texture::Texture(int width, int height, bool readable) : _readable(readable) {
    // Must precede the size product below, where a negative value would turn into a huge unsigned
    // one. Zero is accepted and gives an empty array.
    if (width < 0 || height < 0) throw ArgumentOutOfRangeError("A texture's size must not be negative.");
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color(0, 0, 0, 0));
}

void Texture::CheckReadable() const {
    if (!_readable) throw InvalidOperationError("The texture '" + Name() + "' is not readable.");
}

void Texture::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
    // In 64 bits, so that no sum of the four can overflow.
    const long long x0 = x, y0 = y, w = blockWidth, h = blockHeight;
    // In a texture 4 wide, x = 3 with width 1 passes and x = 4 with width 1 fails, while an empty
    // block at x = 4 still passes.
    if (x0 < 0 || y0 < 0 || w < 0 || h < 0 || x0 + w > _width || y0 + h > _height)
        throw ArgumentOutOfRangeError("The block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                      std::to_string(blockWidth) + ", " + std::to_string(blockHeight) +
                                      ") lies outside the texture '" + Name() + "' of " +
                                      std::to_string(_width) + " x " + std::to_string(_height) + " pixels.");
}

Color Texture::GetPixel(int x, int y) const {
    CheckReadable();
    CheckBlock(x, y, 1, 1);
    // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9. The cast makes the product 64-bit on
    // 64-bit platforms.
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Texture::SetPixel(int x, int y, const Color& color) {
    CheckBlock(x, y, 1, 1);
    _pixels[static_cast<std::size_t>(y) * _width + x] = color;
}

std::vector<Color> Texture::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    CheckReadable();
    CheckBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    // Rows go by rising y and pixels by rising x within each; SetPixels consumes colours in the
    // same order, so a block can be copied back.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            out.push_back(_pixels[static_cast<std::size_t>(y + row) * _width + (x + col)]);
    return out;
}

void Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    CheckBlock(x, y, blockWidth, blockHeight);
    // Tested before the first write, so a wrong count leaves the pixels untouched.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * blockHeight)
        throw ArgumentError("SetPixels needs exactly width * height colours.");
    std::size_t i = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            _pixels[static_cast<std::size_t>(y + row) * _width + (x + col)] = colors[i++];
}

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    return AssetDatabase::Find<Shader>(name);
}

void Material::AddFloat(const std::string& name, float value) {
    _floats[name] = value;
}

bool Material::SetFloat(const std::string& name, float value) {
    auto found = _floats.find(name);
    // An unknown name or a non-finite value is refused, and the stored value stays.
    if (found == _floats.end() || !std::isfinite(value)) return false;
    found->second = value;
    return true;
}

bool Material::GetFloat(const std::string& name, float& value) const {
    auto found = _floats.find(name);
    // On a miss, value is left as the caller set it.
    if (found == _floats.end()) return false;
    value = found->second;
    return true;
}

void Material::ReadFields(const nlohmann::ordered_json& fields) {
    std::shared_ptr<Shader> shader;
    // Read into a local, so the current shader is replaced only when the read succeeds.
    if (AssetDatabase::ReadReference(fields, "shader", shader)) _shader = std::move(shader);
    std::map<std::string, float> floats;
    // Floats are merged: names not listed keep their values.
    if (Json::ReadField(fields, "floats", floats))
        for (const auto& [name, value] : floats) AddFloat(name, value);
}

void RegisterRenderAssetTypes() {
    AssetDatabase::RegisterType<Texture>("Texture");
    AssetDatabase::RegisterType<Shader>("Shader");
    AssetDatabase::RegisterType<Material>("Material");
}

}  // namespace engine
