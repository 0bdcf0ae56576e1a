#pragma once
// One level of an item collector: the items it needs and the reward bundle (a shared data asset) it
// grants.
#include <cstdint>
#include <memory>

class RewardGroupCountSO;

namespace velmora::itemcollector {

class ItemCollectorLevelData {
public:
    std::int32_t ItemRequireCount = 0;
    std::shared_ptr<RewardGroupCountSO> RewardGroupCountSo;
};

}  // namespace velmora::itemcollector
