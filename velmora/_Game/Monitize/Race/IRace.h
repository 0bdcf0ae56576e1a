#pragma once
// A race against generated opponents.
//
// The racer entries are the race feature's own type; entries are shared objects (a progress routine
// and the host may hold the same entry), passed as shared_ptr.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/DateTime.h"

namespace velmora::racingEvent {

class RaceData;

class IRace {
public:
    virtual ~IRace() = default;

    virtual std::int32_t GetTarget() = 0;
    virtual engine::DateTime GetStartDateTime() = 0;
    virtual engine::DateTime GetEndDateTime() = 0;
    // The implementation's own list of racers, the local player's entry included (not a copy).
    virtual std::vector<std::shared_ptr<RaceData>>& GetRaceDatas() = 0;
};

}  // namespace velmora::racingEvent
