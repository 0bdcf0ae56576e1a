#pragma once
// The application's life cycle: the World's static flags and events, the persisted app record and the
// start-up dependency gate.
//
// Contract:
// - The static side (flags, the five events, the dependency gate, LifeTime and Session) works
//   before any App component exists and belongs to the live World (see engine/scene/WorldLocal.h):
//   every World starts from the initial values and with no subscription, and nothing carries over
//   to the next World. Changing any of it needs a live World; without one the reads give the
//   initial values. Initial values: IsFocus false, IsPausing false, IsQuiting false,
//   IsSwitchAppByUser true, IsAppOpenLoading true, IsInitDone false, Enviroment "production".
// - Engine callbacks of the component (see engine/World.h for when they arrive):
//     OnApplicationFocus(hasFocus): IsFocus = hasFocus; raise EventAppFocus or EventAppUnfocus;
//       then log "App focus" / "App unfocus" (always written).
//     OnApplicationPause(true) -> OnPause: log "On App Pause"; IsPausing = true; raise EventAppPause.
//     OnApplicationPause(false) -> OnResume: log "On App Resume"; IsPausing = false; start the
//       resume routine, whose first step runs inside the call (log "App resume", raise
//       EventAppResume); in the routines phase of the next frame it sets IsSwitchAppByUser.
//     OnApplicationQuit: IsQuiting = true; raise EventApplicationQuit; then log the quit line.
//     OnLowMemory: only logs a warning. The engine has no unloading of unreferenced assets (data
//       assets are shared_ptr-owned and free themselves), so there is nothing to ask it for.
//     Update (ScreenHandle): in each frame whose screen width or height differs from the size seen
//       last, the new size is kept and ScreenExtensions::ScreenChangeSizeEvent is raised once.
// - The record (AppInfo, key "AppLocalData" in the AbDataTypeSO data store, which the scene sets
//   before the component's hooks run): when the component becomes the single App
//   (OnCreateSingleton) it waits until DateTimeExtensions::IsInit(), through ScheduleManager with
//   itself as host (as its own routine when no scheduler exists). The loader runs once, in the
//   routines phase of the first frame that sees the clock initialised, or at once inside the set-up
//   when it already is; if the App is disabled or destroyed (or its object deactivated) before then,
//   it never runs, not even after a later enable:
//     1. no stored record: a fresh one is saved;
//     2. the stored text is read into the record. Text that cannot be read is logged as an
//        exception and kept under "AppLocalData_corrupt" (or "AppLocalData_corrupt_2", _3, ...: the
//        first free key, so an earlier backup is never overwritten; the log names the exact key); a
//        fresh record takes its place and is saved at once, and loading goes on as on a first start;
//     3. LifeTime flags triggered before the load are merged in (in trigger order, no repeats);
//     4. one run entry (AppSessionInfo) opened at DateTimeExtensions::TimeNow() is appended;
//     5. save handlers subscribe: SaveData on EventApplicationQuit (-1), the pause handler on
//        EventAppPause (-1), SaveData on EventAppUnfocus (0), the resume handler on
//        EventAppResume (-1); they are removed when the App is destroyed;
//     6. the session routine starts: every frame it sets the last run's CloseDateTime to TimeNow();
//     7. IsInitDone becomes true.
//   Without a data store the loader logs an error and the record stays unloaded.
//   Save points (SaveData, flushed at once by the store): the first start, a replaced unreadable
//   record, and after load every focus loss, pause, resume and the quit; and, from the load until the
//   App is destroyed, every frame-end write of the World's RecordSaver (velmora/Core/Data/RecordSaver.h),
//   which writes the record together with the others there in one write when one of them changed. A save that
//   fails is logged and does not stop the dispatch of the event that asked for it.
// - LifeTime before the record has loaded: Trigger keeps the name in memory (with a warning) and
//   the loader merges it into the record; IsTriggered is true only for such names triggered in this
//   run (with a warning), since the stored flags are not known yet. AppLocalData() is empty then.
//   A name that is not UTF-8 text could never be stored: Trigger refuses it with an error.
// - The record is shared: AppLocalData() hands out a shared_ptr, so a caller's copy never dangles
//   when the App goes away; after that, LifeTime works on names in memory again.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/App/AppDependencyController.h"
#include "velmora/Core/App/AppInfo.h"
#include "velmora/Core/Data/AbDataTypeSO.h"
#include "velmora/Core/Obj/Singleton.h"
#include "velmora/Core/SequeneAction/WorldSequeneEvent.h"

namespace velmora {

class App : public Singleton<App> {
public:
    // Once-only flags kept in the app record across runs.
    class LifeTime {
    public:
        LifeTime() = delete;
        static bool IsTriggered(std::string_view name);
        static void Trigger(std::string_view name);
    };

    // Once-only flags for the current run only.
    class Session {
    public:
        Session() = delete;
        static bool IsTriggered(std::string_view name);
        static void Trigger(std::string_view name);
    };

    static constexpr const char* localAppDataKey = "AppLocalData";
    static constexpr const char* CorruptBackupKey = "AppLocalData_corrupt";

    static inline WorldSequeneEvent<> EventAppFocus;
    static inline WorldSequeneEvent<> EventAppUnfocus;
    static inline WorldSequeneEvent<> EventAppResume;
    static inline WorldSequeneEvent<> EventAppPause;
    static inline WorldSequeneEvent<> EventApplicationQuit;

    // The start-up gate; AppDependencyController() reads the same object.
    static inline engine::WorldLocal<velmora::AppDependencyController> appDependencyController;

    static const std::string& Enviroment() { return _enviroment; }
    static bool IsProduction() { return _enviroment.Value() == "production"; }
    // The build's environment text: the game never changes it; a test of a non-production build does.
    static void SetEnviroment(std::string enviroment) { _enviroment = std::move(enviroment); }
    static bool IsFocus() { return _isFocus; }
    static bool IsPausing() { return _isPausing; }
    static bool IsQuiting() { return _isQuiting; }
    static bool IsSwitchAppByUser() { return _isSwitchAppByUser; }
    static bool IsAppOpenLoading() { return _appOpenLoading; }
    static bool IsInitDone() { return _isInitDone; }
    static const std::string& AppVersion();
    static std::shared_ptr<AppInfo> AppLocalData();
    static velmora::AppDependencyController& AppDependencyController() {
        return appDependencyController.Ref();
    }

    static void StartLoadingAppOpen() { _appOpenLoading = true; }
    static void EndLoadingAppOpen() { _appOpenLoading = false; }
    static void SetSwitchAppByPopUp();

    // The data-store asset, set by the scene.
    std::shared_ptr<velmora::AbDataTypeSO> AbDataTypeSO;

    // Writes the record to the data store at once; does nothing (with a warning) before it has loaded.
    void SaveData();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnCreateSingleton() override;

private:
    void Initialize();
    void LoadAppLocalData();
    // Fresh record in place of one that cannot be read; the text is backed up first.
    void ReplaceUnreadableRecord(const std::string& rawData, const std::exception& failure);
    void OnPause();
    void OnResume();
    void OnPauseHandle();
    void OnResumeHandle();
    void ScreenHandle();
    static engine::Routine IeWaitForClock(engine::Action<> then);
    engine::Routine IeResume();
    engine::Routine IeSessionUpdate();

    static inline engine::WorldLocal<std::string> _enviroment{"production"};
    static inline engine::WorldLocal<bool> _isFocus{false};
    static inline engine::WorldLocal<bool> _isPausing{false};
    static inline engine::WorldLocal<bool> _isQuiting{false};
    static inline engine::WorldLocal<bool> _isSwitchAppByUser{true};
    static inline engine::WorldLocal<bool> _appOpenLoading{true};
    static inline engine::WorldLocal<bool> _isInitDone{false};
    // The App whose record is loaded (weak: reads empty once that App is gone).
    static inline engine::WorldHandle<App> _loadedApp;
    // LifeTime names triggered while no record was loaded, in trigger order.
    static inline engine::WorldLocal<std::vector<std::string>> _pendingTriggeredKeys;
    static inline engine::WorldLocal<std::set<std::string, std::less<>>> _sessionKeys;

    std::shared_ptr<AppInfo> _appLocalData;
    float _lastScreenWidth = 0;
    float _lastScreenHeight = 0;
    bool _isLoaderStarted = false;
    engine::RoutineHandle _clockWait;
    // The save handlers as subscribed, so that a destroyed App leaves no entries behind.
    engine::Action<> _saveAction;
    engine::Action<> _pauseAction;
    engine::Action<> _resumeAction;
    bool _isSubscribed = false;
    int _saverId = 0;
};

}  // namespace velmora
