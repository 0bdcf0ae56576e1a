#include "velmora/_Game/Monitize/ItemCollector/GameItemCollector.h"

namespace velmora::itemcollector {

SimpleLocatorTConcept<IItemCollector>& GameItemCollector::Driver() {
    static SimpleLocatorTConcept<IItemCollector> driver;
    return driver;
}

}  // namespace velmora::itemcollector
