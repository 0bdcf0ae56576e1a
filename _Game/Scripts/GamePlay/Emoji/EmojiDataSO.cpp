/*
 * Fills an emoji asset from its JSON fields and turns its stored template names into templates on
 * request. ReadFields refuses unknown keys, fills and checks a copy, and puts the copy in the
 * asset's place as its last step. The asset stores names alone, so it keeps no template alive.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"

#include <utility>

#include "engine/data/Json.h"

namespace game {

namespace {
std::shared_ptr<const engine::Template> Lookup(const std::string& name) {
    return name.empty() ? nullptr : engine::TemplateLibrary::Find(name);
}

// A template name, or null for none.
void ReadTemplateName(const nlohmann::ordered_json& fields, const char* key, std::string& out) {
    // An absent key leaves the earlier name in place, while an explicit null clears it.
    const auto found = fields.find(key);
    if (found == fields.end()) return;
    if (found->is_null()) {
        out.clear();
        return;
    }
    engine::Json::ReadField(fields, key, out);
}
// This list has to cover what ReadFields reads; a field added there but not here makes any file
// that uses it fail to load.
bool IsKnownField(const std::string& key) {
    for (const char* known : {"Guid", "IntId", "EmojiName", "UIEmojiControllerPrefab",
                              "EmojiBulletControllerPrefab", "EmojiWorldPopUpControllerPrefab",
                              "EmojiCoupleObjControllerPrefab", "EmojiAnimationName", "IsEvilAction"})
        if (key == known) return true;
    return false;
}
}  // namespace

std::shared_ptr<const engine::Template> EmojiDataSO::UIEmojiControllerPrefab() const {
    return Lookup(_uiEmojiControllerPrefab);
}
std::shared_ptr<const engine::Template> EmojiDataSO::EmojiBulletControllerPrefab() const {
    return Lookup(_emojiBulletControllerPrefab);
}
std::shared_ptr<const engine::Template> EmojiDataSO::EmojiWorldPopUpControllerPrefab() const {
    return Lookup(_emojiWorldPopUpControllerPrefab);
}
std::shared_ptr<const engine::Template> EmojiDataSO::EmojiCoupleObjControllerPrefab() const {
    return Lookup(_emojiCoupleObjControllerPrefab);
}

void EmojiDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    // Everything is read into a copy first, so a file with one bad field leaves the asset as it was.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!IsKnownField(it.key()))
                throw engine::JsonError("an emoji has no field '" + it.key() + "'", it.key());
    EmojiDataSO read = *this;
    // The qualified call runs the base version on the copy. A plain read.ReadFields(fields) would
    // enter this override again without end.
    read.SerializableScriptableObject::ReadFields(fields);
    // Presence is tested on the file, not on the copy: on a second load the copy still carries the
    // earlier IntId, which would hide that the file has none.
    if (!fields.contains("IntId"))
        throw engine::JsonError("an emoji needs its IntId, one of the EmojiType values", "IntId");
    if (!EmojiTypeOf(read.IntId()))
        throw engine::JsonError("the IntId " + std::to_string(read.IntId()) + " is no EmojiType value",
                                "IntId");
    engine::Json::ReadField(fields, "EmojiName", read._emojiName);
    ReadTemplateName(fields, "UIEmojiControllerPrefab", read._uiEmojiControllerPrefab);
    ReadTemplateName(fields, "EmojiBulletControllerPrefab", read._emojiBulletControllerPrefab);
    ReadTemplateName(fields, "EmojiWorldPopUpControllerPrefab", read._emojiWorldPopUpControllerPrefab);
    ReadTemplateName(fields, "EmojiCoupleObjControllerPrefab", read._emojiCoupleObjControllerPrefab);
    engine::Json::ReadField(fields, "EmojiAnimationName", read._emojiAnimationName);
    engine::Json::ReadField(fields, "IsEvilAction", read._isEvilAction);
    // The asset keeps the name it had before the read, whatever the assignment brings over.
    const std::string name = Name();
    *this = std::move(read);
    SetName(name);
}

void EmojiDataSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<EmojiDataSO>("EmojiDataSO");
}

}  // namespace game
