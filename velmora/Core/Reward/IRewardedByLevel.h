#pragma once
// Rewards that are received once per level.
#include <cstdint>

namespace velmora {

class IRewardedByLevel {
public:
    virtual ~IRewardedByLevel() = default;

    // True when the level's reward was granted by this call.
    virtual bool ReceiveRewardAtLevel(std::int32_t level) = 0;
    virtual bool IsReceivedRewardAtLevel(std::int32_t level) = 0;
};

}  // namespace velmora
