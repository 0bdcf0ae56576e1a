#pragma once
// An offer available in a date window (dates of the trusted clock).
#include <memory>

#include "engine/text/DateTime.h"
#include "velmora/Common/Interface/ServiceState.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

class RewardGroupCountSO;

namespace velmora::timeOfferContent {

class ITimeOffer {
public:
    virtual ~ITimeOffer() = default;

    virtual ServiceState GetServiceState() = 0;
    virtual void Claim() = 0;
    virtual engine::DateTime GetStartDate() = 0;
    virtual engine::DateTime GetEndDate() = 0;
    virtual bool SetStartDate(engine::DateTime dateTime) = 0;
    virtual bool SetEndDate(engine::DateTime dateTime) = 0;
    virtual bool SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) = 0;
    virtual SequeneEventControl<>& GetUpdateEvent() = 0;
    // The offer's reward bundle (a shared data asset); empty when none was given.
    virtual std::shared_ptr<RewardGroupCountSO> GetReward() = 0;
};

}  // namespace velmora::timeOfferContent
