#pragma once
// The player's save record: settings, level, coins and bows.
//
// Stored as one JSON object (DataExtensions), fields in declaration order; a key that is missing
// keeps its default. Never stored: the change events. The bow ids are null until resolved, and are
// written as null then, as the first stored record shows:
//   {"GameSetting":{"Music":100,"Sound":100,"Vibrate":true},"LevelData":{"CurrentLevel":1},
//    "CurrencyData":{"Count":0},"WeaponStorageData":{"CurrentPercent":0,"WeaponUnlockeds":null,
//    "CurrentWeaponId":null,"SuggestWeaponId":null}}
//
// Rules:
// - Coin changes (Set, Add, Remove) have no floor (the count may go below zero) but saturate at the
//   ends of the 32-bit range instead of wrapping; each raises the change event once. A change that
//   moves the count goes to the game's event log (when a World is live) before the event, as "coins"
//   {"delta": the change made, "count": the new count, "source": the caller's source}. The game's
//   sources: "win" (a level won), "x5" (the five-fold victory claim), "ad" (a coin ad of the bow
//   panels), "purchase" (a bow bought), "cheat" (the debug panel).
// - LevelUp raises the level by one, saturating at the largest int; SetLevel sets it as given.
// - ResolveDefault (run after every load): a record with no selected bow (null, empty or "UnDefined")
//   gets progress 0 and the standard bow as its selected and only unlocked bow. With a catalogue, a
//   selected id that names no bow of it selects the standard bow instead and adds it to the unlocked
//   list, keeping the other bows and the progress; a missing unlocked list is created. An id listed
//   more than once is kept once (its first place), and a selected bow missing from the list is added
//   at its end. With a catalogue, a defined suggestion that names no bow of it is cleared (null), so
//   it counts as none.
// - ReadStoredUserData(text, problems) reads a stored record field by field: a value that does not fit
//   its field (a text for Music, 12.5 coins, a level of 1e30, numbers in the unlocked list, a part that
//   is no object) is left out, so that field keeps its default, and so is a key that is no field of
//   the record; each is described in `problems`, naming the field ("LevelData.CurrentLevel: ..."). The
//   rest of the record is kept, and OnDeserializeData runs as DataExtensions::DeserializeObject runs it.
//   Text that is not JSON, or JSON that is no object, throws engine::JsonError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"
#include "velmora/Core/Data/IDataStorage.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"
#include "velmora/_Game/Monitize/Currency/IGameCurrency.h"
#include "velmora/_Game/Monitize/LevelData/ILevelData.h"

namespace game {

class BowProgressDataSO;

struct GameSettingData {
    std::int32_t Music = 100;
    std::int32_t Sound = 100;
    bool Vibrate = true;

    bool operator==(const GameSettingData&) const = default;
};
ENGINE_JSON_RECORD(GameSettingData, Music, Sound, Vibrate)

class LevelData final : public velmora::leveldata::ILevelData {
public:
    std::int32_t CurrentLevel = 1;
    velmora::SequeneEventControl<> LevelUpEvent;
    velmora::SequeneEventControl<> LevelChangeEvent;

    std::int32_t GetCurrentLevel() override { return CurrentLevel; }
    std::int32_t GetAssetLevel() override;
    std::int32_t GetMaxLevelCount() override;
    bool LevelUp(const std::string& source) override;
    bool CouldLevelUp() override { return true; }
    bool SetLevel(std::int32_t toLevel, const std::string& source) override;
    velmora::SequeneEventControl<>& GetEventLevelUp() override { return LevelUpEvent; }
    velmora::SequeneEventControl<>& GetEventLevelChange() override { return LevelChangeEvent; }
};
void to_json(nlohmann::ordered_json& json, const LevelData& value);
void from_json(const nlohmann::ordered_json& json, LevelData& value);

class CurrencyData final : public velmora::currency::IGameCurrency {
public:
    std::int32_t Count = 0;
    velmora::SequeneEventControl<> CurrenCyChangeEvent;

    std::int32_t GetCurrentCurrency() override { return Count; }
    std::int32_t GetMaxCurrencyContain() override;
    std::int32_t Set(std::int32_t count, const std::string& source) override;
    std::int32_t Add(std::int32_t count, const std::string& source) override;
    std::int32_t Remove(std::int32_t count, const std::string& source) override;
    velmora::SequeneEventControl<>& GetEventCurrencyChanged() override { return CurrenCyChangeEvent; }

private:
    std::int32_t Change(std::int64_t to, const std::string& source);
};
void to_json(nlohmann::ordered_json& json, const CurrencyData& value);
void from_json(const nlohmann::ordered_json& json, CurrencyData& value);

struct WeaponStorageData {
    std::int32_t CurrentPercent = 0;
    std::optional<std::vector<std::string>> WeaponUnlockeds;
    std::optional<std::string> CurrentWeaponId;
    std::optional<std::string> SuggestWeaponId;

    bool operator==(const WeaponStorageData&) const = default;
    bool CouldUnlockNewWeapon() const { return CurrentPercent >= 100; }
    // The number of unlocked bows is at least the catalogue's (WeaponManager::Ins; false without one).
    bool IsAllWeaponUnlocked() const;
    void ResolveDefault();
    // ResolveDefault against an explicit standard bow id and catalogue (null: none).
    void ResolveDefault(const std::optional<std::string>& standardId, const BowProgressDataSO* catalogue);
};
void to_json(nlohmann::ordered_json& json, const WeaponStorageData& value);
void from_json(const nlohmann::ordered_json& json, WeaponStorageData& value);

class UserData final : public velmora::IDataStorage {
public:
    game::GameSettingData GameSetting;
    game::LevelData LevelData;
    game::CurrencyData CurrencyData;
    game::WeaponStorageData WeaponStorageData;

    void OnDeserializeData() override { WeaponStorageData.ResolveDefault(); }
    void OnSerializeData() override {}
};
void to_json(nlohmann::ordered_json& json, const UserData& value);
void from_json(const nlohmann::ordered_json& json, UserData& value);

UserData ReadStoredUserData(std::string_view text, std::vector<std::string>& problems);

}  // namespace game
