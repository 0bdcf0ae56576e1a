#include "velmora/Core/App/AppInfo.h"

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

float AppSessionInfo::TotalPlayTime() const {
    engine::TimeSpan played = CloseDateTime - OpenDateTime;
    for (const AppPauseData& pause : AppPauseDatas)
        if (!pause.IsPaused) played -= pause.ResumeDateTime - pause.PauseDateTime;
    return static_cast<float>(played.TotalSeconds());
}

AppSessionInfo& AppInfo::AddSession(const AppSessionInfo& session) {
    AppSessionInfos.push_back(session);
    return AppSessionInfos.back();
}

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
    _totalPlayedTimeBefore = total - lastRun;
    return total;
}

std::int32_t AppInfo::GetTotalDaysPlayed() const {
    std::int32_t days = 1;
    for (const AppSessionInfo& session : AppSessionInfos)
        days += (session.CloseDateTime - session.OpenDateTime).Days();
    return days;
}

}  // namespace velmora
