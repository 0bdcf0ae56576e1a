#pragma once
// Registers the framework's start-up hooks with the engine: the objects the framework keeps for the
// whole run are created before the first scene loads, in this order: the component cache first (as
// soon as the code is loaded), then the scheduler, the debug log object and the object-dependency
// watcher (just before the first scene), after which the app-open ad format forgets any binder.
// Install() is idempotent and also registers the framework's data-asset types, so asset folders can
// be loaded right after it.
namespace velmora {

class FrameworkStartup {
public:
    static void Install();
    static void RegisterAssetTypes();
};

}  // namespace velmora
