/*
 * Passes a button's emoji to the level that is running at the click.
 */
#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

namespace game {

void UIEmojiController::ButtonSelect() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->SelectEmoji(_emojiData);
}

}  // namespace game
