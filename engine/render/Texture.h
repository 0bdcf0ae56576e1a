#pragma once
// Textures, materials and shaders: what renderers, sprites and lightmaps refer to.
//
// Contract:
// - Texture, Shader and Material are data assets shared by reference; two textures are the same
//   texture only when they are the same object (identity, never the name).
// - A texture made with a size (Texture(width, height)) holds width x height pixels in the engine's
//   default format for new textures (RGBA32: four float channels here), all (0, 0, 0, 0) at first,
//   row 0 at the bottom. Its filter mode is Bilinear unless set. It is readable unless made with
//   readable false: reading the pixels of a texture that is not readable throws
//   InvalidOperationError. A block of pixels (x, y, width, height) must lie inside the texture
//   (ArgumentOutOfRangeError otherwise); SetPixels takes exactly width * height colours, row by row
//   from the bottom (ArgumentError otherwise). Apply() uploads the pixels: nothing is drawn, so it
//   only counts (ApplyCount). An authored Texture ({}) has no pixels (0 x 0).
// - Authored forms (AssetDatabase types registered by RegisterRenderAssetTypes()):
//     Texture  {}                               (a name only)
//     Shader   {}                               (a name only)
//     Material {"shader": "<shader name>",      (optional; a name that is no Shader does not fit)
//               "floats": {"_Rotation": 0}}     (optional; the float properties and their values)
// - Shader::Find(name) gives the loaded shader of that name, or nullptr.
// - A material's shader may be replaced at run time (SetShader); materials are shared by every
//   renderer that lists them.
// - Float properties: a material has the float properties it was authored (or given with
//   AddFloat) with. SetFloat(name, v) on one of them sets it and returns true; on a name the material
//   does not have, or with a value that is not finite, it returns false and changes nothing (a
//   misspelt name is seen, not silently made). GetFloat(name, out) gives true and the value, or false
//   leaving out as it was. "floats" must be an object of numbers (else the load reports the file).
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureFormat { RGBA32 };

class Texture : public DataAsset {
public:
    Texture() = default;
    // Throws ArgumentOutOfRangeError for a negative size.
    Texture(int width, int height, bool readable = true);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return TextureFormat::RGBA32; }
    engine::FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(engine::FilterMode mode) { _filterMode = mode; }
    bool IsReadable() const { return _readable; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void Apply() { ++_applyCount; }
    std::size_t ApplyCount() const { return _applyCount; }

private:
    void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;
    void CheckReadable() const;

    int _width = 0;
    int _height = 0;
    bool _readable = true;
    engine::FilterMode _filterMode = engine::FilterMode::Bilinear;
    std::vector<Color> _pixels;
    std::size_t _applyCount = 0;
};

class Shader : public DataAsset {
public:
    static std::shared_ptr<const Shader> Find(const std::string& name);
};

class Material : public DataAsset {
public:
    const std::shared_ptr<const Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<const Shader> shader) { _shader = std::move(shader); }
    // Adds (or resets) a float property.
    void AddFloat(const std::string& name, float value = 0);
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    std::shared_ptr<const Shader> _shader;
    std::map<std::string, float, std::less<>> _floats;
};

void RegisterRenderAssetTypes();

}  // namespace engine
