/*
 * Registers the animator assets and the aim setting as data assets, and the components of
 * character, spawn point, bow and projectile under string names. The strings are separate from the
 * C++ class names, so renaming a class does not change them, while changing a string breaks the
 * templates that use it.
 */
#include "_Game/Scripts/GamePlay/Character/AimAuthoring.h"

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Authoring.h"

namespace game {

void RegisterAimTypes() {
    engine::RegisterAnimationAssetTypes();
    MainCharacterSettingSO::RegisterAssetType();

    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainCharacterController>("MainCharacterController");
    ComponentRegistry::Register<MainCharacterSpawnPointController>("MainCharacterSpawnPointController");
    ComponentRegistry::Register<WeaponController>("WeaponController");
    ComponentRegistry::Register<BulletController>("BulletController");
}

}  // namespace game
