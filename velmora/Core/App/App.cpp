/*
 * Ties the application's callbacks to World-wide flags and events and to a saved record. Set-up
 * waits for the clock, then loads or creates the record once, merges the flags gathered in memory,
 * opens a session entry and only then subscribes the pause, resume, unfocus and quit handlers.
 * From there a callback changes its flag and raises its event, and saving happens in the
 * subscribed handlers, not in the callback itself. The static LifeTime calls reach the record
 * through the handle to the loaded App and fall back to memory while that handle is empty.
 */
#include "velmora/Core/App/App.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Data/DataBackup.h"
#include "velmora/Core/Data/DataExtensions.h"
#include "velmora/Core/Data/RecordSaver.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace velmora {

namespace {

bool Contains(const std::vector<std::string>& keys, std::string_view name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// A name the record could never write (not UTF-8) would make every later save of the record fail.
bool IsStorable(std::string_view name) {
    try {
        // A trial run: the text is dropped, and only whether the dump throws matters.
        engine::Json::Dump(nlohmann::ordered_json(std::string(name)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// ---- LifeTime / Session ----

bool App::LifeTime::IsTriggered(std::string_view name) {
    if (const std::shared_ptr<AppInfo> record = AppLocalData()) return Contains(record->TriggeredKeys, name);
    DebugExtensions::LogWarming("App.LifeTime.IsTriggered(" + std::string(name) +
                                ") before the app record has loaded: only flags set in this run are known.");
    return Contains(_pendingTriggeredKeys, name);
}

void App::LifeTime::Trigger(std::string_view name) {
    if (!IsStorable(name)) {
        DebugExtensions::LogError(
            "App.LifeTime.Trigger: the flag name is not valid UTF-8 text and is not kept.");
        return;
    }
    if (const std::shared_ptr<AppInfo> record = AppLocalData()) {
        // Changes the record in memory only; the flag reaches the store with the next SaveData.
        if (!Contains(record->TriggeredKeys, name)) record->TriggeredKeys.emplace_back(name);
        return;
    }
    DebugExtensions::LogWarming("App.LifeTime.Trigger(" + std::string(name) +
                                ") before the app record has loaded: kept until it loads.");
    if (!Contains(_pendingTriggeredKeys, name)) _pendingTriggeredKeys->emplace_back(name);
}

bool App::Session::IsTriggered(std::string_view name) {
    return _sessionKeys.Value().contains(name);
}

void App::Session::Trigger(std::string_view name) {
    _sessionKeys->emplace(name);
}

// ---- static side ----

const std::string& App::AppVersion() {
    return engine::Application::Version();
}

std::shared_ptr<AppInfo> App::AppLocalData() {
    // The loader sets this handle after it has filled _appLocalData, so an App found here has a
    // record.
    if (App* app = _loadedApp.Get()) return app->_appLocalData;
    return {};
}

void App::SetSwitchAppByPopUp() {
    // IeResume turns this back to true one frame after the resume event, so handlers of that event
    // still read false.
    _isSwitchAppByUser = false;
    DebugExtensions::Log("Switch App By Popup", true);
}

// ---- set-up and record ----

void App::OnCreateSingleton() {
    Initialize();
}

void App::Initialize() {
    const engine::Action<> loader = engine::Action<>::Bind<&App::LoadAppLocalData>(this);
    const engine::Func<bool> isClockReady(&DateTimeExtensions::IsInit);
    if (ScheduleManager* scheduler = ScheduleManager::Ins.Get()) {
        _clockWait = scheduler->Schedule(this, isClockReady, loader);
    } else {
        // The scheduler is made before the first scene; without it (a bare test scene) the same wait
        // runs on this component directly.
        _clockWait = StartRoutine(IeWaitForClock(loader));
    }
    // Starting from the present size keeps the first Update from reporting a change that never
    // happened.
    _lastScreenWidth = static_cast<float>(engine::Screen::Width());
    _lastScreenHeight = static_cast<float>(engine::Screen::Height());
}

void App::LoadAppLocalData() {
    if (_isLoaderStarted) return;
    // Set before the store check, so a run without a store uses up the single attempt as well.
    // OnDisable reads it to tell whether the wait is still pending.
    _isLoaderStarted = true;
    if (!AbDataTypeSO) {
        DebugExtensions::LogError("App has no data store: the app record is not kept in this run.");
        return;
    }

    if (!AbDataTypeSO->IsExsistIdemiately(localAppDataKey)) {
        _appLocalData = std::make_shared<AppInfo>();
        // Must come before the read below, which takes its text from the store even on a first
        // start.
        SaveData();
    }

    const std::string rawData = AbDataTypeSO->GetDataIdemiately(localAppDataKey);
    try {
        _appLocalData = std::make_shared<AppInfo>(DataExtensions::DeserializeObject<AppInfo>(rawData));
    } catch (const std::exception& failure) {
        ReplaceUnreadableRecord(rawData, failure);
    }
    _loadedApp = this;

    // Stored flags keep their place and new ones follow: stored {b} with pending {a, b} becomes
    // {b, a}.
    for (const std::string& name : _pendingTriggeredKeys.Value())
        if (!Contains(_appLocalData->TriggeredKeys, name)) _appLocalData->TriggeredKeys.push_back(name);
    _pendingTriggeredKeys->clear();

    // Appended before the handlers and the session routine start, since those work on the current
    // or last session of the record.
    _appLocalData->AddSession(AppSessionInfo(DateTimeExtensions::TimeNow()));

    _saveAction = engine::Action<>::Bind<&App::SaveData>(this);
    _pauseAction = engine::Action<>::Bind<&App::OnPauseHandle>(this);
    _resumeAction = engine::Action<>::Bind<&App::OnResumeHandle>(this);
    EventApplicationQuit.AddEvent(_saveAction, -1);
    EventAppPause.AddEvent(_pauseAction, -1);
    EventAppUnfocus.AddEvent(_saveAction, 0);
    EventAppResume.AddEvent(_resumeAction, -1);
    _isSubscribed = true;
    // Written along with every frame-end write of the records (a won level, say), in the same write.
    _saverId = RecordSaver::Current().Add({}, _saveAction);

    StartRoutine(IeSessionUpdate());
    _isInitDone = true;
}

void App::ReplaceUnreadableRecord(const std::string& rawData, const std::exception& failure) {
    DebugExtensions::LogException(failure);
    // The backup has to precede SaveData, which writes the fresh record over the same key the
    // unreadable text came from.
    const std::string backupKey = velmora::KeepAside(*AbDataTypeSO, CorruptBackupKey, rawData);
    DebugExtensions::LogError("The app record could not be read; its text is kept under the key \"" +
                              backupKey + "\" and a fresh record replaces it.");
    _appLocalData = std::make_shared<AppInfo>();
    SaveData();
}

// The action is taken by value so that the coroutine owns its copy while suspended; a reference
// could dangle by the time the clock is ready.
engine::Routine App::IeWaitForClock(engine::Action<> then) {
    co_await engine::WaitUntil([] { return DateTimeExtensions::IsInit(); });
    then();
}

void App::SaveData() {
    if (!_appLocalData || !AbDataTypeSO) {
        DebugExtensions::LogWarming("App.SaveData: the app record has not loaded; nothing is saved.");
        return;
    }
    // A failed save is logged and must not end the dispatch of the event that asked for it.
    try {
        // Serializing sits inside the try too, so a record that cannot be turned into text is
        // logged like a failed write.
        AbDataTypeSO->SaveDataImediately(localAppDataKey, DataExtensions::SerializeObject(*_appLocalData));
    } catch (const std::exception& failure) {
        DebugExtensions::LogException(failure);
    }
}

void App::OnPauseHandle() {
    // The pause time is entered before saving so that the stored text includes it. The record
    // needs no null check because this handler is subscribed only after loading.
    if (AppSessionInfo* session = _appLocalData->GetCurrentAppSession())
        session->AppPause(true, DateTimeExtensions::TimeNow());
    SaveData();
}

void App::OnResumeHandle() {
    if (AppSessionInfo* session = _appLocalData->GetCurrentAppSession())
        session->AppResume(DateTimeExtensions::TimeNow());
    SaveData();
}

engine::Routine App::IeSessionUpdate() {
    while (true) {
        // Updates memory only, without saving. If the process dies without a quit callback, the
        // stored closing time is the one from the last save.
        _appLocalData->UpdateLastSection(DateTimeExtensions::TimeNow());
        co_await engine::NextFrame{};
    }
}

// ---- engine callbacks ----

void App::OnApplicationFocus(bool hasFocus) {
    // The flag changes before the event is raised, so handlers that ask IsFocus get the new state;
    // pause, resume and quit keep the same order.
    _isFocus = hasFocus;
    if (hasFocus) {
        EventAppFocus.Invoke();
        DebugExtensions::Log("App focus", true);
    } else {
        EventAppUnfocus.Invoke();
        DebugExtensions::Log("App unfocus", true);
    }
}

void App::OnApplicationPause(bool pause) {
    if (pause) {
        OnPause();
    } else {
        OnResume();
    }
}

void App::OnPause() {
    DebugExtensions::Log("On App Pause", true);
    _isPausing = true;
    EventAppPause.Invoke();
}

void App::OnResume() {
    DebugExtensions::Log("On App Resume", true);
    _isPausing = false;
    StartRoutine(IeResume());
}

engine::Routine App::IeResume() {
    DebugExtensions::Log("App resume", true);
    EventAppResume.Invoke();
    // The one-frame gap lets every resume handler see whether a popup caused the switch before the
    // flag returns to its default.
    co_await engine::NextFrame{};
    _isSwitchAppByUser = true;
}

void App::OnApplicationQuit() {
    _isQuiting = true;
    EventApplicationQuit.Invoke();
    engine::Log::Info("App quit");
}

void App::OnLowMemory() {
    // The engine keeps no cache of unreferenced assets (data assets free themselves with their last
    // shared_ptr), so there is nothing to ask it to release.
    DebugExtensions::LogWarming("App low memory: the engine has no unused assets to release.");
}

void App::Update() {
    ScreenHandle();
}

void App::ScreenHandle() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Exact float comparison works here because both sides are converted from whole pixel counts
    // in the same way. Turning 1080 x 1920 into 1920 x 1080 changes both values but raises one
    // event.
    if (width == _lastScreenWidth && height == _lastScreenHeight) return;
    // Stored before the event, so a later frame with the same size returns early.
    _lastScreenWidth = width;
    _lastScreenHeight = height;
    ScreenExtensions::ScreenChangeSizeEvent.Invoke();
}

void App::OnDisable() {
    // A record set-up still waiting for the clock is given up, not resumed on a later enable.
    if (!_isLoaderStarted) StopRoutine(_clockWait);
}

void App::OnDestroy() {
    // False when the loader never got as far as subscribing, for example without a data store;
    // then there is nothing to undo.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    // The World or its saver may already be gone during teardown, so each is tested before use.
    if (engine::World* world = engine::World::Current())
        if (RecordSaver* saver = world->FindSystem<RecordSaver>()) saver->Remove(_saverId);
    // Removal passes the same stored actions that were given to AddEvent. Left subscribed, they
    // would call into a destroyed App.
    EventApplicationQuit.RemoveEvent(_saveAction);
    EventAppPause.RemoveEvent(_pauseAction);
    EventAppUnfocus.RemoveEvent(_saveAction);
    EventAppResume.RemoveEvent(_resumeAction);
}

}  // namespace velmora
