#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"

#include "engine/data/Json.h"

namespace game {

void EmojiDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    std::string animationName = EmojiAnimationName;
    bool isEvil = IsEvilAction;
    engine::Json::ReadField(fields, "EmojiAnimationName", animationName);
    engine::Json::ReadField(fields, "IsEvilAction", isEvil);
    EmojiAnimationName = std::move(animationName);
    IsEvilAction = isEvil;
}

void EmojiDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<EmojiDataSO>("EmojiDataSO");
}

}  // namespace game
