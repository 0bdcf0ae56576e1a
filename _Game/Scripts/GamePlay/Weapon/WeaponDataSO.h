#pragma once
// One bow: a data asset identified by its Guid.
//
// Authored fields (besides Guid and IntId): "WeaponPrefab" (the name of the bow's template, looked up
// when it is used, so templates may load after assets) and "RenderSprite" (a Sprite's name, or null).
// IsUnlocked and IsSelected read the live save record (UserManager::Ins); without one both are false.
// The template's root carries the bow's WeaponController (the player's character checks it when it
// builds the bow). CheckContent adds a problem, naming the asset, for every loaded bow that names no
// template or one that is not loaded, so a bad bow is found when the content loads, not at play.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace game {

class WeaponDataSO : public SerializableScriptableObject {
public:
    // The template of the bow's WeaponController; nullptr when none is named or it is not loaded.
    std::shared_ptr<const engine::Template> WeaponPrefab() const;
    const std::string& WeaponPrefabName() const { return _weaponPrefab; }
    const std::shared_ptr<engine::Sprite>& RenderSprite() const { return _renderSprite; }

    bool IsUnlocked() const;
    bool IsSelected() const;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();
    static void CheckContent(std::vector<std::string>& problems);

private:
    std::string _weaponPrefab;
    std::shared_ptr<engine::Sprite> _renderSprite;
};

}  // namespace game
