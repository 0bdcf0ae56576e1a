/*
 * Keeps the record of app runs, from which the play-time and day figures are computed. AddSession
 * appends a run, and the newest entry is then the one that closing times, pauses and resumes are
 * meant for. Order carries meaning: the last entry counts as the current run and the one before it
 * as the previous run. Play time is worked out on demand from the stored dates, with the earlier
 * runs' total kept in a cache.
 */
#include "velmora/Core/App/AppInfo.h"

#include <algorithm>
#include <limits>

#include "engine/core/Errors.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

AppPauseData::AppPauseData(bool isPaused, engine::DateTime pauseDateTime)
    : IsPaused(isPaused), PauseDateTime(pauseDateTime) {}

void AppPauseData::Resume(engine::DateTime dateTime) {
    IsPaused = false;
    ResumeDateTime = dateTime;
}

AppSessionInfo::AppSessionInfo(engine::DateTime openDateTime)
    : OpenDateTime(openDateTime), CloseDateTime(openDateTime) {}

void AppSessionInfo::UpdateSession(engine::DateTime closeDateTime) {
    CloseDateTime = closeDateTime;
}

// The reference points into the vector, so a later pause on the same run can leave it dangling.
AppPauseData& AppSessionInfo::AppPause(bool isPaused, engine::DateTime dateTime) {
    AppPauseDatas.emplace_back(isPaused, dateTime);
    return AppPauseDatas.back();
}

void AppSessionInfo::AppResume(engine::DateTime dateTime) {
    if (AppPauseDatas.empty()) {
        DebugExtensions::LogException(engine::InvalidOperationError("The run has no pause to resume from."));
        return;
    }
    AppPauseDatas.back().Resume(dateTime);
}

// A run open from 10:00 to 10:10 with one ended pause of two minutes gives 600 - 120 = 480
// seconds.
float AppSessionInfo::TotalPlayTime() const {
    // Each difference of two date-times fits 64 bits, but a stored record may hold any number of pauses of
    // any length: the sum is kept in 128 bits, which no count of pauses a vector can hold overflows.
    __int128 ticks = (CloseDateTime - OpenDateTime).Ticks();
    for (const AppPauseData& pause : AppPauseDatas)
        if (!pause.IsPaused) ticks -= (pause.ResumeDateTime - pause.PauseDateTime).Ticks();
    return static_cast<float>(static_cast<double>(ticks) /
                              static_cast<double>(engine::TimeSpan::TicksPerSecond));
}

AppSessionInfo& AppInfo::AddSession(const AppSessionInfo& session) {
    AppSessionInfos.push_back(session);
    return AppSessionInfos.back();
}

// The pointer goes stale when AddSession makes the vector grow, so fetch it again after adding a
// run.
AppSessionInfo* AppInfo::GetCurrentAppSession() {
    return AppSessionInfos.empty() ? nullptr : &AppSessionInfos.back();
}

void AppInfo::UpdateLastSection(engine::DateTime closeDatetime) {
    if (AppSessionInfo* session = GetCurrentAppSession()) session->UpdateSession(closeDatetime);
}

bool AppInfo::IsFirstOpen() const {
    return AppSessionInfos.size() < 2;
}

bool AppInfo::IsNewDayLogin() const {
    if (IsFirstOpen()) return true;
    const AppSessionInfo& last = AppSessionInfos[AppSessionInfos.size() - 1];
    const AppSessionInfo& previous = AppSessionInfos[AppSessionInfos.size() - 2];
    // Calendar dates are compared, not elapsed time: 23:59 followed by 00:01 is a new day, while
    // 00:01 followed by 23:59 on the same date is not.
    return (last.OpenDateTime.Date() - previous.OpenDateTime.Date()).TotalDays() >= 1.0;
}

std::int32_t AppInfo::GetCurrentSessionNumber() const {
    return static_cast<std::int32_t>(AppSessionInfos.size());
}

double AppInfo::GetTotalSecondsPlayed() {
    if (AppSessionInfos.empty()) return 0.0;
    const double lastRun = AppSessionInfos.back().TotalPlayTime();
    if (_totalPlayedTimeBefore >= 0.0) return _totalPlayedTimeBefore + lastRun;
    double total = 0.0;
    for (const AppSessionInfo& session : AppSessionInfos) total += session.TotalPlayTime();
    // The last run is left out because its time can still grow. With runs of 100, 50 and 30
    // seconds the cache becomes 150, and later calls add only the last run's current time.
    _totalPlayedTimeBefore = total - lastRun;
    return total;
}

std::int32_t AppInfo::GetTotalDaysPlayed() const {
    // One run spans at most some 3.7 million days, so 64 bits cannot overflow here; the result saturates.
    std::int64_t days = 1;
    // Days() drops the fraction run by run, so two runs of 20 hours each add nothing and the
    // result stays 1.
    for (const AppSessionInfo& session : AppSessionInfos)
        days += (session.CloseDateTime - session.OpenDateTime).Days();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace velmora
