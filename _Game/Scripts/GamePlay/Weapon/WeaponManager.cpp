/*
 * Decides which bow is owned, selected and offered next, keeping all of that in the user's save
 * record. Unlocks by suggestion, purchase or random draw all pass through Unlock, which records
 * the bow and also selects it. The suggestion is stored as an id and resolved against
 * _weaponDataSos when needed, so an id outside that list ends in an error.
 */
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"

#include <algorithm>

#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"
#include "velmora/Common/Helper/StringExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace game {

namespace {
bool Holds(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
}  // namespace

void WeaponManager::AuthoredFields(engine::FieldList<WeaponManager>& fields) {
    fields.Add("_bowProgressDataSo", &WeaponManager::_bowProgressDataSo)
        .Add("_weaponDataSos", &WeaponManager::_weaponDataSos);
}

void WeaponManager::Awake() {
    Ins = this;
}

// Returns a reference into the live record, so callers' assignments change it directly. Throws
// when no UserManager is live.
WeaponStorageData& WeaponManager::Storage() {
    UserManager* user = UserManager::Ins.Get();
    if (!user)
        throw engine::InvalidOperationError("The bows need the save record, and no UserManager is live.");
    return user->UserData().WeaponStorageData;
}

std::vector<std::shared_ptr<WeaponDataSO>> WeaponManager::LockedBows() const {
    const auto& unlocked = Storage().WeaponUnlockeds;
    std::vector<std::shared_ptr<WeaponDataSO>> locked;
    for (const auto& w : _weaponDataSos)
        if (w && !Holds(unlocked, w->Guid())) locked.push_back(w);
    return locked;
}

std::shared_ptr<WeaponDataSO> WeaponManager::GetNextWeaponData() {
    const auto& current = Storage().SuggestWeaponId;
    // A suggestion that a random purchase unlocked meanwhile is no offer: it is drawn again while
    // some bow is still locked.
    if (!velmora::StringExtensions::IsDefined(current) || Holds(Storage().WeaponUnlockeds, *current))
        GenerateNewSuggestWeapon();
    // When no bow is locked the draw changes nothing, so an old suggestion that is already
    // unlocked can still be returned here. TryBuySuggestBow therefore checks for locked bows
    // first.
    const auto& suggest = Storage().SuggestWeaponId;
    for (const auto& w : _weaponDataSos)
        if (w && suggest && w->Guid() == *suggest) return w;
    throw engine::InvalidOperationError("No bow of the catalogue is the suggested one.");
}

void WeaponManager::GenerateNewSuggestWeapon() {
    const auto locked = LockedBows();
    if (!locked.empty()) Storage().SuggestWeaponId = velmora::MonoExtension::PickRandom(locked)->Guid();
}

// Unlocking comes before the new draw so that the bow just won is not in it. With A and B locked
// and A suggested, only B is left to draw.
void WeaponManager::UnlockSuggestWeapon() {
    Unlock(GetNextWeaponData(), "ad");
    Storage().CurrentPercent = 0;
    GenerateNewSuggestWeapon();
}

void WeaponManager::UnlockWeapon(const std::shared_ptr<WeaponDataSO>& weaponDataSO) {
    Unlock(weaponDataSO, "unlock");
}

void WeaponManager::Unlock(const std::shared_ptr<WeaponDataSO>& weaponDataSO, const char* how) {
    auto& storage = Storage();
    // A bow already owned is neither logged nor selected again, and its id is not stored twice.
    if (Holds(storage.WeaponUnlockeds, weaponDataSO->Guid())) return;
    if (!storage.WeaponUnlockeds) storage.WeaponUnlockeds.emplace();
    storage.WeaponUnlockeds->push_back(weaponDataSO->Guid());
    GameEventLog::Add("bow_unlocked", {{"bow", weaponDataSO->Name()}, {"how", how}});
    ChangeWeapon(weaponDataSO);
}

// Does not check that the bow is unlocked; TrySelectWeapon makes that check, and Unlock calls this
// after adding the bow.
void WeaponManager::ChangeWeapon(const std::shared_ptr<WeaponDataSO>& weaponDataSo) {
    Storage().CurrentWeaponId = weaponDataSo->Guid();
}

void WeaponManager::TrySelectWeapon(const std::shared_ptr<WeaponDataSO>& weaponData) {
    if (weaponData->IsUnlocked() && !weaponData->IsSelected()) ChangeWeapon(weaponData);
}

std::shared_ptr<WeaponDataSO> WeaponManager::GetCurrentWeapon() {
    const auto& current = Storage().CurrentWeaponId;
    for (const auto& w : _weaponDataSos)
        if (w && current && w->Guid() == *current) return w;
    throw engine::InvalidOperationError("No bow of the catalogue is the selected one.");
}

bool WeaponManager::TryBuySuggestBow() {
    auto currency = velmora::currency::GameCurrency::Driver().Get(0);
    // A balance of exactly BowPrice is enough.
    if (currency->GetCurrentCurrency() < BowPrice) return false;
    // The bow is resolved before any coin is taken: with no locked bow left there is nothing to sell,
    // and the coins stay.
    if (LockedBows().empty()) return false;
    const std::shared_ptr<WeaponDataSO> bow = GetNextWeaponData();
    currency->Remove(BowPrice, "purchase");
    Unlock(bow, "coins");
    Storage().CurrentPercent = 0;
    // Drawn after the unlock, so the bow just bought cannot be offered again. If it was the last
    // locked one, the stored suggestion stays as it is.
    GenerateNewSuggestWeapon();
    return true;
}

// Leaves the suggestion and CurrentPercent untouched, even when the drawn bow is the suggested
// one; GetNextWeaponData notices that later and draws again.
void WeaponManager::RandomUnlock() {
    auto currency = velmora::currency::GameCurrency::Driver().Get(0);
    if (currency->GetCurrentCurrency() < BowPrice) return;
    std::vector<std::shared_ptr<WeaponDataSO>> locked;
    for (const auto& w : _weaponDataSos)
        if (w && !w->IsUnlocked()) locked.push_back(w);
    if (locked.empty()) return;
    // The coins are taken after the unlock, so an error raised while unlocking costs the player
    // nothing.
    Unlock(velmora::MonoExtension::PickRandom(locked), "shop");
    currency->Remove(BowPrice, "purchase");
}

void WeaponManager::TryReset() {
    auto& storage = Storage();
    // The test is strict: 98 leaves everything alone, while 99 returns the percentage to 0 and
    // draws a new suggestion. No bow is unlocked here.
    if (storage.CurrentPercent > 98) {
        storage.CurrentPercent = 0;
        GenerateNewSuggestWeapon();
    }
}

}  // namespace game
