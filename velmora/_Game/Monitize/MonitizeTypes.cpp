/*
 * Ties the type names used in data to C++ classes, two as assets and one as a component.
 */
#include "velmora/_Game/Monitize/MonitizeTypes.h"

#include "engine/data/DataAsset.h"
#include "engine/scene/Authoring.h"
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollectorDataSO.h"
#include "velmora/_Game/Monitize/LevelChest/LevelChestDataSO.h"
#include "velmora/_Game/Monitize/LevelChest/SimpleLevelChestController.h"

namespace velmora {

void RegisterMonitizeTypes() {
    // The string is the name data files use, so it must stay the same even if the class is
    // renamed.
    engine::AssetDatabase::RegisterType<levelchest::LevelChestDataSO>("LevelChestDataSO");
    engine::AssetDatabase::RegisterType<itemcollector::SimpleItemCollectorDataSO>(
        "SimpleItemCollectorDataSO");
    engine::ComponentRegistry::Register<levelchest::SimpleLevelChestController>("SimpleLevelChestController");
}

}  // namespace velmora
