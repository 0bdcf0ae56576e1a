#include "_Game/Scripts/User/UserManager.h"

#include <exception>

#include "velmora/Core/App/App.h"
#include "velmora/Core/App/AppDependencyController.h"
#include "velmora/Core/Data/DataBackup.h"
#include "velmora/Core/Data/DataExtensions.h"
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
    if (Ins.Get() == this) _isInitDone = false;
}

engine::Routine UserManager::IeInit() {
    Ins = this;
    _isInitDone = false;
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
    co_await engine::NextFrame{};
}

void UserManager::Load() {
    if (!_dataSource) throw engine::InvalidOperationError("UserManager needs its data-store asset.");
    if (!_dataSource->IsExsistIdemiately(DATA_PATH)) {
        *_userData = game::UserData{};
        SaveData();
    }
    const std::string text = _dataSource->GetDataIdemiately(DATA_PATH);
    try {
        auto loaded = velmora::DataExtensions::DeserializeObject<game::UserData>(text);
        *_userData = std::move(loaded);
    } catch (const std::exception& failure) {
        // The game cannot start without a record: keep the unreadable text, start afresh.
        velmora::DebugExtensions::LogException(failure);
        const std::string backup = velmora::KeepAside(*_dataSource, CorruptBackupKey, text);
        velmora::DebugExtensions::LogError("The save record could not be read; its text is kept under \"" +
                                           backup + "\" and a fresh record replaces it.");
        *_userData = game::UserData{};
        SaveData();
        _userData->OnDeserializeData();
    }
}

void UserManager::SaveData() {
    try {
        _dataSource->SaveDataImediately(DATA_PATH, velmora::DataExtensions::SerializeObject(*_userData));
    } catch (const std::exception& failure) {
        velmora::DebugExtensions::LogException(failure);
    }
}

}  // namespace game
