#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    return AssetDatabase::Find<Shader>(name);
}

void Material::ReadFields(const nlohmann::ordered_json& fields) {
    std::shared_ptr<Shader> shader;
    if (AssetDatabase::ReadReference(fields, "shader", shader)) _shader = std::move(shader);
}

void RegisterRenderAssetTypes() {
    AssetDatabase::RegisterType<Texture>("Texture");
    AssetDatabase::RegisterType<Shader>("Shader");
    AssetDatabase::RegisterType<Material>("Material");
}

}  // namespace engine
