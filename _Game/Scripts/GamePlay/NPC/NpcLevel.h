#pragma once
// What a character asks of the running level: the level's characters, making a couple, and ticking
// the targets a hit or a couple's success may meet.
//
// Rules:
// - The running level implements NpcLevel. Running() is the level that last published itself with
//   SetRunning while its object still exists (a weak handle); failing that, the running
//   GamePlayManager (GamePlayManager::Ins) when it implements NpcLevel. With neither, Running()
//   throws engine::NotImplementedError "No running level: a character needs one for its level
//   operations.", so a character routine that needs the level ends there with the failure in the log.
// - SetRunning refuses a behaviour that does not implement NpcLevel (engine::ArgumentError).
// - NpcControllers() lists the level's characters on active objects, in scene order; entries whose
//   object has gone read as missing and are skipped by the callers.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"

namespace game {

class NpcController;

class NpcLevel {
public:
    virtual ~NpcLevel() = default;

    virtual const std::vector<engine::Handle<NpcController>>& NpcControllers() const = 0;
    virtual void MakeCouple(NpcController& npc1, NpcController& npc2) = 0;
    virtual void TriggerEmoji(NpcController& npc, const std::shared_ptr<EmojiDataSO>& emojiData) = 0;
    virtual void TriggerCoupleSuccess(NpcController& npc1, NpcController& npc2,
                                      const std::shared_ptr<EmojiDataSO>& emojiData) = 0;

    static void SetRunning(engine::Behaviour& level);
    static NpcLevel& Running();

protected:
    NpcLevel() = default;
    NpcLevel(const NpcLevel&) = default;
    NpcLevel& operator=(const NpcLevel&) = default;

private:
    static inline engine::WorldHandle<engine::Behaviour> _running;
};

}  // namespace game
