/*
 * Loads the authored bow list and finds bows in it by Guid with a linear scan.
 */
#include "_Game/Scripts/Progress/BowProgressDataSO.h"

#include "_Game/Scripts/ReadReferenceList.h"

namespace game {

std::shared_ptr<WeaponDataSO> BowProgressDataSO::Find(const std::string& guid) const {
    // Empty slots are null and skipped; among equal Guids the first in authored order wins.
    for (const auto& w : _weaponDataSOs)
        if (w && w->Guid() == guid) return w;
    return nullptr;
}

void BowProgressDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    ReadReferenceList(fields, "WeaponDataSOs", _weaponDataSOs);
}

void BowProgressDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<BowProgressDataSO>("BowProgressDataSO");
}

}  // namespace game
