/*
 * Gives each World its own locator of IItemCollector services, reached through a function-local
 * static inside Driver().
 */
#include "velmora/_Game/Monitize/ItemCollector/GameItemCollector.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::itemcollector {

SimpleLocatorTConcept<IItemCollector>& GameItemCollector::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<IItemCollector>> driver;
    return driver.Ref();
}

}  // namespace velmora::itemcollector
