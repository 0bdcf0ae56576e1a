/*
 * Holds the rules for changing, storing and repairing the player's record. Level and coin changes
 * write the new value first and then raise their events, so listeners read the new state. Loading
 * goes through ReadStoredUserData, which strips whatever does not fit from the JSON before the
 * from_json functions see it, and the bow data is then settled by ResolveDefault. The table in
 * StoredParts and the to_json and from_json pairs describe the same fields and have to change
 * together.
 */
#include "_Game/Scripts/User/UserData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"
#include "engine/scene/World.h"
#include "velmora/Common/Helper/StringExtensions.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace game {

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Callers do their sum in 64 bits and narrow it here, so 2147483647 + 1 gives 2147483647 and does
// not overflow.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kMin, kMax));
}

// A text that may be null in the stored record.
void WriteOptional(nlohmann::ordered_json& json, const char* name, const std::optional<std::string>& value) {
    // An absent value is written as an explicit null, so the key is present in every stored
    // record.
    json[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
// Three cases: a missing key leaves the value as it was, null clears it, and anything else is read
// as text. The text goes through a local, so a read that throws leaves the old value in place.
void ReadOptional(const nlohmann::ordered_json& json, const char* name, std::optional<std::string>& value) {
    const auto found = json.find(name);
    if (found == json.end()) return;
    if (found->is_null()) {
        value.reset();
        return;
    }
    std::string text;
    engine::Json::ReadField(json, name, text);
    value = std::move(text);
}
}  // namespace

// ---- Level ----------------------------------------------------------------------------------

std::int32_t LevelData::GetAssetLevel() {
    throw engine::NotImplementedError("LevelData.GetAssetLevel is not implemented.");
}

// The same limit at which LevelUp saturates.
std::int32_t LevelData::GetMaxLevelCount() {
    return kMax;
}

// Raises the level-up event before the general change event. Both are raised, and true is
// returned, even when the level already stands at the largest int and does not move.
bool LevelData::LevelUp(const std::string& /*source*/) {
    CurrentLevel = Saturate(static_cast<std::int64_t>(CurrentLevel) + 1);
    LevelUpEvent.Invoke();
    LevelChangeEvent.Invoke();
    return true;
}

// Takes the level without a range check, so zero and negative levels are stored as given. Only the
// change event is raised, also when the level stays the same.
bool LevelData::SetLevel(std::int32_t toLevel, const std::string& /*source*/) {
    CurrentLevel = toLevel;
    LevelChangeEvent.Invoke();
    return true;
}

void to_json(nlohmann::ordered_json& json, const LevelData& value) {
    json = nlohmann::ordered_json::object();
    json["CurrentLevel"] = value.CurrentLevel;
}
void from_json(const nlohmann::ordered_json& json, LevelData& value) {
    engine::detail::RequireJsonObject(json, "LevelData");
    engine::Json::ReadField(json, "CurrentLevel", value.CurrentLevel);
}

// ---- Coins ----------------------------------------------------------------------------------

std::int32_t CurrencyData::GetMaxCurrencyContain() {
    return kMax;
}

// The one place where coins are changed by Set, Add and Remove. The logged delta is what really
// moved after saturation: adding 10 at 2147483640 logs 7. The event is raised even when the count
// did not move, while the log entry is skipped then. The delta is computed in 64 bits because a
// jump between the two ends of the range does not fit in 32.
std::int32_t CurrencyData::Change(std::int64_t to, const std::string& source) {
    const std::int32_t before = Count;
    Count = Saturate(to);
    if (Count != before && engine::World::Current())
        GameEventLog::Add("coins", {{"delta", std::to_string(static_cast<std::int64_t>(Count) - before)},
                                    {"count", std::to_string(Count)},
                                    {"source", source}});
    CurrenCyChangeEvent.Invoke();
    return Count;
}

std::int32_t CurrencyData::Set(std::int32_t count, const std::string& source) {
    return Change(count, source);
}
std::int32_t CurrencyData::Add(std::int32_t count, const std::string& source) {
    // Widened before the addition; in 32 bits the sum could overflow before Saturate sees it. A
    // negative count lowers the coins.
    return Change(static_cast<std::int64_t>(Count) + count, source);
}
std::int32_t CurrencyData::Remove(std::int32_t count, const std::string& source) {
    // The wide subtraction also covers a count of -2147483648, whose negation has no 32-bit form.
    return Change(static_cast<std::int64_t>(Count) - count, source);
}

void to_json(nlohmann::ordered_json& json, const CurrencyData& value) {
    json = nlohmann::ordered_json::object();
    json["Count"] = value.Count;
}
void from_json(const nlohmann::ordered_json& json, CurrencyData& value) {
    engine::detail::RequireJsonObject(json, "CurrencyData");
    engine::Json::ReadField(json, "Count", value.Count);
}

// ---- Bows -----------------------------------------------------------------------------------

bool WeaponStorageData::IsAllWeaponUnlocked() const {
    WeaponManager* manager = WeaponManager::Ins.Get();
    if (!manager) return false;
    // Compares numbers only, not ids, so it relies on ResolveDefault having removed duplicates. A
    // null list counts as zero bows.
    const std::size_t unlocked = WeaponUnlockeds ? WeaponUnlockeds->size() : 0;
    return unlocked >= manager->WeaponDataSos().size();
}

// Takes the standard bow and the catalogue from the live UserManager. Without a manager both are
// absent: a record with no selected bow then ends with no selection and an empty list, and stored
// ids are not checked against a catalogue.
void WeaponStorageData::ResolveDefault() {
    UserManager* user = UserManager::Ins.Get();
    std::optional<std::string> standard;
    if (user && user->StandartWeapon()) standard = user->StandartWeapon()->Guid();
    ResolveDefault(standard, user ? user->WeaponCatalog().get() : nullptr);
}

// The order of the steps matters. The suggestion is checked first because the branch for an
// undefined selection returns early; the selection is corrected before the last step, which adds
// it to the unlocked list.
void WeaponStorageData::ResolveDefault(const std::optional<std::string>& standardId,
                                       const BowProgressDataSO* catalogue) {
    // A stored suggestion that names no bow of the catalogue (a bow since removed, a hand-edited
    // record) is no suggestion: the next offer draws a new one instead of failing.
    if (catalogue && velmora::StringExtensions::IsDefined(SuggestWeaponId) &&
        !catalogue->Find(*SuggestWeaponId))
        SuggestWeaponId.reset();
    if (!velmora::StringExtensions::IsDefined(CurrentWeaponId)) {
        CurrentPercent = 0;
        CurrentWeaponId = standardId;
        // Replaces the whole list, so bows listed in a record without a selection are dropped.
        // Without a standard bow the list becomes empty, not null.
        WeaponUnlockeds = standardId ? std::vector<std::string>{*standardId} : std::vector<std::string>{};
        return;
    }
    // A selection that names no bow of the catalogue (a bow since removed, a hand-edited record)
    // falls back to the standard bow without taking away the bows the player has.
    if (!WeaponUnlockeds) WeaponUnlockeds.emplace();
    std::vector<std::string>& unlocked = *WeaponUnlockeds;
    // A bow is unlocked once, however often a record lists it (the count of unlocked bows says when
    // all are).
    for (std::size_t i = 1; i < unlocked.size();) {
        // Looks for the entry among those before it. After an erase the next entry has moved into
        // place i, so i stays put: for a, b, a the entry at 2 is found at 0 and erased, leaving a,
        // b.
        if (std::find(unlocked.begin(), unlocked.begin() + static_cast<std::ptrdiff_t>(i), unlocked[i]) !=
            unlocked.begin() + static_cast<std::ptrdiff_t>(i))
            unlocked.erase(unlocked.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Without a standard bow to fall back on, an unknown selection is kept. CurrentWeaponId is
    // known to hold a value here, since the undefined case has returned.
    if (catalogue && standardId && !catalogue->Find(*CurrentWeaponId)) CurrentWeaponId = standardId;
    // The selected bow is one the player has.
    if (std::find(unlocked.begin(), unlocked.end(), *CurrentWeaponId) == unlocked.end())
        unlocked.push_back(*CurrentWeaponId);
}

void to_json(nlohmann::ordered_json& json, const WeaponStorageData& value) {
    json = nlohmann::ordered_json::object();
    json["CurrentPercent"] = value.CurrentPercent;
    json["WeaponUnlockeds"] = value.WeaponUnlockeds ? nlohmann::ordered_json(*value.WeaponUnlockeds)
                                                    : nlohmann::ordered_json(nullptr);
    WriteOptional(json, "CurrentWeaponId", value.CurrentWeaponId);
    WriteOptional(json, "SuggestWeaponId", value.SuggestWeaponId);
}
void from_json(const nlohmann::ordered_json& json, WeaponStorageData& value) {
    engine::detail::RequireJsonObject(json, "WeaponStorageData");
    engine::Json::ReadField(json, "CurrentPercent", value.CurrentPercent);
    // Null and a missing key differ, as in ReadOptional: null clears the list, a missing key
    // leaves it alone.
    if (const auto found = json.find("WeaponUnlockeds"); found != json.end()) {
        if (found->is_null()) {
            value.WeaponUnlockeds.reset();
        } else {
            std::vector<std::string> list;
            engine::Json::ReadField(json, "WeaponUnlockeds", list);
            value.WeaponUnlockeds = std::move(list);
        }
    }
    ReadOptional(json, "CurrentWeaponId", value.CurrentWeaponId);
    ReadOptional(json, "SuggestWeaponId", value.SuggestWeaponId);
}

// ---- The record -----------------------------------------------------------------------------

namespace {
// How a stored value is checked before it is read: whether `value` would fit the field.
using FitCheck = void (*)(const nlohmann::ordered_json& value);

// Reads into a throwaway value of the field's type. Success is a plain return; a misfit shows as
// the engine::JsonError that ReadStoredUserData catches.
template <typename T>
void Fits(const nlohmann::ordered_json& value) {
    T read{};
    engine::Json::Read(value, read);
}
// For the optional fields, whose null is a valid stored value and must not be reported as a
// problem.
template <typename T>
void FitsOrNull(const nlohmann::ordered_json& value) {
    if (!value.is_null()) Fits<T>(value);
}

// Name is the JSON key exactly as to_json writes it.
struct StoredField {
    const char* Name;
    FitCheck Check;
};
struct StoredPart {
    const char* Name;
    std::vector<StoredField> Fields;
};

// The fields a stored record may have. A field that is saved but not listed here would be removed
// as unknown at the next load and fall back to its default, and a type that differs from the
// member's would test the wrong thing. The table is built once, and returning it by reference lets
// iterators from separate calls be compared.
const std::vector<StoredPart>& StoredParts() {
    static const std::vector<StoredPart> parts = {
        {"GameSetting",
         {{"Music", &Fits<std::int32_t>}, {"Sound", &Fits<std::int32_t>}, {"Vibrate", &Fits<bool>}}},
        {"LevelData", {{"CurrentLevel", &Fits<std::int32_t>}}},
        {"CurrencyData", {{"Count", &Fits<std::int32_t>}}},
        {"WeaponStorageData",
         {{"CurrentPercent", &Fits<std::int32_t>},
          {"WeaponUnlockeds", &FitsOrNull<std::vector<std::string>>},
          {"CurrentWeaponId", &FitsOrNull<std::string>},
          {"SuggestWeaponId", &FitsOrNull<std::string>}}},
    };
    return parts;
}

// The stored value, short enough for a log line.
std::string Shown(const nlohmann::ordered_json& value) {
    constexpr std::size_t Longest = 60;
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw while a problem is being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > Longest) text = text.substr(0, Longest) + "...";
    return text;
}

// The description is made before the erase, because it quotes the stored value. The key must not
// refer into the JSON being erased; the callers pass copies.
void LeaveOut(nlohmann::ordered_json& part, const std::string& key, const std::string& path,
              const std::string& reason, std::vector<std::string>& problems) {
    problems.push_back(path + ": " + reason + " (stored " + Shown(part[key]) + ")");
    part.erase(key);
}
}  // namespace

// Works on the parsed JSON and converts it only at the end, so one bad field costs only itself.
// With CurrentLevel stored as a text, LevelData is left as an empty object, the level becomes 1
// and the coins are kept. Only text that does not parse, or is no object, fails as a whole at this
// stage.
UserData ReadStoredUserData(std::string_view text, std::vector<std::string>& problems) {
    nlohmann::ordered_json record = engine::Json::Parse(text);
    engine::detail::RequireJsonObject(record, "UserData");
    // The keys are copied first, since erasing entries while iterating over the object would
    // invalidate the iteration.
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    for (const std::string& key : keys) {
        const auto part = std::find_if(StoredParts().begin(), StoredParts().end(),
                                       [&](const StoredPart& p) { return key == p.Name; });
        if (part == StoredParts().end()) {
            LeaveOut(record, key, key, "no field of the record", problems);
            continue;
        }
        // The reference is taken afresh for each key, because an erase in the record can move its
        // other parts.
        nlohmann::ordered_json& stored = record[key];
        // A part that is no object has no fields to check singly, so it is removed whole.
        if (!stored.is_object()) {
            LeaveOut(record, key, key,
                     "expected an object, got " + engine::detail::DescribeJson(stored) +
                         "; its fields take their defaults",
                     problems);
            continue;
        }
        std::vector<std::string> names;
        for (const auto& item : stored.items()) names.push_back(item.key());
        for (const std::string& name : names) {
            const std::string path = key + "." + name;
            const auto field = std::find_if(part->Fields.begin(), part->Fields.end(),
                                            [&](const StoredField& f) { return name == f.Name; });
            if (field == part->Fields.end()) {
                LeaveOut(stored, name, path, "no field of the record", problems);
                continue;
            }
            // Only JSON misfits are handled here; other exceptions leave the function.
            try {
                field->Check(stored[name]);
            } catch (const engine::JsonError& e) {
                const std::string where = e.Path().empty() ? "" : " at " + e.Path();
                LeaveOut(stored, name, path, e.Reason() + where + "; it takes its default", problems);
            }
        }
    }
    // The mended JSON is written out and read again through DeserializeObject, so that the record
    // also gets its OnDeserializeData step.
    return velmora::DataExtensions::DeserializeObject<UserData>(engine::Json::Dump(record));
}

void to_json(nlohmann::ordered_json& json, const UserData& value) {
    json = nlohmann::ordered_json::object();
    json["GameSetting"] = value.GameSetting;
    json["LevelData"] = value.LevelData;
    json["CurrencyData"] = value.CurrencyData;
    json["WeaponStorageData"] = value.WeaponStorageData;
}
// Parts removed by ReadStoredUserData are simply missing here and keep their default members.
void from_json(const nlohmann::ordered_json& json, UserData& value) {
    engine::detail::RequireJsonObject(json, "UserData");
    engine::Json::ReadField(json, "GameSetting", value.GameSetting);
    engine::Json::ReadField(json, "LevelData", value.LevelData);
    engine::Json::ReadField(json, "CurrencyData", value.CurrencyData);
    engine::Json::ReadField(json, "WeaponStorageData", value.WeaponStorageData);
}

}  // namespace game
