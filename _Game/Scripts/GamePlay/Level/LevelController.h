#pragma once
// The root component of a level template: the level's emoji buttons and its targets. The template
// also holds the level's characters (and, once the player's character exists, its spawn point).
//
// Rules:
// - Authored: "_levelEmojiList" (EmojiDataSO names, in button order; the first is selected at start)
//   and "_levelTargetInfo" (see LevelTargetInfo.h). The game's content check refuses a level with no
//   emoji (see LevelContentCheck.h).
// - Setup(): the running level (GamePlayManager::Ins) gets a fresh runtime record holding the first
//   emoji; every target is cleared (IsOk false); then the play HUD (CanvasGamePlayController, found
//   with inactive panels included) builds the level's buttons and target rows. A missing running
//   level or HUD skips its step.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Level/LevelTargetInfo.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class LevelController : public engine::Behaviour {
public:
    const std::vector<std::shared_ptr<EmojiDataSO>>& LevelEmojiList() const { return _levelEmojiList; }
    game::LevelTargetInfo& LevelTargetInfo() { return _levelTargetInfo; }

    void Setup();

    static void AuthoredFields(engine::FieldList<LevelController>& fields) {
        fields.Add("_levelEmojiList", &LevelController::_levelEmojiList)
            .Add("_levelTargetInfo", &LevelController::_levelTargetInfo);
    }

private:
    std::vector<std::shared_ptr<EmojiDataSO>> _levelEmojiList;
    game::LevelTargetInfo _levelTargetInfo;
};

}  // namespace game
