#pragma once
// A list of emojis, authored once.
//
// Authored fields (besides Guid and IntId): "EmojiDataList", a list of EmojiDataSO names.
// Rules:
// - After a load (OnValidate) the list must hold no empty entry and no two emojis of one type;
//   otherwise the load reports the asset.
// - Find(type) is the listed emoji of that type, or nullptr.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"

namespace game {

class EmojiListDataSO : public SerializableScriptableObject {
public:
    const std::vector<std::shared_ptr<EmojiDataSO>>& EmojiDataList() const { return _emojiDataList; }
    std::shared_ptr<EmojiDataSO> Find(EmojiType type) const;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    void OnValidate() override;
    static void RegisterAssetType();

private:
    std::vector<std::shared_ptr<EmojiDataSO>> _emojiDataList;
};

}  // namespace game
