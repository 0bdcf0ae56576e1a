#pragma once
// The vendor adapters' own type registration: makes the adapter components known to the component
// registry (engine/scene/Authoring.h) under their type names, with the settings a scene authors on
// them, so a template can carry them. The game library does not link the adapters; the program
// that does calls Register() beside the game's own registration. Idempotent.
namespace velmora {

class VendorTypes {
public:
    VendorTypes() = delete;
    static void Register();
};

}  // namespace velmora
