#include "velmora/_Game/Monitize/LevelDataV2/GameLevelDataV2.h"

namespace velmora::leveldatav2 {

SimpleLocatorTConcept<ILevelDataV2>& GameLevelDataV2::Driver() {
    static SimpleLocatorTConcept<ILevelDataV2> driver;
    return driver;
}

}  // namespace velmora::leveldatav2
