#pragma once
// The bow catalogue and the bow part of the save record: suggestions, unlocks, selection and the
// 500-coin purchases.
//
// Rules:
// - Ins is the live manager (set when it wakes; reads as missing once it is gone).
// - Suggestions are drawn uniformly among the locked bows (the engine's random generator); with none
//   locked the suggestion stays as it was.
// - GetNextWeaponData and GetCurrentWeapon fail with InvalidOperationError when no catalogue bow has
//   the record's id. Every operation needs the save record (UserManager::Ins) and fails with
//   InvalidOperationError without it.
// - GetNextWeaponData draws a new suggestion when none is defined, and also when the stored one has
//   been unlocked meanwhile (a random purchase) while another bow is still locked, so a bow the
//   player owns is never offered.
// - Purchases take coins through the currency slot (id 0), which raises its change event.
//   TryBuySuggestBow resolves the bow before it takes the coins: below 500 coins, or with every
//   bow unlocked, it returns false and nothing changes; otherwise -500, the bow unlocked and
//   selected, progress 0 and the next suggestion drawn. RandomUnlock: below 500 coins or with no
//   locked bow nothing; otherwise a locked bow drawn uniformly is unlocked and selected, then -500.
// - Every bow added to the unlocked list goes to the game's event log as "bow_unlocked" {"bow": the
//   asset's name, "how"}: "coins" (TryBuySuggestBow), "shop" (RandomUnlock), "ad" (UnlockSuggestWeapon,
//   the bow-progress panel's rewarded claim), "unlock" (UnlockWeapon called directly). Both purchases
//   take their coins with the source "purchase".
// - TryReset (every level set-up): progress above 98 goes back to 0 with a new suggestion.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"
#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"

namespace game {

struct WeaponStorageData;

class WeaponManager : public engine::Behaviour {
public:
    static constexpr int BowPrice = 500;
    static inline engine::WorldHandle<WeaponManager> Ins;

    const std::vector<std::shared_ptr<WeaponDataSO>>& WeaponDataSos() const { return _weaponDataSos; }

    std::shared_ptr<WeaponDataSO> GetNextWeaponData();
    void GenerateNewSuggestWeapon();
    void UnlockSuggestWeapon();
    void UnlockWeapon(const std::shared_ptr<WeaponDataSO>& weaponDataSO);
    void ChangeWeapon(const std::shared_ptr<WeaponDataSO>& weaponDataSo);
    void TrySelectWeapon(const std::shared_ptr<WeaponDataSO>& weaponData);
    std::shared_ptr<WeaponDataSO> GetCurrentWeapon();
    bool TryBuySuggestBow();
    void RandomUnlock();
    void TryReset();

    static void AuthoredFields(engine::FieldList<WeaponManager>& fields);

protected:
    void Awake() override;

private:
    static WeaponStorageData& Storage();
    std::vector<std::shared_ptr<WeaponDataSO>> LockedBows() const;
    void Unlock(const std::shared_ptr<WeaponDataSO>& weaponDataSO, const char* how);

    std::shared_ptr<BowProgressDataSO> _bowProgressDataSo;
    std::vector<std::shared_ptr<WeaponDataSO>> _weaponDataSos;
};

}  // namespace game
