#pragma once
// The state of one claimable item or reward step.
#include <cstdint>

namespace velmora {

enum class ItemState : std::int32_t { Locked = 0, Unlocked = 1, Claimed = 2 };

}  // namespace velmora
