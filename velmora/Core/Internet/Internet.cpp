/*
 * Feeds reachability polls into one stored flag and raises an event when it flips. Loops started
 * by OnCreateSingleton and Initialize share that flag, so whichever polls first reports a change.
 */
#include "velmora/Core/Internet/Internet.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace velmora {

void Internet::OnCreateSingleton() {
    StartRoutine(CheckInternet());
}

void Internet::Initialize() {
    StartRoutine(CheckInternet());
}

void Internet::OnDisable() {
    StopAllRoutines();
}

engine::Routine Internet::CheckInternet() {
    for (;;) {
        ChangeIfStateChange(engine::Network::Reachability() != engine::NetworkReachability::NotReachable);
        co_await engine::WaitForSecondsRealtime(PollInterval);
    }
}

void Internet::ChangeIfStateChange(bool newState) {
    if (newState == IsAvaiable) return;
    engine::Log::Info(newState ? "Internet is avaiable" : "Internet is unavaiable");
    // Set before the event, so handlers that read IsAvaiable see the new state.
    IsAvaiable = newState;
    OnInternetStateChange.Invoke();
}

}  // namespace velmora
