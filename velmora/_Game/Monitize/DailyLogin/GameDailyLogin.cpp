#include "velmora/_Game/Monitize/DailyLogin/GameDailyLogin.h"

namespace velmora::dailylogin {

SimpleLocatorTConcept<IDailyLogin>& GameDailyLogin::Driver() {
    static SimpleLocatorTConcept<IDailyLogin> driver;
    return driver;
}

}  // namespace velmora::dailylogin
