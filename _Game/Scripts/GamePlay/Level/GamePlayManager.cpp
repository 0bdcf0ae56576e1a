#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void GamePlayManager::Awake() {
    StartRoutine(IeInit());
}

engine::Routine GamePlayManager::IeInit() {
    Ins = this;
    // The rest of the level's set-up (template choice, the player's character, the HUD) is not built
    // yet; the level exists so that boot and the emoji effects have their running level.
    co_await engine::NextFrame{};
}

void GamePlayManager::SetRuntimeLevelData(const std::shared_ptr<EmojiDataSO>& firstSelectEmoji) {
    _runtimeLevelData = std::make_shared<game::RuntimeLevelData>();
    _runtimeLevelData->CurrentEmoji = firstSelectEmoji;
}

void GamePlayManager::SelectEmoji(const std::shared_ptr<EmojiDataSO>& emojiData) {
    if (!_runtimeLevelData) _runtimeLevelData = std::make_shared<game::RuntimeLevelData>();
    _runtimeLevelData->CurrentEmoji = emojiData;
    EmojiChangeEvent.Invoke();
    if (auto* hud = velmora::Obj::GetSingle<CanvasGamePlayController>(true)) hud->HideHandTut();
}

void GamePlayManager::ToHome() {
    if (GameManager* game = GameManager::Ins.Get()) game->ToGamePlay();
}

}  // namespace game
