/*
 * Loads a list of emoji assets, checks it and finds an emoji by its type.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"

#include <stdexcept>
#include <string>

#include "_Game/Scripts/ReadReferenceList.h"

namespace game {

// Goes through the list in authored order and skips empty entries, so it does not depend on
// OnValidate having passed.
std::shared_ptr<EmojiDataSO> EmojiListDataSO::Find(EmojiType type) const {
    for (const auto& emoji : _emojiDataList)
        if (emoji && emoji->Type() == type) return emoji;
    return nullptr;
}

void EmojiListDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    ReadReferenceList(fields, "EmojiDataList", _emojiDataList);
}

void EmojiListDataSO::OnValidate() {
    for (std::size_t i = 0; i < _emojiDataList.size(); ++i) {
        if (!_emojiDataList[i])
            throw std::invalid_argument("EmojiDataList[" + std::to_string(i) + "] is empty");
        // Compares each entry with the earlier ones only, which are already known not to be empty.
        // For three entries the pairs are 1-0, 2-0 and 2-1.
        for (std::size_t j = 0; j < i; ++j)
            if (_emojiDataList[j]->Type() == _emojiDataList[i]->Type())
                throw std::invalid_argument("EmojiDataList[" + std::to_string(i) + "] and [" +
                                            std::to_string(j) + "] are both " +
                                            std::string(EmojiTypeName(_emojiDataList[i]->Type())));
    }
}

void EmojiListDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<EmojiListDataSO>("EmojiListDataSO");
}

}  // namespace game
