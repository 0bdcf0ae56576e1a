#include "_Game/Scripts/GamePlay/NPC/NpcAuthoring.h"

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/EmojiFaceAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCAudioController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCFaceAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/geometry/SplineContainer.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Authoring.h"
#include "velmora/Common/FrameworkStartup.h"

namespace game {

void RegisterNpcTypes() {
    velmora::FrameworkStartup::RegisterAssetTypes();
    engine::RegisterAnimationAssetTypes();
    NpcDataSO::RegisterAssetType();

    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::Animator>("Animator");
    ComponentRegistry::Register<engine::SplineContainer>("SplineContainer");
    ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    // A character's body is what a projectile's trigger touches.
    using engine::CapsuleCollider;
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", [](engine::FieldList<CapsuleCollider>& f) {
        f.Add("center", static_cast<void (CapsuleCollider::*)(engine::Vector3)>(&CapsuleCollider::SetCenter))
            .Add("isTrigger", static_cast<void (CapsuleCollider::*)(bool)>(&CapsuleCollider::SetIsTrigger))
            .Add("radius", &CapsuleCollider::SetRadius)
            .Add("height", &CapsuleCollider::SetHeight)
            .Add("direction", &CapsuleCollider::SetDirection);
    });
    ComponentRegistry::Register<NpcVeskaController>("NpcVeskaController");
    ComponentRegistry::Register<NPCAnimController>("NPCAnimController");
    ComponentRegistry::Register<EmojiFaceAnimController>("EmojiFaceAnimController");
    ComponentRegistry::Register<NPCFaceAnimController>("NPCFaceAnimController");
    ComponentRegistry::Register<NPCAudioController>("NPCAudioController");
    ComponentRegistry::Register<NpcPathController>("NpcPathController");
}

}  // namespace game
