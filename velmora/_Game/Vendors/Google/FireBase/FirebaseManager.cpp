/*
 * Starts the SDK's dependency check when the component wakes and publishes the result in two flags
 * shared by the whole World. Other components poll those flags instead of holding a reference to
 * this one. The continuation writes them, and the static accessors read them.
 */
#include "velmora/_Game/Vendors/Google/FireBase/FirebaseManager.h"

#include <string>

#include "engine/scene/World.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

namespace {

struct FirebaseState final : engine::WorldSystem {
    explicit FirebaseState(engine::World&) {}

    // True once the check has given a status, good or bad; IsInitSuccess is true only for
    // Available. A check that ends with another status leaves the pair at true and false.
    bool IsInit = false;
    bool IsInitSuccess = false;
};

FirebaseState& State() {
    return engine::World::Require().GetSystem<FirebaseState>();
}

}  // namespace

bool FirebaseManager::IsInit() {
    return State().IsInit;
}

bool FirebaseManager::IsInitSuccess() {
    return State().IsInitSuccess;
}

void FirebaseManager::Awake() {
    Setup();
}

void FirebaseManager::Setup() {
    // The test asks IsInit, not IsInitSuccess, so a check that finishes with a bad status still
    // satisfies this dependency.
    App::AppDependencyController().AddAppdependency(
        AppDependencyInfo("FireBase", false, 2.0f, [] { return FirebaseManager::IsInit(); }));
    using engine::DependencyStatus;
    engine::AnalyticsSdk::ContinueWithOnMainThread<DependencyStatus>(
        *this, engine::AnalyticsSdk::CheckAndFixDependenciesAsync(),
        [this](const engine::SdkTask<DependencyStatus>& check) {
            // A check that ended in an error throws here, before either flag is set.
            const DependencyStatus status = check.Result();
            FirebaseState& state = State();
            if (status == DependencyStatus::Available) {
                // Fetched before the flags are set, so whoever sees IsInitSuccess finds the app
                // object already stored.
                app = engine::AnalyticsSdk::DefaultInstance();
                state.IsInit = true;
                state.IsInitSuccess = true;
                DebugExtensions::Log("Firebase init successfully", true);
            } else {
                state.IsInit = true;
                DebugExtensions::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                          engine::ToString(status));
            }
        });
}

}  // namespace velmora
