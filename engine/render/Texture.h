#pragma once
// Textures, materials and shaders: what renderers and lightmaps refer to. There are no pixels.
//
// Contract:
// - Texture, Shader and Material are data assets shared by reference; two textures are the same
//   texture only when they are the same object (identity, never the name).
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
#include <map>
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
