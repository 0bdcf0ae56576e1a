#include "_Game/Scripts/User/UserData.h"

#include <algorithm>
#include <limits>

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"
#include "velmora/Common/Helper/StringExtensions.h"

namespace game {

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kMin, kMax));
}

// A text that may be null in the stored record.
void WriteOptional(nlohmann::ordered_json& json, const char* name, const std::optional<std::string>& value) {
    json[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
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

std::int32_t LevelData::GetMaxLevelCount() {
    return kMax;
}

bool LevelData::LevelUp(const std::string& /*source*/) {
    CurrentLevel = Saturate(static_cast<std::int64_t>(CurrentLevel) + 1);
    LevelUpEvent.Invoke();
    LevelChangeEvent.Invoke();
    return true;
}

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

std::int32_t CurrencyData::Change(std::int64_t to) {
    Count = Saturate(to);
    CurrenCyChangeEvent.Invoke();
    return Count;
}

std::int32_t CurrencyData::Set(std::int32_t count, const std::string& /*source*/) {
    return Change(count);
}
std::int32_t CurrencyData::Add(std::int32_t count, const std::string& /*source*/) {
    return Change(static_cast<std::int64_t>(Count) + count);
}
std::int32_t CurrencyData::Remove(std::int32_t count, const std::string& /*source*/) {
    return Change(static_cast<std::int64_t>(Count) - count);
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
    const std::size_t unlocked = WeaponUnlockeds ? WeaponUnlockeds->size() : 0;
    return unlocked >= manager->WeaponDataSos().size();
}

void WeaponStorageData::ResolveDefault() {
    UserManager* user = UserManager::Ins.Get();
    std::optional<std::string> standard;
    if (user && user->StandartWeapon()) standard = user->StandartWeapon()->Guid();
    ResolveDefault(standard, user ? user->WeaponCatalog().get() : nullptr);
}

void WeaponStorageData::ResolveDefault(const std::optional<std::string>& standardId,
                                       const BowProgressDataSO* catalogue) {
    if (!velmora::StringExtensions::IsDefined(CurrentWeaponId)) {
        CurrentPercent = 0;
        CurrentWeaponId = standardId;
        WeaponUnlockeds = standardId ? std::vector<std::string>{*standardId} : std::vector<std::string>{};
        return;
    }
    // A selection that names no bow of the catalogue (a bow since removed, a hand-edited record)
    // falls back to the standard bow without taking away the bows the player has.
    if (!WeaponUnlockeds) WeaponUnlockeds.emplace();
    if (catalogue && standardId && !catalogue->Find(*CurrentWeaponId)) {
        CurrentWeaponId = standardId;
        if (std::find(WeaponUnlockeds->begin(), WeaponUnlockeds->end(), *standardId) ==
            WeaponUnlockeds->end())
            WeaponUnlockeds->push_back(*standardId);
    }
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

void to_json(nlohmann::ordered_json& json, const UserData& value) {
    json = nlohmann::ordered_json::object();
    json["GameSetting"] = value.GameSetting;
    json["LevelData"] = value.LevelData;
    json["CurrencyData"] = value.CurrencyData;
    json["WeaponStorageData"] = value.WeaponStorageData;
}
void from_json(const nlohmann::ordered_json& json, UserData& value) {
    engine::detail::RequireJsonObject(json, "UserData");
    engine::Json::ReadField(json, "GameSetting", value.GameSetting);
    engine::Json::ReadField(json, "LevelData", value.LevelData);
    engine::Json::ReadField(json, "CurrencyData", value.CurrencyData);
    engine::Json::ReadField(json, "WeaponStorageData", value.WeaponStorageData);
}

}  // namespace game
