/*
 * Describes a bow as loaded data and answers questions about it from elsewhere: its template from
 * the template library, its unlocked and selected state from the save record. Nothing is cached,
 * so the answers follow changes in either.
 */
#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"

#include <algorithm>

#include "_Game/Scripts/User/UserManager.h"
#include "engine/data/Json.h"

namespace game {

std::shared_ptr<const engine::Template> WeaponDataSO::WeaponPrefab() const {
    return _weaponPrefab.empty() ? nullptr : engine::TemplateLibrary::Find(_weaponPrefab);
}

bool WeaponDataSO::IsUnlocked() const {
    UserManager* user = UserManager::Ins.Get();
    if (!user) return false;
    // The list is optional in the record; when absent, the bow counts as locked.
    const auto& unlocked = user->UserData().WeaponStorageData.WeaponUnlockeds;
    return unlocked && std::find(unlocked->begin(), unlocked->end(), Guid()) != unlocked->end();
}

bool WeaponDataSO::IsSelected() const {
    UserManager* user = UserManager::Ins.Get();
    if (!user) return false;
    const auto& current = user->UserData().WeaponStorageData.CurrentWeaponId;
    return current && *current == Guid();
}

void WeaponDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    // The base class reads its part first, including the Guid that the save record comparisons
    // rely on.
    SerializableScriptableObject::ReadFields(fields);
    engine::Json::ReadField(fields, "WeaponPrefab", _weaponPrefab);
    engine::AssetDatabase::ReadReference(fields, "RenderSprite", _renderSprite);
}

// Has to run after the templates are loaded, or bows with a valid name would be reported as not
// loaded.
void WeaponDataSO::CheckContent(std::vector<std::string>& problems) {
    for (const auto& bow : engine::AssetDatabase::FindAll<WeaponDataSO>()) {
        if (bow->_weaponPrefab.empty())
            problems.push_back("data: the bow '" + bow->Name() + "' names no WeaponPrefab template");
        else if (!bow->WeaponPrefab())
            problems.push_back("data: the bow '" + bow->Name() + "' names the WeaponPrefab template '" +
                               bow->_weaponPrefab + "', which is not loaded");
    }
}

void WeaponDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<WeaponDataSO>("WeaponDataSO");
}

}  // namespace game
