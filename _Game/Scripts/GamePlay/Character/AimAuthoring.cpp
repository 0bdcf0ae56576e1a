#include "_Game/Scripts/GamePlay/Character/AimAuthoring.h"

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Authoring.h"

namespace game {

void RegisterAimTypes() {
    engine::RegisterAnimationAssetTypes();
    MainCharacterSettingSO::RegisterAssetType();

    using engine::ComponentRegistry;
    using engine::FieldList;
    ComponentRegistry::Register<engine::Animator>("Animator");
    ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<engine::VirtualCamera>("VirtualCamera", [](FieldList<engine::VirtualCamera>& f) {
        f.Add("priority", &engine::VirtualCamera::SetPriority).Add("fieldOfView", &engine::VirtualCamera::SetFieldOfView);
    });
    ComponentRegistry::Register<engine::TrailRenderer>("TrailRenderer", [](FieldList<engine::TrailRenderer>& f) {
        f.Add<bool>("emitting", &engine::TrailRenderer::SetEmitting).Add<bool>("enabled", &engine::Renderer::SetEnabled);
    });
    ComponentRegistry::Register<engine::SphereCollider>("SphereCollider", [](FieldList<engine::SphereCollider>& f) {
        f.Add("radius", &engine::SphereCollider::SetRadius)
            .Add<engine::Vector3>("center", &engine::Collider::SetCenter)
            .Add<bool>("isTrigger", &engine::Collider::SetIsTrigger);
    });
    ComponentRegistry::Register<MainCharacterController>("MainCharacterController");
    ComponentRegistry::Register<MainCharacterSpawnPointController>("MainCharacterSpawnPointController");
    ComponentRegistry::Register<WeaponController>("WeaponController");
    ComponentRegistry::Register<BulletController>("BulletController");
}

}  // namespace game
