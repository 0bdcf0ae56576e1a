/*
 * Hands out the ITimeItem locator, held in a function-local static that is constructed at the
 * first Driver() call.
 */
#include "velmora/_Game/Monitize/TimeItemContent/GameTimeItem.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::timeItemContent {

SimpleLocatorTConcept<ITimeItem>& GameTimeItem::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<ITimeItem>> driver;
    return driver.Ref();
}

}  // namespace velmora::timeItemContent
