#pragma once
// One claimable reward per day of a date window (dates of the trusted clock; days count from 1).
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"
#include "velmora/Common/Interface/ServiceState.h"
#include "velmora/Common/ItemState.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"
#include "velmora/_Game/Monitize/DailyLogin/DailyLoginClaimedInfo.h"

namespace velmora::dailylogin {

class IDailyLogin {
public:
    virtual ~IDailyLogin() = default;

    virtual void Reset(engine::DateTime startDate, engine::DateTime endData) = 0;
    // The implementation's own list of claims (not a copy).
    virtual std::vector<DailyLoginClaimedInfo>& GetClaimedDatas() = 0;
    virtual void TriggerLogin(engine::DateTime date) = 0;
    virtual void Claim(std::int32_t day) = 0;
    virtual ItemState GetDayState(std::int32_t day) = 0;
    virtual ServiceState GetServiceState() = 0;
    virtual engine::DateTime GetStartTime() = 0;
    virtual engine::DateTime GetEndTime() = 0;
    // Sets the window's end and returns it.
    virtual engine::DateTime SetEndTime(engine::DateTime dateTime) = 0;
    virtual SequeneEventControl<>& GetEventClaimedItem() = 0;
    virtual engine::Event<>& GetEventCompleteDailyLogin() = 0;
};

}  // namespace velmora::dailylogin
