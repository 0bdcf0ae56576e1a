#include "engine/render/Texture.h"

#include <cmath>

#include "engine/data/Json.h"

namespace engine {

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    return AssetDatabase::Find<Shader>(name);
}

void Material::AddFloat(const std::string& name, float value) {
    _floats[name] = value;
}

bool Material::SetFloat(const std::string& name, float value) {
    auto found = _floats.find(name);
    if (found == _floats.end() || !std::isfinite(value)) return false;
    found->second = value;
    return true;
}

bool Material::GetFloat(const std::string& name, float& value) const {
    auto found = _floats.find(name);
    if (found == _floats.end()) return false;
    value = found->second;
    return true;
}

void Material::ReadFields(const nlohmann::ordered_json& fields) {
    std::shared_ptr<Shader> shader;
    if (AssetDatabase::ReadReference(fields, "shader", shader)) _shader = std::move(shader);
    std::map<std::string, float> floats;
    if (Json::ReadField(fields, "floats", floats))
        for (const auto& [name, value] : floats) AddFloat(name, value);
}

void RegisterRenderAssetTypes() {
    AssetDatabase::RegisterType<Texture>("Texture");
    AssetDatabase::RegisterType<Shader>("Shader");
    AssetDatabase::RegisterType<Material>("Material");
}

}  // namespace engine
