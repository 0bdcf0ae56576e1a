#pragma once
// A list of reward bundles, one per level from level 1.
#include <cstdint>
#include <memory>
#include <vector>

class RewardGroupCountSO;

namespace velmora {

class IListRewardData {
public:
    virtual ~IListRewardData() = default;

    virtual std::vector<std::shared_ptr<RewardGroupCountSO>> GetRewards() = 0;
    virtual std::shared_ptr<RewardGroupCountSO> GetRewardByLevel(std::int32_t level) = 0;
};

}  // namespace velmora
