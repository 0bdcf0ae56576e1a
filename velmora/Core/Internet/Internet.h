#pragma once
// Network reachability watch.
//
// Contract:
// - Internet is a Singleton<Internet> component. When it becomes the stored instance it starts the
//   polling routine CheckInternet, whose first poll runs inside that set-up; then it polls every
//   0.1 s of real time (the time scale does not slow it). Initialize() starts one more such routine.
// - A poll calls ChangeIfStateChange(true) when engine::Network reports any reachability (carrier
//   data or local network) and ChangeIfStateChange(false) when it reports none.
// - ChangeIfStateChange(newState) does nothing when newState equals IsAvaiable; otherwise it writes
//   "Internet is avaiable" / "Internet is unavaiable" to the engine's log as info (always, whatever
//   the framework's logging flag), sets IsAvaiable and then raises OnInternetStateChange.
// - Polling stops when the component is disabled or destroyed, or its object deactivated; it does
//   not start again by itself.
// - IsAvaiable (initially true) and OnInternetStateChange belong to the live World (see
//   engine/scene/WorldLocal.h): each World starts with IsAvaiable true and no handler.
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Obj/Singleton.h"

namespace velmora {

class Internet : public Singleton<Internet> {
public:
    static constexpr float PollInterval = 0.1f;

    static inline engine::WorldLocal<bool> IsAvaiable{true};
    static inline engine::WorldEvent<> OnInternetStateChange;

    void Initialize();
    void ChangeIfStateChange(bool newState);

protected:
    void OnCreateSingleton() override;
    void OnDisable() override;

private:
    engine::Routine CheckInternet();
};

}  // namespace velmora
