#pragma once
// Textures, materials and shaders: what renderers and lightmaps refer to. There are no pixels.
//
// Contract:
// - Texture, Shader and Material are data assets shared by reference; two textures are the same
//   texture only when they are the same object (identity, never the name).
// - Authored forms (AssetDatabase types registered by RegisterRenderAssetTypes()):
//     Texture  {}                               (a name only)
//     Shader   {}                               (a name only)
//     Material {"shader": "<shader name>"}      (optional; a name that is no Shader does not fit)
// - Shader::Find(name) gives the loaded shader of that name, or nullptr.
// - A material's shader may be replaced at run time (SetShader); materials are shared by every
//   renderer that lists them.
#include <memory>
#include <string>

#include "engine/data/DataAsset.h"

namespace engine {

class Texture : public DataAsset {};

class Shader : public DataAsset {
public:
    static std::shared_ptr<const Shader> Find(const std::string& name);
};

class Material : public DataAsset {
public:
    const std::shared_ptr<const Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<const Shader> shader) { _shader = std::move(shader); }
    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    std::shared_ptr<const Shader> _shader;
};

void RegisterRenderAssetTypes();

}  // namespace engine
