#include "velmora/_Game/Monitize/TimeItemContent/GameTimeItem.h"

namespace velmora::timeItemContent {

SimpleLocatorTConcept<ITimeItem>& GameTimeItem::Driver() {
    static SimpleLocatorTConcept<ITimeItem> driver;
    return driver;
}

}  // namespace velmora::timeItemContent
