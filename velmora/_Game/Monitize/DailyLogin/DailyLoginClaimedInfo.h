#pragma once
// One claim of a daily-login reward: when it was claimed and for which day (days count from 1).
// Converted to JSON with its two fields, the date in the round-trip text of engine/DateTimeJson.h.
#include <cstdint>

#include "engine/data/Json.h"
#include "engine/text/DateTime.h"
#include "engine/text/DateTimeJson.h"

namespace velmora::dailylogin {

class DailyLoginClaimedInfo {
public:
    DailyLoginClaimedInfo() = default;
    DailyLoginClaimedInfo(engine::DateTime dateTime, std::int32_t day)
        : ClaimedDateTime(dateTime), Day(day) {}

    engine::DateTime ClaimedDateTime;
    std::int32_t Day = 0;
};

ENGINE_JSON_RECORD(DailyLoginClaimedInfo, ClaimedDateTime, Day)

}  // namespace velmora::dailylogin
