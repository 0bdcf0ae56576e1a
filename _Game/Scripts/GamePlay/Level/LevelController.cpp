/*
 * Readies a level for play: selects the first emoji, clears the targets, and only then hands both
 * lists to the HUD, whose rows are thus built from unticked targets.
 */
#include "_Game/Scripts/GamePlay/Level/LevelController.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void LevelController::Setup() {
    // An empty emoji list gives a record with a null emoji, as front() needs an element.
    if (GamePlayManager* level = GamePlayManager::Ins.Get())
        level->SetRuntimeLevelData(_levelEmojiList.empty() ? nullptr : _levelEmojiList.front());
    for (auto& target : _levelTargetInfo.LevelTargetDatas) target.IsOk = false;
    if (auto* hud = velmora::Obj::GetSingle<CanvasGamePlayController>(true))
        hud->SetLevelData(_levelEmojiList, _levelTargetInfo);
}

}  // namespace game
