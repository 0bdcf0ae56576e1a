#pragma once
// The local notifications slot: the code that owns an IMobileNotification implementation registers it here
// under an id of its choosing (Driver().Add(id, service)) and readers fetch it by that id (Driver().Get(id)).
//
// Contract:
// - Driver() is one process-wide slot, created empty at the first call and kept for the whole run; it
//   follows SimpleLocatorTConcept's rules (a second Add under an id fails, a Get before the Add fails
//   with engine::KeyNotFoundError). The slot holds weak references: the registering code owns the
//   service, and once the service is gone its entry reads as absent.
// - Main thread only.
#include "velmora/Common/Locator/SimpleLocatorTConcept.h"
#include "velmora/_Game/MobileNotification/IMobileNotification.h"

namespace velmora {

class MobileNotification {
public:
    MobileNotification() = delete;

    static SimpleLocatorTConcept<IMobileNotification>& Driver();
};

}  // namespace velmora
