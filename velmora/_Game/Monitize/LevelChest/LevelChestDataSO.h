#pragma once
// The level chest's authored table: one row per chest level, the first row first.
//
// Contract:
// - LevelChestDataInfo: the currency the level costs and the reward bundle it grants.
// - GetLevelChestRewardByLevel(level) counts levels from 1: the row at index level - 1, held within the
//   table, so level 1 and below give the first row and levels beyond the table the last. An empty
//   table gives an empty pointer. The row is shared with the table (an aliasing pointer).
// - Authored form (asset type "LevelChestDataSO", beyond SerializableScriptableObject's fields):
//     {"LevelChestInfos": [{"CurrencyRequiredCount": 10, "RewardGroupCountSo": "<bundle name>"}, ...]}
//   Every key is optional (a row without a bundle grants nothing). A bundle name that names no
//   RewardGroupCountSO asset, or a value of the wrong type, makes ReadFields throw engine::JsonError
//   naming the place; the table is then left as it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"

namespace velmora::levelchest {

class LevelChestDataInfo {
public:
    std::int32_t CurrencyRequiredCount = 0;
    std::shared_ptr<RewardGroupCountSO> RewardGroupCountSo;
};

class LevelChestDataSO : public SerializableScriptableObject,
                         public std::enable_shared_from_this<LevelChestDataSO> {
public:
    std::vector<LevelChestDataInfo> LevelChestInfos;

    std::shared_ptr<LevelChestDataInfo> GetLevelChestRewardByLevel(std::int32_t level);
    // The row at the index, held within the table; an empty pointer for an empty table.
    std::shared_ptr<LevelChestDataInfo> RowAt(std::int64_t index);

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora::levelchest
