#pragma once
// Something available while its date window is open (dates of the trusted clock).
//
// Contract:
// - IsAvailable() holds while DateTimeExtensions::TimeNow() lies in [start, end], both ends included;
//   IsAvailable(timeNow) tests the given time instead.
// - The setters set the bounds and return true; IsSetUp is the host's flag: no operation changes it.
// - The update event is handed out and never raised by the item.
// - JSON form: "_start", "_end" (round-trip date text) and "IsSetUp"; the event is left out.
#include "engine/data/Json.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/_Game/Monitize/TimeItemContent/ITimeItem.h"

namespace velmora::timeItemContent {

class SimpleTimeItem : public ITimeItem {
public:
    bool IsSetUp = false;

    bool IsAvailable() { return IsAvailable(DateTimeExtensions::TimeNow()); }
    bool IsAvailable(engine::DateTime timeNow) override {
        return DateTimeExtensions::IsDateInRange(timeNow, _start, _end);
    }
    engine::DateTime GetStartDate() override { return _start; }
    engine::DateTime GetEndDate() override { return _end; }
    SequeneEventControl<>* GetUpdateEvent() override { return &_updateEventControl; }
    bool SetStartDate(engine::DateTime dateTime) override {
        _start = dateTime;
        return true;
    }
    bool SetEndDate(engine::DateTime dateTime) override {
        _end = dateTime;
        return true;
    }
    bool SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) override {
        _start = startDate;
        _end = endDate;
        return true;
    }

    ENGINE_JSON_RECORD_FRIEND(SimpleTimeItem, _start, _end, IsSetUp)

private:
    engine::DateTime _start = DateTimeExtensions::MinValue();
    engine::DateTime _end = DateTimeExtensions::MinValue();
    SequeneEventControl<> _updateEventControl;
};

}  // namespace velmora::timeItemContent
