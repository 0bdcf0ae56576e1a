/*
 * Hands out one locator of IDailyLogin services per World, kept in a function-local static that is
 * built on first use.
 */
#include "velmora/_Game/Monitize/DailyLogin/GameDailyLogin.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::dailylogin {

SimpleLocatorTConcept<IDailyLogin>& GameDailyLogin::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<IDailyLogin>> driver;
    return driver.Ref();
}

}  // namespace velmora::dailylogin
