#include "_Game/Scripts/Progress/BowProgressDataSO.h"

namespace game {

std::shared_ptr<WeaponDataSO> BowProgressDataSO::Find(const std::string& guid) const {
    for (const auto& w : _weaponDataSOs)
        if (w && w->Guid() == guid) return w;
    return nullptr;
}

void BowProgressDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("WeaponDataSOs");
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::JsonError("expected an array", "WeaponDataSOs");
    std::vector<std::shared_ptr<WeaponDataSO>> list;
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            list.push_back(engine::AssetDatabase::FindNamed<WeaponDataSO>((*found)[i]));
        } catch (const engine::JsonError& e) {
            throw e.Within("[" + std::to_string(i) + "]").Within("WeaponDataSOs");
        }
    }
    _weaponDataSOs = std::move(list);
}

void BowProgressDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<BowProgressDataSO>("BowProgressDataSO");
}

}  // namespace game
