#pragma once
// One emoji button of the play HUD.
//
// Rules:
// - Authored: "_emojiData" (the button's EmojiDataSO).
// - ButtonSelect() hands the emoji to the running level (GamePlayManager::SelectEmoji); with no
//   running level it does nothing.
// - The button is a ButtonController on the same object whose authored click calls ButtonSelect, so
//   it obeys the input gates.
#include <memory>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class UIEmojiController : public engine::Behaviour {
public:
    const std::shared_ptr<EmojiDataSO>& EmojiData() const { return _emojiData; }
    void ButtonSelect();

    static void AuthoredFields(engine::FieldList<UIEmojiController>& fields) {
        fields.Add("_emojiData", &UIEmojiController::_emojiData);
    }

private:
    std::shared_ptr<EmojiDataSO> _emojiData;
};

}  // namespace game
