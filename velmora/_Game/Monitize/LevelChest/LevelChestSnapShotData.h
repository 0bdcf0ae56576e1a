#pragma once
// A snapshot of a level chest's progress: the level, the currency collected towards it and its price.
#include <cstdint>

namespace velmora::levelchest {

class LevelChestSnapShotData {
public:
    std::int32_t Level = 0;
    std::int32_t CurrentCurrency = 0;
    std::int32_t TargetCurrency = 0;

    void Set(std::int32_t level, std::int32_t currentCurrency, std::int32_t targetCurrency) {
        Level = level;
        CurrentCurrency = currentCurrency;
        TargetCurrency = targetCurrency;
    }
};

}  // namespace velmora::levelchest
