/*
 * Checks the record of a player's runs: play time less pauses, new-day logins, totals over many
 * runs and the stored JSON form. An AppInfo holds a list of AppSessionInfo, oldest first, and each
 * of those holds its list of pauses; the last run counts as the current one. Dates are built as
 * local times in a fixed zone, so that the offsets in the stored text come out the same on any
 * machine.
 */
#include "velmora/Core/App/AppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace velmora {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Gives a run that opened at the given time and was last seen that many seconds later. A pause
// added afterwards does not move the close time by itself.
AppSessionInfo RunOf(DateTime open, double seconds) {
    AppSessionInfo run(open);
    run.UpdateSession(open.AddSeconds(seconds));
    return run;
}

// A fixed zone (UTC+7 all year) so that the stored offsets are known.
class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may not survive the
        // setenv that follows.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        ::setenv("TZ", "Asia/Ho_Chi_Minh", 1);
    }
    void TearDown() override {
        if (_savedTz) {
            ::setenv("TZ", _savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }
    // Empty means that TZ was not set at all, in which case TearDown removes it again and does not
    // set it to an empty text.
    std::optional<std::string> _savedTz;
};

TEST_F(AppInfoTest, PlayTimeLeavesOutEndedPausesOnly) {
    const DateTime open = Local(2026, 3, 1, 9, 0, 0);
    AppSessionInfo run = RunOf(open, 100);
    run.AppPause(true, open.AddSeconds(10));
    run.AppResume(open.AddSeconds(40));
    AppPauseData& last = run.AppPause(true, open.AddSeconds(90));
    EXPECT_EQ(&last, &run.AppPauseDatas.back());
    // The run lasted 100 s and its first pause 10 to 40, so 100 - 30 = 70. The pause at 90 has no
    // end yet and takes nothing off.
    EXPECT_FLOAT_EQ(run.TotalPlayTime(), 70.0f);
    EXPECT_FALSE(run.AppPauseDatas[0].IsPaused);
    EXPECT_TRUE(run.AppPauseDatas[1].IsPaused);
    // The minimum date stands for "not resumed yet", so it must not be used as a real time.
    EXPECT_EQ(run.AppPauseDatas[1].ResumeDateTime, DateTime::MinValue());
}

TEST_F(AppInfoTest, AResumeWithoutAPauseIsLoggedAndChangesNothing) {
    AppSessionInfo run(Local(2026, 3, 1));
    engine::LogCapture log;
    run.AppResume(Local(2026, 3, 2));
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_TRUE(run.AppPauseDatas.empty());
    // The close time keeps its old value even though the resume came with a later date.
    EXPECT_EQ(run.CloseDateTime, Local(2026, 3, 1));
}

TEST_F(AppInfoTest, NewDayLoginComparesCalendarDates) {
    struct Case {
        std::optional<DateTime> previous;
        DateTime last;
        bool expected;
    };
    // Two minutes across midnight count as a new day, while almost 24 hours inside one date do
    // not. The last case has 47 hours and a month end between its runs.
    const Case cases[] = {
        {std::nullopt, Local(2026, 3, 1, 12, 0, 0), true},
        {Local(2026, 3, 1, 23, 59, 0), Local(2026, 3, 2, 0, 1, 0), true},
        {Local(2026, 3, 1, 0, 1, 0), Local(2026, 3, 1, 23, 59, 0), false},
        {Local(2026, 2, 27, 8, 0, 0), Local(2026, 3, 1, 7, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.ToString());
        AppInfo info;
        if (c.previous) info.AddSession(AppSessionInfo(*c.previous));
        info.AddSession(AppSessionInfo(c.last));
        EXPECT_EQ(info.IsNewDayLogin(), c.expected);
        EXPECT_EQ(info.IsFirstOpen(), !c.previous.has_value());
    }
}

TEST_F(AppInfoTest, TotalSecondsPlayedCachesTheEarlierRuns) {
    AppInfo info;
    EXPECT_EQ(info.GetTotalSecondsPlayed(), 0.0);
    const DateTime start = Local(2026, 3, 1, 9, 0, 0);
    info.AddSession(RunOf(start, 10));
    info.AddSession(RunOf(start.AddDays(1), 20));
    EXPECT_DOUBLE_EQ(info.GetTotalSecondsPlayed(), 30.0);
    // The current run goes on: only its own time is read again.
    info.UpdateLastSection(start.AddDays(1).AddSeconds(25));
    EXPECT_DOUBLE_EQ(info.GetTotalSecondsPlayed(), 35.0);
    // Stretching an earlier run after the first total has no effect, because its 10 s were cached
    // then: 10 + 25 = 35, not 1025.
    info.AppSessionInfos[0].UpdateSession(start.AddSeconds(1000));
    EXPECT_DOUBLE_EQ(info.GetTotalSecondsPlayed(), 35.0);
    EXPECT_EQ(info.GetCurrentSessionNumber(), 2);
}

TEST_F(AppInfoTest, TotalDaysPlayedCountsWholeDaysOfEachRun) {
    AppInfo info;
    // The count starts at 1, so even a player without a run is on day one.
    EXPECT_EQ(info.GetTotalDaysPlayed(), 1);
    const DateTime start = Local(2026, 3, 1, 9, 0, 0);
    info.AddSession(RunOf(start, 1.5 * 86400));
    info.AddSession(RunOf(start.AddDays(3), 0.9 * 86400));
    info.AddSession(RunOf(start.AddDays(5), 2 * 86400));
    // Each run is cut to whole days before adding: 1 + 0 + 2 = 3, plus the starting 1. Adding the
    // fractions first would give 4.4 and a result of 5.
    EXPECT_EQ(info.GetTotalDaysPlayed(), 4);
}

// A stored record may hold any dates in range and any number of entries: the sums neither overflow nor
// throw, and the day count saturates.
TEST_F(AppInfoTest, SumsOfExtremeStoredRunsNeitherOverflowNorThrow) {
    const DateTime min = DateTime::MinValue();
    const DateTime max = DateTime::MaxValue();
    const double span = (max - min).TotalSeconds();

    AppSessionInfo run(min);
    for (int i = 0; i < 3; ++i) {
        AppPauseData pause(true, min);
        pause.Resume(max);
        run.AppPauseDatas.push_back(pause);
    }
    float played = 0;
    EXPECT_NO_THROW(played = run.TotalPlayTime());
    // The run opens and closes at the same instant, so its length is 0 and each pause takes off a
    // full span. The result goes below zero and is not clamped.
    EXPECT_FLOAT_EQ(played, static_cast<float>(-3 * span));

    AppInfo info;
    AppSessionInfo whole(min);
    whole.UpdateSession(max);
    for (int i = 0; i < 600; ++i) info.AddSession(whole);  // 600 runs of some 3.65 million days each
    // 600 times about 3.65 million is some 2.19 billion, just above the largest 32-bit value of
    // 2,147,483,647.
    EXPECT_EQ(info.GetTotalDaysPlayed(), std::numeric_limits<std::int32_t>::max());
    // A run's time is a float, so each span is rounded before the sum is made in double. The
    // expected value copies that step.
    EXPECT_DOUBLE_EQ(info.GetTotalSecondsPlayed(), 600 * static_cast<double>(static_cast<float>(span)));

    AppInfo backwards;
    AppSessionInfo reversed(max);
    // Closing before opening gives negative days, which must stop at the lower limit and not wrap
    // round.
    reversed.UpdateSession(min);
    for (int i = 0; i < 600; ++i) backwards.AddSession(reversed);
    EXPECT_EQ(backwards.GetTotalDaysPlayed(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(AppInfoTest, NoRunMeansNoCurrentRun) {
    AppInfo info;
    EXPECT_EQ(info.GetCurrentAppSession(), nullptr);
    EXPECT_NO_THROW(info.UpdateLastSection(Local(2026, 3, 1)));
    EXPECT_TRUE(info.AppSessionInfos.empty());
}

TEST_F(AppInfoTest, StoredFormRoundTrips) {
    AppInfo info;
    info.TriggeredKeys = {"select_emoji_tut", "first_win"};
    // The 250 ms show that fractions are stored with trailing zeros dropped, as ".25".
    const DateTime open = Local(2026, 3, 1, 9, 30, 0).AddMilliseconds(250);
    AppSessionInfo& run = info.AddSession(AppSessionInfo(open));
    run.UpdateSession(Local(2026, 3, 1, 9, 45, 0));
    // This pause is left open so that the minimum date is stored too. It is written without a zone
    // offset, unlike the other dates, and must read back as exactly the minimum.
    run.AppPause(true, Local(2026, 3, 1, 9, 40, 0));
    const std::string text = DataExtensions::SerializeObject(info);
    EXPECT_EQ(text,
              R"({"TriggeredKeys":["select_emoji_tut","first_win"],"AppSessionInfos":[{"OpenDateTime":)"
              R"("2026-03-01T09:30:00.25+07:00","CloseDateTime":"2026-03-01T09:45:00+07:00","AppPauseDatas":)"
              R"([{"IsPaused":true,"PauseDateTime":"2026-03-01T09:40:00+07:00",)"
              R"("ResumeDateTime":"0001-01-01T00:00:00"}]}]})");

    const AppInfo back = DataExtensions::DeserializeObject<AppInfo>(text);
    EXPECT_EQ(back.TriggeredKeys, info.TriggeredKeys);
    ASSERT_EQ(back.AppSessionInfos.size(), 1u);
    EXPECT_EQ(back.AppSessionInfos[0].OpenDateTime, open);
    EXPECT_EQ(back.AppSessionInfos[0].CloseDateTime, Local(2026, 3, 1, 9, 45, 0));
    ASSERT_EQ(back.AppSessionInfos[0].AppPauseDatas.size(), 1u);
    EXPECT_TRUE(back.AppSessionInfos[0].AppPauseDatas[0].IsPaused);
    EXPECT_EQ(back.AppSessionInfos[0].AppPauseDatas[0].ResumeDateTime, DateTime::MinValue());
}

}  // namespace
}  // namespace velmora
