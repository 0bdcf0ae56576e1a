#pragma once
// The app record: once-only flags that survive restarts and one entry per run.
//
// Contract:
// - Stored form (engine/Json.h, date-times as in engine/DateTimeJson.h):
//     {"TriggeredKeys":[...],"AppSessionInfos":[{"OpenDateTime":..,"CloseDateTime":..,
//      "AppPauseDatas":[{"IsPaused":..,"PauseDateTime":..,"ResumeDateTime":..}]}]}
//   Runs and pauses are oldest first and never trimmed. The play-time cache is not stored.
// - A pause not yet ended has IsPaused true and ResumeDateTime = DateTime::MinValue().
// - AppResume on a run with no pause entry logs the failure as an exception and changes nothing.
// - TotalPlayTime(): CloseDateTime - OpenDateTime minus every ended pause (ResumeDateTime -
//   PauseDateTime); open pauses are not subtracted. Seconds, 32-bit float. The sum is exact whatever the
//   stored record holds (any number of pauses, each up to the whole date range): it never overflows or
//   throws.
// - GetTotalSecondsPlayed(): with the cache set (>= 0), cache + the last run's TotalPlayTime();
//   otherwise the sum over every run (in doubles), and the cache becomes that sum minus the last
//   run's time. 0 with no runs.
// - GetTotalDaysPlayed(): 1 + the whole days of CloseDateTime - OpenDateTime over every run, saturated
//   to the 32-bit range (a record of absurd runs gives INT32_MAX, never a wrapped or undefined sum).
// - IsNewDayLogin: true with fewer than two runs; otherwise the calendar date of the last run's
//   OpenDateTime minus that of the previous run is at least one day.
// - GetCurrentAppSession() is null and UpdateLastSection does nothing while there is no run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/text/DateTime.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Core/Data/IDataStorage.h"

namespace velmora {

class AppPauseData {
public:
    AppPauseData() = default;
    AppPauseData(bool isPaused, engine::DateTime pauseDateTime);

    void Resume(engine::DateTime dateTime);

    bool IsPaused = false;
    engine::DateTime PauseDateTime;
    engine::DateTime ResumeDateTime;
};

class AppSessionInfo {
public:
    AppSessionInfo() = default;
    explicit AppSessionInfo(engine::DateTime openDateTime);

    void UpdateSession(engine::DateTime closeDateTime);
    // Appends a pause and returns the last pause entry.
    AppPauseData& AppPause(bool isPaused, engine::DateTime dateTime);
    void AppResume(engine::DateTime dateTime);
    float TotalPlayTime() const;

    engine::DateTime OpenDateTime;
    engine::DateTime CloseDateTime;
    std::vector<AppPauseData> AppPauseDatas;
};

class AppInfo : public IDataStorage {
public:
    void OnDeserializeData() override {}
    void OnSerializeData() override {}

    AppSessionInfo& AddSession(const AppSessionInfo& session);
    AppSessionInfo* GetCurrentAppSession();
    void UpdateLastSection(engine::DateTime closeDatetime);
    bool IsFirstOpen() const;
    bool IsNewDayLogin() const;
    std::int32_t GetCurrentSessionNumber() const;
    double GetTotalSecondsPlayed();
    std::int32_t GetTotalDaysPlayed() const;

    std::vector<std::string> TriggeredKeys;
    std::vector<AppSessionInfo> AppSessionInfos;

private:
    double _totalPlayedTimeBefore = -1;
};

ENGINE_JSON_RECORD(AppPauseData, IsPaused, PauseDateTime, ResumeDateTime)
ENGINE_JSON_RECORD(AppSessionInfo, OpenDateTime, CloseDateTime, AppPauseDatas)
ENGINE_JSON_RECORD(AppInfo, TriggeredKeys, AppSessionInfos)

}  // namespace velmora
