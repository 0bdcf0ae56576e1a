/*
 * Keeps track of which level the characters talk to: SetRunning stores a handle to it, and Running
 * casts that back to NpcLevel on each call, trying the GamePlayManager next.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"

namespace game {

void NpcLevel::SetRunning(engine::Behaviour& level) {
    // Checked before the handle is stored, so a refused behaviour leaves the earlier one
    // published.
    if (!dynamic_cast<NpcLevel*>(&level))
        throw engine::ArgumentError("The running level '" + level.GetGameObject().Name() +
                                    "' does not offer the character operations.");
    _running = engine::Handle<engine::Behaviour>(&level);
}

NpcLevel& NpcLevel::Running() {
    if (engine::Behaviour* published = _running.Get())
        if (auto* level = dynamic_cast<NpcLevel*>(published)) return *level;
    if (auto* level = dynamic_cast<NpcLevel*>(GamePlayManager::Ins.Get())) return *level;
    throw engine::NotImplementedError("No running level: a character needs one for its level operations.");
}

}  // namespace game
