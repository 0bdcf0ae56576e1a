#pragma once
// An authored list of reward bundles, one per level from level 1.
//
// Contract:
// - GetRewards() is the list as authored. GetRewardByLevel(level) is the bundle of that level, the
//   index (level - 1) held within the list: level 1 or below gives the first bundle, a level beyond
//   the list the last. An empty list gives an empty pointer.
// - Authored form (asset type "SimpleListRewardDataSo", beyond SerializableScriptableObject's fields):
//     {"Rewards": ["<name of a RewardGroupCountSO asset>", ...]}
//   A name that names no bundle, or a value of the wrong type, makes ReadFields throw engine::JsonError
//   naming the place; the list is then left as it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Reward/IListRewardData.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"

namespace velmora {

class SimpleListRewardDataSo : public SerializableScriptableObject, public IListRewardData {
public:
    std::vector<std::shared_ptr<RewardGroupCountSO>> Rewards;

    std::vector<std::shared_ptr<RewardGroupCountSO>> GetRewards() override { return Rewards; }
    std::shared_ptr<RewardGroupCountSO> GetRewardByLevel(std::int32_t level) override;

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora
