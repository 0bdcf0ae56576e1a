/*
 * Owns the loading and saving of the player's record. The start routine loads the record, puts its
 * level and coin parts into the shared driver slots, marks the manager as ready and then registers
 * SaveData for app events and with the record saver. The snapshot in _written links loading and
 * saving: it is renewed at each load and save, and HasUnsavedChanges compares the live record with
 * it.
 */
#include "_Game/Scripts/User/UserManager.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/App/AppDependencyController.h"
#include "velmora/Core/Data/DataBackup.h"
#include "velmora/Core/Data/DataExtensions.h"
#include "velmora/Core/Data/RecordSaver.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace game {

void UserManager::AuthoredFields(engine::FieldList<UserManager>& fields) {
    fields.Add("_dataSource", &UserManager::_dataSource)
        .Add("_standDardWeapon", &UserManager::_standDardWeapon)
        .Add("_weaponCatalog", &UserManager::_weaponCatalog);
}

void UserManager::Awake() {
    StartRoutine(IeInit());
}

void UserManager::OnDestroy() {
    // Only the manager held in Ins may withdraw the ready flag; destroying another one leaves it
    // alone.
    if (Ins.Get() == this) _isInitDone = false;
    // Zero means that no saver entry was made, for instance because loading threw first.
    if (_saverId == 0) return;
    if (engine::World* world = engine::World::Current())
        if (velmora::RecordSaver* saver = world->FindSystem<velmora::RecordSaver>()) saver->Remove(_saverId);
    _saverId = 0;
}

engine::Routine UserManager::IeInit() {
    Ins = this;
    _isInitDone = false;
    // Registered before Load, with a check that reads the flag, which turns true only after both
    // slots are filled.
    velmora::App::AppDependencyController().AddAppdependency(velmora::AppDependencyInfo(
        "UserManager", true, 2.0f, engine::Func<bool>([] { return IsInitDone(); })));
    Load();
    // The slots hold the record's parts weakly; the record lives as long as this manager.
    velmora::leveldata::GameLevelData::Driver().Add(
        0, std::shared_ptr<velmora::leveldata::ILevelData>(_userData, &_userData->LevelData));
    velmora::currency::GameCurrency::Driver().Add(
        0, std::shared_ptr<velmora::currency::IGameCurrency>(_userData, &_userData->CurrencyData));
    _isInitDone = true;
    const auto save = engine::Action<>::Bind<&UserManager::SaveData>(this);
    velmora::App::EventAppUnfocus.AddEvent(save, 0);
    velmora::App::EventApplicationQuit.AddEvent(save, 0);
    _saverId = velmora::RecordSaver::Current().Add(
        engine::Func<bool>::Bind<&UserManager::HasUnsavedChanges>(this), save);
    co_await engine::NextFrame{};
}

void UserManager::Load() {
    if (!_dataSource) throw engine::InvalidOperationError("UserManager needs its data-store asset.");
    // A first start writes the default record and then takes the normal reading path below, so the
    // standard bow is filled in by the same code as for an old record.
    if (!_dataSource->IsExsistIdemiately(DATA_PATH)) {
        *_userData = game::UserData{};
        SaveData();
    }
    const std::string text = _dataSource->GetDataIdemiately(DATA_PATH);
    std::vector<std::string> problems;
    try {
        auto loaded = game::ReadStoredUserData(text, problems);
        *_userData = std::move(loaded);
    } catch (const std::exception& failure) {
        // The game cannot start without a record: keep the unreadable text, start afresh.
        velmora::DebugExtensions::LogException(failure);
        // Must come before SaveData, which writes to the same key and would replace the only copy
        // of the text.
        const std::string backup = velmora::KeepAside(*_dataSource, CorruptBackupKey, text);
        velmora::DebugExtensions::LogError(
            "The save record could not be read; its text is kept under the key \"" + backup +
            "\" and a fresh record replaces it.");
        *_userData = game::UserData{};
        // Saved before the bow defaults are resolved, so the stored form has null bow ids. The
        // snapshot is then taken again, otherwise the resolved bow would count as an unsaved
        // change.
        SaveData();
        _userData->OnDeserializeData();
        RememberWritten();
        return;
    }
    if (problems.empty()) {
        // The snapshot is of the record after ResolveDefault, so corrections made there do not
        // cause a save on their own.
        RememberWritten();
        return;
    }
    // Some fields could not be kept: the text as it was is kept aside before the mended record
    // replaces it, so that nothing the player had is lost unseen.
    const std::string backup = velmora::KeepAside(*_dataSource, CorruptBackupKey, text);
    for (const std::string& problem : problems)
        velmora::DebugExtensions::LogWarming("The save record's field " + problem + ".");
    velmora::DebugExtensions::LogError(
        "The save record had fields that could not be read; its text is kept under the key \"" + backup +
        "\" and the record is kept with those fields at their defaults.");
    // Writes the mended record at once, so the same problems are not reported again at the next
    // load once the write has succeeded.
    SaveData();
}

// Copies just the stored values; the change events are not part of the comparison.
void UserManager::RememberWritten() {
    _written = WrittenFields{_userData->GameSetting, _userData->LevelData.CurrentLevel,
                             _userData->CurrencyData.Count, _userData->WeaponStorageData};
}

bool UserManager::HasUnsavedChanges() const {
    const game::UserData& data = *_userData;
    return data.LevelData.CurrentLevel != _written.CurrentLevel ||
           data.CurrencyData.Count != _written.Count || data.GameSetting != _written.GameSetting ||
           data.WeaponStorageData != _written.WeaponStorageData;
}

// Does not consult HasUnsavedChanges, so losing focus and quitting write the record even when
// nothing changed, which also gives a failed write another try.
void UserManager::SaveData() {
    // Taken before the write, so that a record the store cannot take is retried at its next change, not
    // at every frame's end.
    RememberWritten();
    try {
        _dataSource->SaveDataImediately(DATA_PATH, velmora::DataExtensions::SerializeObject(*_userData));
    } catch (const std::exception& failure) {
        // A failed write is logged and does not reach the caller, so play goes on with the record
        // in memory.
        velmora::DebugExtensions::LogException(failure);
    }
}

}  // namespace game
