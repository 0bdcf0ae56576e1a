#pragma once
// Fetches the remote-configuration values once per run, activates them and hands them all to the hub
// (velmora::RemoteConfig) as a map from key to SuperDataType.
//
// Contract:
// - Awake starts a routine: it registers the optional start-up dependency "FirebaseRemoteConfig"
//   (2 s, its state this component's IsInitSuccess(), false once the component is gone), then tests
//   once per frame (at once first) for FirebaseManager::IsInitSuccess(); then IsInit() is set and
//   FetchDataAsync() runs. When the dependency check fails nothing is fetched for the whole run.
// - FetchDataAsync(): writes "Fetching data...", asks the SDK to fetch with a cache expiration of zero
//   (always ask the server) and continues on the main thread (hosted by this component) with:
//     not completed: the error "Retrieval hasn't finished." and nothing more;
//     last fetch status not Success: the one error line "FetchComplete was unsuccessful\n"
//       "LastFetchStatus: " + the status's name, and nothing more (no retry);
//     Success: the SDK activates the fetched values and continues on the main thread with the
//       activation step.
// - Activation step: a faulted activation activated nothing, so it is treated as a failure while
//   reading the values: its error is raised inside the continuation (logged as an exception there),
//   IsInitSuccess() stays false and nothing is handed over, so the game keeps its defaults.
//   Otherwise, whatever the activation's boolean result: IsInitSuccess() is set, "Remote data loaded
//   and ready for use. Last fetch time " + the last fetch time (DateTime::ToString()) + "." is
//   written, every key and value of the SDK's current values is read as text, in the SDK's order,
//   into a new map (a value's text is kept unchanged: converting it is its reader's business) and
//   RemoteConfig::InvokeReceiveData(map) hands it over. A failure while the values are read releases
//   the enumeration, reaches the continuation (logged as an exception) and hands nothing over.
// - Exactly one attempt per run; no default values are set on the SDK's side.
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace velmora {

class FireBaseRemoteConfigManager : public engine::Behaviour {
public:
    bool IsInit() const { return isInit; }
    bool IsInitSuccess() const { return isInitSuccess; }

    void FetchDataAsync();

protected:
    void Awake() override;

private:
    engine::Routine IeInit();
    void FetchComplete(const engine::SdkVoidTask& fetch);
    void OnActivated(const engine::SdkTask<bool>& activation);

    bool isInit = false;
    bool isInitSuccess = false;
};

}  // namespace velmora
