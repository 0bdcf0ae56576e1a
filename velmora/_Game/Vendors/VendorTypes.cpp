/*
 * Enters the consent and the two mediation components into the engine's registry, pairing each
 * class with a text name.
 */
#include "velmora/_Game/Vendors/VendorTypes.h"

#include "engine/scene/Authoring.h"
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"
#include "velmora/_Game/Vendors/Google/Mediation/GoogleMediationManager.h"
#include "velmora/_Game/Vendors/Max/Mediation/MaxMediationManager.h"

namespace velmora {

void VendorTypes::Register() {
    using engine::ComponentRegistry;
    // The name is a plain literal: renaming the class leaves it unchanged.
    ComponentRegistry::Register<GoogleConsentInfomation>("GoogleConsentInfomation");
    ComponentRegistry::Register<GoogleMediationManager>("GoogleMediationManager");
    ComponentRegistry::Register<MaxMediationManager>("MaxMediationManager");
}

}  // namespace velmora
