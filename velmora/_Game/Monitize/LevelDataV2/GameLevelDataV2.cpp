/*
 * Hands out the ILevelDataV2 locator, held in a function-local static that is constructed at the
 * first Driver() call.
 */
#include "velmora/_Game/Monitize/LevelDataV2/GameLevelDataV2.h"

#include "engine/scene/WorldLocal.h"

namespace velmora::leveldatav2 {

SimpleLocatorTConcept<ILevelDataV2>& GameLevelDataV2::Driver() {
    static engine::WorldLocal<SimpleLocatorTConcept<ILevelDataV2>> driver;
    return driver.Ref();
}

}  // namespace velmora::leveldatav2
