#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace velmora::leveldata {

SimpleLocatorTConcept<ILevelData>& GameLevelData::Driver() {
    static SimpleLocatorTConcept<ILevelData> driver;
    return driver;
}

}  // namespace velmora::leveldata
