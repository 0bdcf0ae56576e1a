/*
 * Registers the asset types and then the component types that character files and templates need,
 * all from one call that must come before any of those files are loaded.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcAuthoring.h"

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/EmojiFaceAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCAudioController.h"
#include "_Game/Scripts/GamePlay/NPC/NPCFaceAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Authoring.h"
#include "velmora/FrameworkStartup.h"

namespace game {

void RegisterNpcTypes() {
    velmora::FrameworkStartup::RegisterAssetTypes();
    engine::RegisterAnimationAssetTypes();
    NpcDataSO::RegisterAssetType();

    using engine::ComponentRegistry;
    // The string is the name the type is registered under, separate from the C++ identifier. A new
    // character component needs its own line here, and changing a string changes the name that
    // authored data has to use.
    ComponentRegistry::Register<NpcVeskaController>("NpcVeskaController");
    ComponentRegistry::Register<NPCAnimController>("NPCAnimController");
    ComponentRegistry::Register<EmojiFaceAnimController>("EmojiFaceAnimController");
    ComponentRegistry::Register<NPCFaceAnimController>("NPCFaceAnimController");
    ComponentRegistry::Register<NPCAudioController>("NPCAudioController");
    ComponentRegistry::Register<NpcPathController>("NpcPathController");
}

}  // namespace game
