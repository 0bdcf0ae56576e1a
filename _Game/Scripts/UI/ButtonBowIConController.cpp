/*
 * Keeps one shop cell in line with its bow by polling. Update asks the bow for its state every
 * frame, so an unlock or selection made elsewhere shows up without an event. Show touches an
 * object only when its active state differs, so an unchanged cell causes no activation calls.
 */
#include "_Game/Scripts/UI/ButtonBowIConController.h"

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

namespace {
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    engine::GameObject* go = object.Get();
    if (go && go->ActiveSelf() != show) velmora::Obj::SetActive(go, show, false);
}
}  // namespace

void ButtonBowIConController::Setup(const std::shared_ptr<WeaponDataSO>& weaponDataSo) {
    _weaponData = weaponDataSo;
    Show(_selectGo, false);
    if (engine::Image* render = _render.Get())
        render->SetSprite(weaponDataSo ? weaponDataSo->RenderSprite() : nullptr);
}

void ButtonBowIConController::Update() {
    // A null bow leaves the looks as they are.
    if (!_weaponData) return;
    const bool unlocked = _weaponData->IsUnlocked();
    Show(_lock, !unlocked);
    Show(_lockMask, !unlocked);
    Show(_unlock, unlocked);
    Show(_selectGo, unlocked && _weaponData->IsSelected());
    // Only ever set to white; a locked bow keeps its present colour.
    if (unlocked)
        if (engine::Image* render = _render.Get()) render->SetColor(engine::Color::White());
}

void ButtonBowIConController::ButtonSelect() {
    if (WeaponManager* weapons = WeaponManager::Ins.Get(); weapons && _weaponData)
        weapons->TrySelectWeapon(_weaponData);
}

}  // namespace game
