/*
 * Hands three Firebase component classes to the engine's component registry in one static call,
 * which keeps no state of its own.
 */
#include "velmora/_Game/_ThirdParty/Google/FireBase/FireBaseTypes.h"

#include "engine/scene/Authoring.h"
#include "velmora/_Game/_ThirdParty/Google/FireBase/FireBaseAnalManager.h"
#include "velmora/_Game/_ThirdParty/Google/FireBase/FireBaseRemoteConfigManager.h"
#include "velmora/_Game/_ThirdParty/Google/FireBase/FirebaseManager.h"

namespace velmora {

void FireBaseTypes::Register() {
    using engine::ComponentRegistry;
    // The template argument picks the class and the literal its registered name, so edit both
    // together.
    ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
    ComponentRegistry::Register<FireBaseAnalManager>("FireBaseAnalManager");
    ComponentRegistry::Register<FireBaseRemoteConfigManager>("FireBaseRemoteConfigManager");
}

}  // namespace velmora
