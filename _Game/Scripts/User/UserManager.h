#pragma once
// The owner of the player's save record (UserData).
//
// Rules:
// - At its creation (Awake), in one step: publishes itself in Ins; registers the required start-up
//   dependency "UserManager" (2 s, state: IsInitDone()); stores a fresh record under "UserData" when
//   the data store has none; reads it back (running ResolveDefault); registers its level and coin
//   parts in the level and currency slots under id 0; marks the record ready; and subscribes SaveData
//   to App's focus-loss and quit events at priority 0 for the whole run. Its routine then waits one
//   frame and ends.
// - A stored record that cannot be read must not keep the gate shut: its text is kept under
//   "UserData_corrupt" (then "_2", "_3", ... never overwriting an earlier backup), a fresh record
//   replaces it and is saved at once, and the start goes on (one logged error).
// - SaveData writes the record at once (SaveDataImediately); a failed write is logged, never thrown
//   into the event that asked for it. Nothing else writes the record.
// - Authored: "_dataSource" (the data-store asset), "_standDardWeapon" (the standard bow) and
//   "_weaponCatalog" (every bow; a stored selection outside it falls back to the standard bow).
#include <memory>

#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"
#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "_Game/Scripts/User/UserData.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Data/AbDataTypeSO.h"

namespace game {

class UserManager : public engine::Behaviour {
public:
    static constexpr const char* DATA_PATH = "UserData";
    static constexpr const char* CorruptBackupKey = "UserData_corrupt";
    static inline engine::WorldHandle<UserManager> Ins;
    static bool IsInitDone() { return _isInitDone; }

    game::UserData& UserData() { return *_userData; }
    const std::shared_ptr<WeaponDataSO>& StandartWeapon() const { return _standDardWeapon; }
    const std::shared_ptr<BowProgressDataSO>& WeaponCatalog() const { return _weaponCatalog; }

    void SaveData();

    static void AuthoredFields(engine::FieldList<UserManager>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine IeInit();
    void Load();

    static inline engine::WorldLocal<bool> _isInitDone{false};
    std::shared_ptr<velmora::AbDataTypeSO> _dataSource;
    std::shared_ptr<game::UserData> _userData = std::make_shared<game::UserData>();
    std::shared_ptr<WeaponDataSO> _standDardWeapon;
    std::shared_ptr<BowProgressDataSO> _weaponCatalog;
};

}  // namespace game
