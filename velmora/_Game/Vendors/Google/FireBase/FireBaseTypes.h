#pragma once
// The analytics and remote-configuration wrappers' own type registration: makes FirebaseManager,
// FireBaseAnalManager and FireBaseRemoteConfigManager known to the component registry
// (engine/scene/Authoring.h) under their type names, so a template can carry them. They author no
// settings. The game library does not link the wrappers; the program that does calls Register()
// beside the game's own registration. Idempotent.
namespace velmora {

class FireBaseTypes {
public:
    FireBaseTypes() = delete;
    static void Register();
};

}  // namespace velmora
