/*
 * Keeps the offer locator in a function-local static WorldLocal and returns whatever reference its
 * Ref() yields at each call.
 */
#include "velmora/_Game/Monitize/TimeOfferContent/GameTimeOffer.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::timeOfferContent {

SimpleLocatorTConcept<ITimeOffer>& GameTimeOffer::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<ITimeOffer>> driver;
    return driver.Ref();
}

}  // namespace velmora::timeOfferContent
