#pragma once
// One emoji: a data asset naming everything the game shows for it.
//
// Authored fields (besides Guid): "IntId" (required: one of the EmojiType values), "EmojiName"
// (text), "UIEmojiControllerPrefab", "EmojiBulletControllerPrefab",
// "EmojiWorldPopUpControllerPrefab", "EmojiCoupleObjControllerPrefab" (template names, or null),
// "EmojiAnimationName" (text) and "IsEvilAction" (bool, false).
//
// Rules:
// - A field not listed above, or an IntId that is missing or is no EmojiType value does not fit: ReadFields
// throws JsonError at
//   "IntId", so the load reports the file.
// - Templates are named, and looked up when asked for, so templates may load after the assets that
//   name them; a template accessor gives nullptr when none is named or it is not loaded.
// - Emojis are compared as the same asset; Type() is for behaviour that depends on which emoji it is.
// - Never changed at run time.
#include <memory>
#include <string>

#include "_Game/Scripts/GamePlay/Emoji/EmojiType.h"
#include "engine/scene/Template.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace game {

class EmojiDataSO : public SerializableScriptableObject {
public:
    EmojiType Type() const { return static_cast<EmojiType>(IntId()); }
    const std::string& EmojiName() const { return _emojiName; }
    const std::string& EmojiAnimationName() const { return _emojiAnimationName; }
    bool IsEvilAction() const { return _isEvilAction; }

    std::shared_ptr<const engine::Template> UIEmojiControllerPrefab() const;
    std::shared_ptr<const engine::Template> EmojiBulletControllerPrefab() const;
    std::shared_ptr<const engine::Template> EmojiWorldPopUpControllerPrefab() const;
    std::shared_ptr<const engine::Template> EmojiCoupleObjControllerPrefab() const;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();

private:
    std::string _emojiName;
    std::string _uiEmojiControllerPrefab;
    std::string _emojiBulletControllerPrefab;
    std::string _emojiWorldPopUpControllerPrefab;
    std::string _emojiCoupleObjControllerPrefab;
    std::string _emojiAnimationName;
    bool _isEvilAction = false;
};

}  // namespace game
