#include "velmora/_Game/MobileNotification/MobileNotification.h"

namespace velmora {

SimpleLocatorTConcept<IMobileNotification>& MobileNotification::Driver() {
    static SimpleLocatorTConcept<IMobileNotification> driver;
    return driver;
}

}  // namespace velmora
