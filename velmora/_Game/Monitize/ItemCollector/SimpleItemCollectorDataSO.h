#pragma once
// An item collector's authored level table, which a host passes to SimpleItemCollector::Setup.
//
// Authored form (asset type "SimpleItemCollectorDataSO", beyond SerializableScriptableObject's fields):
//   {"ItemCollectorLevelDatas": [{"ItemRequireCount": 5, "RewardGroupCountSo": "<bundle name>"}, ...]}
// Every key is optional (a row without a bundle grants nothing). A bundle name that names no
// RewardGroupCountSO asset, or a value of the wrong type, makes ReadFields throw engine::JsonError
// naming the place; the table is then left as it was.
#include <vector>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/_Game/Monitize/ItemCollector/ItemCollectorLevelData.h"

namespace velmora::itemcollector {

class SimpleItemCollectorDataSO : public SerializableScriptableObject {
public:
    std::vector<ItemCollectorLevelData> ItemCollectorLevelDatas;

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora::itemcollector
