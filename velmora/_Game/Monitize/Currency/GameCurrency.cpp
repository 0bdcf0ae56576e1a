/*
 * Builds the currency locator on the first Driver() call and reaches it through that static
 * afterwards.
 */
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::currency {

SimpleLocatorTConcept<IGameCurrency>& GameCurrency::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<IGameCurrency>> driver;
    return driver.Ref();
}

}  // namespace velmora::currency
