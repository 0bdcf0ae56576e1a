#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/ui/UIButton.h"

namespace game {

void UIEmojiController::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick().Add(engine::Action<>::Bind<&UIEmojiController::ButtonSelect>(this));
}

void UIEmojiController::ButtonSelect() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->SelectEmoji(_emojiData);
}

}  // namespace game
