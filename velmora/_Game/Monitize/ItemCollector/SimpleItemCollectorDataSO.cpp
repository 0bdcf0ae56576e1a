/*
 * Loads an item collector's level table from its authored fields: the base class reads its own
 * part first, then ReadRewardRows fills the rows, told by member pointer where each row's number
 * goes.
 */
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollectorDataSO.h"

#include <string>
#include <utility>

#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/_Game/Monitize/RewardRows.h"

namespace velmora::itemcollector {

void SimpleItemCollectorDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    ReadRewardRows(fields, "ItemCollectorLevelDatas", "ItemCollectorLevelData", "ItemRequireCount",
                   &ItemCollectorLevelData::ItemRequireCount, ItemCollectorLevelDatas);
}

}  // namespace velmora::itemcollector
