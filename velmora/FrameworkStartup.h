#pragma once
// Registers the framework's start-up hooks with the engine. It names modules of every folder, so it
// stands at the top of velmora and no folder below it reaches up to it. The objects the framework
// keeps for the life of each World are created before its first scene loads, in this order: the component
// cache first (as soon as the code is loaded), then the scheduler, the debug log object and the
// object-dependency watcher (just before the first scene), after which the app-open ad format forgets any
// binder. Install() is idempotent and also registers the
// framework's data-asset types, so asset folders can be loaded right after it. RegisterAssetTypes also
// makes the UI kit's components and their bindable methods known to template files.
namespace velmora {

class FrameworkStartup {
public:
    static void Install();
    static void RegisterAssetTypes();
};

}  // namespace velmora
