#pragma once
// One cell of the bow shop: a bow's picture with its locked, unlocked and selected looks.
//
// Rules:
// - Setup(bow): keeps the bow, hides "_selectGo", "_render" shows the bow's RenderSprite.
// - Every frame (once set up): "_lock", "_lockMask", "_unlock" and "_selectGo" hidden; an unlocked bow
//   shows "_unlock", gets an opaque white "_render" and shows "_selectGo" exactly while it is the
//   selected bow; a locked bow shows "_lock" and "_lockMask" and never the selected mark. Set without
//   spawn hooks.
// - ButtonSelect(): WeaponManager::TrySelectWeapon(bow) (only an unlocked bow that is not selected
//   changes the selection). Its click is an authored ButtonController event.
// - Authored: "_selectGo", "_lock", "_unlock", "_lockMask" (objects), "_render" (an Image).
#include <memory>

#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"

namespace game {

class ButtonBowIConController : public engine::Behaviour {
public:
    void Setup(const std::shared_ptr<WeaponDataSO>& weaponDataSo);
    void ButtonSelect();
    const std::shared_ptr<WeaponDataSO>& WeaponData() const { return _weaponData; }

    static void AuthoredFields(engine::FieldList<ButtonBowIConController>& fields) {
        fields.Add("_selectGo", &ButtonBowIConController::_selectGo)
            .Add("_lock", &ButtonBowIConController::_lock)
            .Add("_unlock", &ButtonBowIConController::_unlock)
            .Add("_lockMask", &ButtonBowIConController::_lockMask)
            .Add("_render", &ButtonBowIConController::_render);
    }

protected:
    void Update() override;

private:
    std::shared_ptr<WeaponDataSO> _weaponData;
    engine::Handle<engine::GameObject> _selectGo;
    engine::Handle<engine::GameObject> _lock;
    engine::Handle<engine::GameObject> _unlock;
    engine::Handle<engine::GameObject> _lockMask;
    engine::Handle<engine::Image> _render;
};

}  // namespace game
