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
// - The stored record is read field by field (ReadStoredUserData, UserData.h). A stored text that cannot
//   be read at all (not JSON, no object, a number stored under the key) must not keep the gate shut: it
//   is kept under "UserData_corrupt" (then "_2", "_3", ... never overwriting an earlier backup), a fresh
//   record replaces it and is saved at once, and the start goes on (one logged error naming the exact
//   key of the backup). A record with fields that cannot be read keeps the others: its text is kept
//   aside the same way first, each such field takes its default with a warning naming it, one error
//   names the backup key, and the mended record is saved at once.
// - SaveData writes the record at once (SaveDataImediately); a failed write is logged, never thrown
//   into the event that asked for it. Besides focus loss and quit, the record is kept with the World's
//   RecordSaver (velmora/Core/Data/RecordSaver.h) from the end of its set-up until the manager is
//   destroyed: at the end of every frame in which its stored fields (settings, level, coins, bows)
//   differ from what SaveData last wrote, it is written together with the app record, in one write.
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
    // The stored fields differ from those the latest SaveData wrote (or the load read).
    bool HasUnsavedChanges() const;
    void RememberWritten();

    // The stored fields as the latest SaveData wrote them.
    struct WrittenFields {
        game::GameSettingData GameSetting;
        std::int32_t CurrentLevel = 0;
        std::int32_t Count = 0;
        game::WeaponStorageData WeaponStorageData;
    };

    static inline engine::WorldLocal<bool> _isInitDone{false};
    std::shared_ptr<velmora::AbDataTypeSO> _dataSource;
    std::shared_ptr<game::UserData> _userData = std::make_shared<game::UserData>();
    std::shared_ptr<WeaponDataSO> _standDardWeapon;
    std::shared_ptr<BowProgressDataSO> _weaponCatalog;
    WrittenFields _written;
    int _saverId = 0;
};

}  // namespace game
