/*
 * Keeps a reward window together with its logins and claims, judging time afresh from
 * DateTimeExtensions::TimeNow() at each call instead of storing a state. Logins are gated by the
 * window; claims are simply appended and counted against its length to signal completion.
 */
#include "velmora/_Game/Monitize/DailyLogin/SimpleDailyLoginData.h"

#include <algorithm>

#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace velmora::dailylogin {

SimpleDailyLoginData::SimpleDailyLoginData(engine::DateTime startDate, engine::DateTime endDate) {
    Reset(startDate, endDate);
}

void SimpleDailyLoginData::Reset(engine::DateTime startDate, engine::DateTime endData) {
    _startDateTime = startDate;
    _endDateTime = endData;
    _claimeds.clear();
    _loginedDateTimes.clear();
}

ServiceState SimpleDailyLoginData::GetServiceState() {
    return DateTimeExtensions::IsDateInRange(DateTimeExtensions::TimeNow(), _startDateTime, _endDateTime)
               ? ServiceState::Active
               : ServiceState::Inactive;
}

void SimpleDailyLoginData::TriggerLogin(engine::DateTime date) {
    if (GetServiceState() == ServiceState::Inactive) return;
    const bool sameDay = std::any_of(_loginedDateTimes.begin(), _loginedDateTimes.end(),
                                     [&](const engine::DateTime& d) { return d.Day() == date.Day(); });
    if (!sameDay) _loginedDateTimes.push_back(date);
}

ItemState SimpleDailyLoginData::GetDayState(std::int32_t day) {
    // With a start of 1 May 00:00 and a time of 2 May 12:00 this is 1.5, so 2.5 > 2 unlocks day 2
    // while day 3 stays Locked.
    const double elapsedDays = (DateTimeExtensions::TimeNow() - _startDateTime).TotalDays();
    return elapsedDays + 1 > day ? ItemState::Unlocked : ItemState::Locked;
}

void SimpleDailyLoginData::Claim(std::int32_t day) {
    _claimeds.emplace_back(DateTimeExtensions::TimeNow(), day);
    // Raised after the append, so subscribers already find the new claim in the list.
    _eventClaimed.Invoke();
    // A part day is dropped: a window of 7 days and 23 hours needs 7 claims. The max keeps a
    // reversed window from turning into a huge unsigned number.
    const auto windowDays = static_cast<std::size_t>(std::max(0, (_endDateTime - _startDateTime).Days()));
    if (_claimeds.size() == windowDays) _eventDailyLoginComplete.Invoke();
}

}  // namespace velmora::dailylogin
