#pragma once
// One racer: the local player's entry or a generated opponent, with its progress.
//
// Current is the progress cut toward zero to a whole number, stopping at the 32-bit range's ends (NaN
// gives 0).
#include <cstdint>
#include <string>

#include "velmora/_Game/Monitize/FeatureCounts.h"

namespace velmora::racingEvent {

class RaceData {
public:
    bool IsLocal = false;
    std::string UserId;
    float FCurrent = 0;

    std::int32_t Current() const { return featurecounts::Truncate(FCurrent); }
};

}  // namespace velmora::racingEvent
