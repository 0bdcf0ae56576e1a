#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace velmora::currency {

SimpleLocatorTConcept<IGameCurrency>& GameCurrency::Driver() {
    static SimpleLocatorTConcept<IGameCurrency> driver;
    return driver;
}

}  // namespace velmora::currency
