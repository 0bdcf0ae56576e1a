/*
 * Keeps the locator in a function-local static, built on the first Driver() call.
 */
#include "velmora/_Game/MobileNotification/MobileNotification.h"

#include "engine/scene/WorldLocal.h"

namespace velmora {

SimpleLocatorTConcept<IMobileNotification>& MobileNotification::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<IMobileNotification>> driver;
    return driver.Ref();
}

}  // namespace velmora
