#include "velmora/_Game/Monitize/TimeOfferContent/GameTimeOffer.h"

namespace velmora::timeOfferContent {

SimpleLocatorTConcept<ITimeOffer>& GameTimeOffer::Driver() {
    static SimpleLocatorTConcept<ITimeOffer> driver;
    return driver;
}

}  // namespace velmora::timeOfferContent
