#pragma once
// The daily login slot: the code that owns an IDailyLogin implementation registers it here under an
// id of its choosing (Driver().Add(id, service)) and readers fetch it by that id (Driver().Get(id)).
//
// Contract:
// - Driver() is the live World's slot (see engine/scene/WorldLocal.h), created empty at the first
//   call in each World and kept for the life of that World, so nothing carries over to the next; it
//   needs a live World and
//   follows SimpleLocatorTConcept's rules (a second Add under an id fails, a Get before the Add fails
//   with engine::KeyNotFoundError). The slot holds weak references: the registering code owns the
//   service, and once the service is gone its entry reads as absent.
// - Main thread only.
#include "velmora/Common/Locator/SimpleLocatorTConcept.h"

#include "engine/scene/WorldLocal.h"
#include "velmora/_Game/Monitize/DailyLogin/IDailyLogin.h"

namespace velmora::dailylogin {

class GameDailyLogin {
public:
    GameDailyLogin() = delete;

    static SimpleLocatorTConcept<IDailyLogin>& Driver();
};

}  // namespace velmora::dailylogin
