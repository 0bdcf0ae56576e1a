#pragma once
// One character kind: its sex, walking and turning speeds, stop-point wait, sounds and the settings
// of every emoji it can show. Authored, never changed at run time.
//
// Authored fields (besides Guid and IntId), references by asset name:
//   "IsMale" (bool, true), "_moveSpeed" (m/s, above 0), "_angularSpeed" (0 or more),
//   "_stopDuration" (s, 0 or more), "_vomitDuration" (s),
//   "KissSound", "FightSound", "AngrySound", "BgEvilSound", "BgHiphopSound", "CrySound", "CrySoundBig",
//   "LaughterSound", "VimitSound" (AudioClipInfoSO, or null for silence),
//   "_npcEmojiSettingInfo": {"NpcEmojiSettingDataList": [{
//       "NpcEmojiType": "<EmojiDataSO>", "Sprite": "<Sprite>" or null, "Duration": s,
//       "MeetFarAwayFromCenter": m (0.5), "UINpcLevelTargetController": "<template>" or null,
//       "AnimReactToMaleMaleCouple": [trigger, ...], "AmimReactToFemaleMaleCouple": [...],
//       "AnimReactToFemaleFemaleCouple": [...]}, ...]}
// A value of the wrong type, a name no loaded asset has, an entry without its emoji, or a speed or
// duration out of range refuses the file, naming the field (for example
// "_npcEmojiSettingInfo.NpcEmojiSettingDataList[2].Duration: ..."); the asset is left as it was.
//
// GetEmojiSettingData(emoji) gives the first entry for that emoji asset (the same asset, not an equal
// one); a kind without one throws engine::InvalidOperationError naming the kind and the emoji, so the
// caller's step fails there (inside a routine the engine logs it and ends that routine).
#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/render/Sprite.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace game {

struct NpcEmojiSettingData {
    std::shared_ptr<EmojiDataSO> NpcEmojiType;
    std::shared_ptr<engine::Sprite> Sprite;
    float Duration = 0;
    float MeetFarAwayFromCenter = 0.5f;
    // The name of the HUD row template; nothing reads it.
    std::string UINpcLevelTargetController;
    std::vector<std::string> AnimReactToMaleMaleCouple;
    std::vector<std::string> AmimReactToFemaleMaleCouple;
    std::vector<std::string> AnimReactToFemaleFemaleCouple;
};

struct NpcEmojiSettingInfo {
    std::vector<NpcEmojiSettingData> NpcEmojiSettingDataList;

    const NpcEmojiSettingData& GetEmojiSettingData(const std::shared_ptr<EmojiDataSO>& emojiDataSO) const;
};

class NpcDataSO : public SerializableScriptableObject {
public:
    bool IsMale = true;
    std::shared_ptr<velmora::AudioClipInfoSO> KissSound;
    std::shared_ptr<velmora::AudioClipInfoSO> FightSound;
    std::shared_ptr<velmora::AudioClipInfoSO> AngrySound;
    std::shared_ptr<velmora::AudioClipInfoSO> BgEvilSound;
    std::shared_ptr<velmora::AudioClipInfoSO> BgHiphopSound;
    std::shared_ptr<velmora::AudioClipInfoSO> CrySound;
    std::shared_ptr<velmora::AudioClipInfoSO> CrySoundBig;
    std::shared_ptr<velmora::AudioClipInfoSO> LaughterSound;
    std::shared_ptr<velmora::AudioClipInfoSO> VimitSound;

    const game::NpcEmojiSettingInfo& NpcEmojiSettingInfo() const { return _npcEmojiSettingInfo; }
    float MoveSpeed() const { return _moveSpeed; }
    float AngularSpeed() const { return _angularSpeed; }
    float StopDuration() const { return _stopDuration; }
    float VomitDuration() const { return _vomitDuration; }

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();

private:
    game::NpcEmojiSettingInfo _npcEmojiSettingInfo;
    float _moveSpeed = 1;
    float _angularSpeed = 5;
    float _stopDuration = 1;
    float _vomitDuration = 0;
};

}  // namespace game
