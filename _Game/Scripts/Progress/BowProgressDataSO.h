#pragma once
// The list of every bow, authored once. The save record's owner checks a stored selection against it.
//
// Authored fields (besides Guid and IntId): "WeaponDataSOs", a list of WeaponDataSO names.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"

namespace game {

class BowProgressDataSO : public SerializableScriptableObject {
public:
    const std::vector<std::shared_ptr<WeaponDataSO>>& WeaponDataSOs() const { return _weaponDataSOs; }
    // The bow whose Guid is `guid`, or nullptr.
    std::shared_ptr<WeaponDataSO> Find(const std::string& guid) const;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();

private:
    std::vector<std::shared_ptr<WeaponDataSO>> _weaponDataSOs;
};

}  // namespace game
