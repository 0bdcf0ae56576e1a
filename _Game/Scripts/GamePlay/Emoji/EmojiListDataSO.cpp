#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"

#include <stdexcept>
#include <string>

#include "engine/data/Json.h"

namespace game {

std::shared_ptr<EmojiDataSO> EmojiListDataSO::Find(EmojiType type) const {
    for (const auto& emoji : _emojiDataList)
        if (emoji && emoji->Type() == type) return emoji;
    return nullptr;
}

void EmojiListDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("EmojiDataList");
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::JsonError("expected an array", "EmojiDataList");
    std::vector<std::shared_ptr<EmojiDataSO>> list;
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            list.push_back(engine::AssetDatabase::FindNamed<EmojiDataSO>((*found)[i]));
        } catch (const engine::JsonError& e) {
            throw e.Within("[" + std::to_string(i) + "]").Within("EmojiDataList");
        }
    }
    _emojiDataList = std::move(list);
}

void EmojiListDataSO::OnValidate() {
    for (std::size_t i = 0; i < _emojiDataList.size(); ++i) {
        if (!_emojiDataList[i]) throw std::invalid_argument("EmojiDataList[" + std::to_string(i) + "] is empty");
        for (std::size_t j = 0; j < i; ++j)
            if (_emojiDataList[j]->Type() == _emojiDataList[i]->Type())
                throw std::invalid_argument("EmojiDataList[" + std::to_string(i) + "] and [" + std::to_string(j) +
                                            "] are both " + std::string(EmojiTypeName(_emojiDataList[i]->Type())));
    }
}

void EmojiListDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<EmojiListDataSO>("EmojiListDataSO");
}

}  // namespace game
