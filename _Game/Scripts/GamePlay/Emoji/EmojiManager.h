#pragma once
// The scene's holder of the emoji list. Its set-up does nothing and no part of the game reads it.
//
// Authored: "_emojiListDataSo" (an EmojiListDataSO).
#include <memory>

#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"
#include "engine/scene/Authoring.h"
#include "velmora/Core/Obj/Singleton.h"

namespace game {

class EmojiManager : public velmora::Singleton<EmojiManager> {
public:
    const std::shared_ptr<EmojiListDataSO>& EmojiListDataSo() const { return _emojiListDataSo; }

    static void AuthoredFields(engine::FieldList<EmojiManager>& fields) {
        fields.Add("_emojiListDataSo", &EmojiManager::_emojiListDataSo);
    }

protected:
    void OnCreateSingleton() override {}

private:
    std::shared_ptr<EmojiListDataSO> _emojiListDataSo;
};

}  // namespace game
