/*
 * Fills a character kind from JSON and answers which settings it has for an emoji. ReadFields
 * reads the values into a local copy, hands the nested settings to ReadSettingInfo, which calls
 * ReadSetting for each entry, and assigns this class's own members only once everything has been
 * accepted. A refusal travels up as a JsonError that gains one piece of its path at each level.
 * GetEmojiSettingData later searches the stored list in file order.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/data/Json.h"

namespace game {

namespace {

// Reads record[name] with the strict rules, then checks it against a lower bound.
void ReadBounded(const nlohmann::ordered_json& record, const char* name, float& out, float atLeast,
                 bool strictly) {
    // Works on a local value, so out keeps its earlier content when the field is not read or is
    // refused.
    float value = out;
    if (!engine::Json::ReadField(record, name, value)) return;
    // Infinity would pass the comparison, hence the finite test. With a bound of 0, a value of 0
    // is refused when strictly is set (_moveSpeed) and accepted otherwise (_stopDuration).
    const bool fits = std::isfinite(value) && (strictly ? value > atLeast : value >= atLeast);
    if (!fits)
        throw engine::JsonError(std::string("expected a number ") + (strictly ? "above " : "of at least ") +
                                    std::to_string(atLeast) + ", got " + record.at(name).dump(),
                                name);
    out = value;
}

NpcEmojiSettingData ReadSetting(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw engine::JsonError("expected an object, got " + json.dump());
    NpcEmojiSettingData data;
    engine::AssetDatabase::ReadReference(json, "NpcEmojiType", data.NpcEmojiType);
    // GetEmojiSettingData skips entries without an emoji, so such an entry could never be found;
    // it is refused here instead.
    if (!data.NpcEmojiType) throw engine::JsonError("every entry names its emoji", "NpcEmojiType");
    engine::AssetDatabase::ReadReference(json, "Sprite", data.Sprite);
    ReadBounded(json, "Duration", data.Duration, 0, false);
    ReadBounded(json, "MeetFarAwayFromCenter", data.MeetFarAwayFromCenter, 0, false);
    // An explicit null is treated like an absent key and leaves the name empty, so null never
    // reaches the string read.
    if (auto t = json.find("UINpcLevelTargetController"); t != json.end() && !t->is_null())
        engine::Json::ReadField(json, "UINpcLevelTargetController", data.UINpcLevelTargetController);
    engine::Json::ReadField(json, "AnimReactToMaleMaleCouple", data.AnimReactToMaleMaleCouple);
    engine::Json::ReadField(json, "AmimReactToFemaleMaleCouple", data.AmimReactToFemaleMaleCouple);
    engine::Json::ReadField(json, "AnimReactToFemaleFemaleCouple", data.AnimReactToFemaleFemaleCouple);
    return data;
}

NpcEmojiSettingInfo ReadSettingInfo(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw engine::JsonError("expected an object, got " + json.dump());
    NpcEmojiSettingInfo info;
    const auto list = json.find("NpcEmojiSettingDataList");
    // No list is accepted and gives empty settings, after which each lookup on this kind throws.
    if (list == json.end()) return info;
    try {
        if (!list->is_array()) throw engine::JsonError("expected an array, got " + list->dump());
        for (std::size_t i = 0; i < list->size(); ++i) {
            try {
                info.NpcEmojiSettingDataList.push_back(ReadSetting((*list)[i]));
            } catch (const engine::JsonError& e) {
                // Each catch adds its own step in front: a bad Duration in the third entry gains
                // [2] here, then the list's name below, then _npcEmojiSettingInfo in ReadFields.
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    } catch (const engine::JsonError& e) {
        throw e.Within("NpcEmojiSettingDataList");
    }
    return info;
}

}  // namespace

// Compares pointers, so the first entry wins when an emoji is listed twice, and a null emoji
// matches nothing and throws. The reference points into the list and dangles once ReadFields
// replaces that list.
const NpcEmojiSettingData& NpcEmojiSettingInfo::GetEmojiSettingData(
    const std::shared_ptr<EmojiDataSO>& emojiDataSO) const {
    for (const auto& data : NpcEmojiSettingDataList)
        if (data.NpcEmojiType && data.NpcEmojiType == emojiDataSO) return data;
    throw engine::InvalidOperationError("The character kind has no setting for the emoji '" +
                                        (emojiDataSO ? emojiDataSO->Name() : std::string("none")) + "'.");
}

void NpcDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    // Everything is read into a copy first, so a refused file leaves the asset as it was.
    NpcDataSO next;
    // The copy starts from the current values, not the class defaults: with _angularSpeed at 7 and
    // no such field in the file, it stays 7 instead of falling back to 5.
    next.IsMale = IsMale;
    next._moveSpeed = _moveSpeed;
    next._angularSpeed = _angularSpeed;
    next._stopDuration = _stopDuration;
    next._vomitDuration = _vomitDuration;
    engine::Json::ReadField(fields, "IsMale", next.IsMale);
    ReadBounded(fields, "_moveSpeed", next._moveSpeed, 0, true);
    ReadBounded(fields, "_angularSpeed", next._angularSpeed, 0, false);
    ReadBounded(fields, "_stopDuration", next._stopDuration, 0, false);
    engine::Json::ReadField(fields, "_vomitDuration", next._vomitDuration);
    // One table of names and member pointers drives both the reading loop and the final
    // assignment, so a sound added here is covered by both.
    const std::pair<const char*, std::shared_ptr<velmora::AudioClipInfoSO> NpcDataSO::*> sounds[] = {
        {"KissSound", &NpcDataSO::KissSound},         {"FightSound", &NpcDataSO::FightSound},
        {"AngrySound", &NpcDataSO::AngrySound},       {"BgEvilSound", &NpcDataSO::BgEvilSound},
        {"BgHiphopSound", &NpcDataSO::BgHiphopSound}, {"CrySound", &NpcDataSO::CrySound},
        {"CrySoundBig", &NpcDataSO::CrySoundBig},     {"LaughterSound", &NpcDataSO::LaughterSound},
        {"VimitSound", &NpcDataSO::VimitSound},
    };
    for (const auto& [name, member] : sounds) {
        next.*member = this->*member;
        engine::AssetDatabase::ReadReference(fields, name, next.*member);
    }
    next._npcEmojiSettingInfo = _npcEmojiSettingInfo;
    if (auto info = fields.find("_npcEmojiSettingInfo"); info != fields.end()) {
        try {
            // A present key replaces the whole list; entries are not merged with the earlier ones.
            next._npcEmojiSettingInfo = ReadSettingInfo(*info);
        } catch (const engine::JsonError& e) {
            throw e.Within("_npcEmojiSettingInfo");
        }
    }
    // Only plain assignments and moves remain from here on, and none of them can throw, so these
    // members change together or not at all.
    IsMale = next.IsMale;
    _moveSpeed = next._moveSpeed;
    _angularSpeed = next._angularSpeed;
    _stopDuration = next._stopDuration;
    _vomitDuration = next._vomitDuration;
    for (const auto& [name, member] : sounds) this->*member = std::move(next.*member);
    _npcEmojiSettingInfo = std::move(next._npcEmojiSettingInfo);
}

void NpcDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<NpcDataSO>("NpcDataSO");
}

}  // namespace game
