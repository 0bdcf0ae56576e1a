#pragma once
// Runs the analytics SDK's dependency check once, at creation, and publishes its outcome.
//
// Contract:
// - State: IsInit and IsInitSuccess are doors to a world system of the current World
//   (engine/scene/World.h): every World starts with both false, and they are never reset while it
//   lives. Needs a live World. Main thread only.
// - Awake (Setup): registers the optional start-up dependency "FireBase" (2 s, its state IsInit), then
//   starts the SDK's dependency check and continues on the main thread through the SDK's
//   continuation (engine/sdk/AnalyticsSdk.h), hosted by this component:
//     status Available: the SDK's default app object is kept, IsInit and IsInitSuccess are set and
//       "Firebase init successfully" is written;
//     any other status: only IsInit is set and the error "Could not resolve all Firebase
//       dependencies: " + the status's name is written;
//     a check ended in an error: reading its status throws inside the continuation, which ends
//       there (logged as an exception) before either flag is set.
//   Either failure leaves analytics and remote configuration waiting for the rest of the run.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace velmora {

class FirebaseManager : public engine::Behaviour {
public:
    static bool IsInit();
    static bool IsInitSuccess();

    // The SDK's default app object, once the check succeeded.
    const std::optional<engine::AnalyticsApp>& DefaultApp() const { return app; }

protected:
    void Awake() override;

private:
    void Setup();

    std::optional<engine::AnalyticsApp> app;
};

}  // namespace velmora
