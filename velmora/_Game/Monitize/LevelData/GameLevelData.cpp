/*
 * Hands out the ILevelData locator, held in a function-local static that is constructed at the
 * first Driver() call.
 */
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::leveldata {

SimpleLocatorTConcept<ILevelData>& GameLevelData::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<ILevelData>> driver;
    return driver.Ref();
}

}  // namespace velmora::leveldata
