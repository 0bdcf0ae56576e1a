#pragma once
// One emoji: a data asset whose IntId is its EmojiType value (the part characters read).
//
// Authored fields (besides Guid and IntId): "EmojiAnimationName" (text: the trigger characters play
// for it) and "IsEvilAction" (bool, false when absent). A value of the wrong type refuses the file.
#include <string>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace game {

class EmojiDataSO : public SerializableScriptableObject {
public:
    std::string EmojiAnimationName;
    bool IsEvilAction = false;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();
};

}  // namespace game
