#pragma once
// An item available in a date window (dates of the trusted clock).
#include "engine/text/DateTime.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora::timeItemContent {

class ITimeItem {
public:
    virtual ~ITimeItem() = default;

    virtual engine::DateTime GetStartDate() = 0;
    virtual engine::DateTime GetEndDate() = 0;
    virtual bool IsAvailable(engine::DateTime timeNow) = 0;
    // The item's update event, owned by the implementation (for immediate use; do not keep the
    // pointer beyond the implementation's life). nullptr: the implementation has no such event.
    virtual SequeneEventControl<>* GetUpdateEvent() = 0;
    virtual bool SetStartDate(engine::DateTime dateTime) = 0;
    virtual bool SetEndDate(engine::DateTime dateTime) = 0;
    virtual bool SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) = 0;
};

}  // namespace velmora::timeItemContent
