/*
 * Carries remote values from the SDK to the game in one chain of steps. IeInit() waits for the
 * dependency check, FetchDataAsync() asks the server, FetchComplete() checks the outcome and
 * starts the activation, and OnActivated() reads the values and hands them over. Each step starts
 * the next only when it succeeded, so a failure ends the chain where it happens.
 */
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseRemoteConfigManager.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"
#include "velmora/_Game/Vendors/Google/FireBase/FirebaseManager.h"

namespace velmora {

void FireBaseRemoteConfigManager::Awake() {
    StartRoutine(IeInit());
}

engine::Routine FireBaseRemoteConfigManager::IeInit() {
    // The dependency test is kept by the app's controller and may run after this component is
    // gone, so it holds a handle, which then gives null, instead of a raw pointer.
    const engine::Handle<FireBaseRemoteConfigManager> self(this);
    // Registered before the wait, so the start-up list knows the entry even when the wait below
    // never ends.
    App::AppDependencyController().AddAppdependency(
        AppDependencyInfo("FirebaseRemoteConfig", false, 2.0f, [self] {
            const FireBaseRemoteConfigManager* manager = self.Get();
            return manager != nullptr && manager->isInitSuccess;
        }));
    co_await engine::WaitUntil([] { return FirebaseManager::IsInitSuccess(); });
    // Says only that the fetch is about to start; isInitSuccess is the flag that tells of
    // activated values.
    isInit = true;
    FetchDataAsync();
}

void FireBaseRemoteConfigManager::FetchDataAsync() {
    DebugExtensions::Log("Fetching data...", true);
    engine::AnalyticsSdk::ContinueWithOnMainThread<std::monostate>(
        *this, engine::RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromSeconds(0)),
        [this](const engine::SdkVoidTask& fetch) { FetchComplete(fetch); });
}

void FireBaseRemoteConfigManager::FetchComplete(const engine::SdkVoidTask& fetch) {
    if (!fetch.IsCompleted()) {
        DebugExtensions::LogError("Retrieval hasn't finished.");
        return;
    }
    const engine::RemoteConfigInfo info = engine::RemoteConfigSdk::Info();
    // A completed task does not prove that values arrived, so the SDK's own fetch status decides
    // whether there is anything to activate.
    if (info.LastFetchStatus != engine::LastFetchStatus::Success) {
        DebugExtensions::LogError(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                                  engine::ToString(info.LastFetchStatus));
        return;
    }
    engine::AnalyticsSdk::ContinueWithOnMainThread<bool>(
        *this, engine::RemoteConfigSdk::ActivateAsync(),
        [this](const engine::SdkTask<bool>& activation) { OnActivated(activation); });
}

void FireBaseRemoteConfigManager::OnActivated(const engine::SdkTask<bool>& activation) {
    // Nothing was activated: announcing the values as loaded would report a failure as success.
    if (activation.IsFaulted()) std::rethrow_exception(activation.Exception());
    // Set before the hand-over, so a listener that asks IsInitSuccess() while it receives the map
    // gets true.
    isInitSuccess = true;
    DebugExtensions::Log("Remote data loaded and ready for use. Last fetch time " +
                             engine::RemoteConfigSdk::Info().FetchTime.ToString() + ".",
                         true);
    RemoteConfigData data;
    // Owned by a unique_ptr, so the enumeration is released even if reading a value throws.
    const std::unique_ptr<engine::RemoteValueEnumeration> values = engine::RemoteConfigSdk::AllValues();
    while (values->MoveNext()) data.emplace(values->Key(), SuperDataType(values->Value().StringValue()));
    RemoteConfig::InvokeReceiveData(data);
}

}  // namespace velmora
