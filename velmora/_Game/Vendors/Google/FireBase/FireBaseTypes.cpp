/*
 * Registers the three wrapper components under fixed names, so that authored templates can refer
 * to them.
 */
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"

#include "engine/scene/Authoring.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseAnalManager.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseRemoteConfigManager.h"
#include "velmora/_Game/Vendors/Google/FireBase/FirebaseManager.h"

namespace velmora {

void FireBaseTypes::Register() {
    using engine::ComponentRegistry;
    // The text is the name a template uses for the type, so a renamed class must keep it or the
    // templates must change too.
    ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
    ComponentRegistry::Register<FireBaseAnalManager>("FireBaseAnalManager");
    ComponentRegistry::Register<FireBaseRemoteConfigManager>("FireBaseRemoteConfigManager");
}

}  // namespace velmora
