#pragma once
// One claimable reward per day of a date window (dates of the trusted clock; days count from 1).
//
// Contract:
// - Reset(start, end) sets the window and forgets every claim and login; the events keep their
//   subscribers. The constructor runs it.
// - GetServiceState(): Active while DateTimeExtensions::TimeNow() lies in [start, end], both ends
//   included, else Inactive; never Expired.
// - TriggerLogin(date): nothing while Inactive; otherwise the date is recorded unless a recorded login
//   already falls on the same day of the month (so one per day of the month: the 5th of the next
//   month is not recorded after the 5th of this one).
// - GetDayState(day): Unlocked when (TimeNow - start in days, with fractions) + 1 > day, else Locked.
//   Day 1 unlocks just after the start (at the very start it is still Locked), day n after n - 1 whole
//   days. Claims do not change it: Claimed is never returned.
// - Claim(day) appends {TimeNow, day} unconditionally (neither the day's state, the window nor an
//   earlier claim of the day is consulted), raises the claimed event, and raises the completion event
//   when the number of claims equals the whole days of end - start.
// - GetClaimedDatas() is the list itself. SetEndTime(date) sets the end and returns it.
// - JSON form: "_startDateTime", "_endDateTime", "_claimeds" (each {"ClaimedDateTime", "Day"}) and
//   "_loginedDateTimes", dates in the round-trip text of engine/text/DateTimeJson.h; the events are
//   left out.
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Json.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/_Game/Monitize/DailyLogin/IDailyLogin.h"

namespace velmora::dailylogin {

class SimpleDailyLoginData : public IDailyLogin {
public:
    // An empty window at the clock's least date, for a record about to be read from JSON.
    SimpleDailyLoginData() = default;
    SimpleDailyLoginData(engine::DateTime startDate, engine::DateTime endDate);

    void Reset(engine::DateTime startDate, engine::DateTime endData) override;
    std::vector<DailyLoginClaimedInfo>& GetClaimedDatas() override { return _claimeds; }
    void TriggerLogin(engine::DateTime date) override;
    void Claim(std::int32_t day) override;
    ItemState GetDayState(std::int32_t day) override;
    ServiceState GetServiceState() override;
    engine::DateTime GetStartTime() override { return _startDateTime; }
    engine::DateTime GetEndTime() override { return _endDateTime; }
    engine::DateTime SetEndTime(engine::DateTime dateTime) override { return _endDateTime = dateTime; }
    SequeneEventControl<>& GetEventClaimedItem() override { return _eventClaimed; }
    engine::Event<>& GetEventCompleteDailyLogin() override { return _eventDailyLoginComplete; }

    ENGINE_JSON_RECORD_FRIEND(SimpleDailyLoginData, _startDateTime, _endDateTime, _claimeds,
                              _loginedDateTimes)

private:
    engine::DateTime _startDateTime;
    engine::DateTime _endDateTime;
    std::vector<DailyLoginClaimedInfo> _claimeds;
    std::vector<engine::DateTime> _loginedDateTimes;
    SequeneEventControl<> _eventClaimed;
    engine::Event<> _eventDailyLoginComplete;
};

}  // namespace velmora::dailylogin
