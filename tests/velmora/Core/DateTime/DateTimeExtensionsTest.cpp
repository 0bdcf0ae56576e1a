/*
 * Exercises the game clock of DateTimeExtensions under a device clock set by the test, then its
 * two network time sources against loopback servers. Before Init the clock reads the device; after
 * it, the clock is the given start plus the real time stepped since, and a watch on the scheduler
 * raises EventDayChange. The Daytime fetch blocks and returns a time, falling back to the
 * device's, while the HTTP fetch returns a task that the tests finish by stepping frames. Settings
 * need a World, and Init also needs an active ScheduleManager.
 */
#include "velmora/Core/DateTime/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedCulture.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;
using velmora::DateTimeExtensions;
using velmora::DateTimeTask;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// A world with the scheduler, the device clock under the test's hand and a fixed zone
// (Asia/Ho_Chi_Minh, UTC+7 all year); every test's World starts with the clock uninitialised.
class DateTimeExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied into a string at once, because the setenv call below may invalidate
        // the pointer that getenv returned.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        ::setenv("TZ", "Asia/Ho_Chi_Minh", 1);
        // No test reaches a public server: unless a test names its own loopback server, a fetch is
        // refused on this machine.
        DateTimeExtensions::SetDaytimeServer("127.0.0.1", enginetest::ClosedPort());
        DateTimeExtensions::SetTimeWebServer("http://127.0.0.1:" + std::to_string(enginetest::ClosedPort()) +
                                             "/");
        // The lambda reads deviceUtc at each call, so a test moves the device clock by assigning
        // to the member. It captures the fixture, which is why TearDown resets the clock before
        // the fixture is gone.
        engine::WallClock::SetUtcNow([this] { return deviceUtc; });
        ScheduleManager::CreateAtStartup();
    }
    // A TZ that was not set before is removed again rather than set to an empty text, which the C
    // library would treat as a zone setting of its own.
    void TearDown() override {
        engine::WallClock::Reset();
        if (_savedTz) {
            ::setenv("TZ", _savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }
    // The device clock as local time (what TimeNow reads before Init).
    DateTime DeviceLocal() const { return deviceUtc.ToLocalTime(); }

    testsupport::TestWorld world;
    // Noon in UTC is 19:00 in the fixed zone, the local time the tests expect from an untouched
    // device clock.
    DateTime deviceUtc = Utc(2026, 3, 10, 12);

private:
    std::optional<std::string> _savedTz;
};

// Local time is the device's UTC plus seven hours, so 23:30 on 1 July reads as 06:30 on 2 July.
// Stepping the World adds nothing, since before Init no frame time is counted.
TEST_F(DateTimeExtensionsTest, BeforeInitTimeNowFollowsTheDeviceClock) {
    EXPECT_FALSE(DateTimeExtensions::IsInit());
    EXPECT_EQ(DateTimeExtensions::TimeNow(), Local(2026, 3, 10, 19));
    deviceUtc = Utc(2031, 7, 1, 23, 30);  // the user changes the device clock
    EXPECT_EQ(DateTimeExtensions::TimeNow(), Local(2031, 7, 2, 6, 30));
    world.Step(0.5);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), Local(2031, 7, 2, 6, 30));
}

TEST_F(DateTimeExtensionsTest, AfterInitTimeNowAdvancesByRealTimeOnlyEvenAtTimeScaleZero) {
    const DateTime start = Local(2026, 12, 18, 15, 46, 23);
    DateTimeExtensions::Init(start);
    EXPECT_TRUE(DateTimeExtensions::IsInit());
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start);

    world.Step(0.5);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start + TimeSpan::FromSeconds(0.5));
    // A jump of the device clock after Init must leave TimeNow alone; only stepped time moves it.
    deviceUtc = Utc(2040, 1, 1);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start + TimeSpan::FromSeconds(0.5));

    // Two frames of one second at time scale 0 still count in full: 0.5 + 2.0 gives 2.5 seconds,
    // so the clock advances by unscaled time.
    engine::Time::SetTimeScale(0.0f);
    world.Simulate(2.0, 1.0);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start + TimeSpan::FromSeconds(2.5));
}

// With the second argument true, Init marks the clock as initialised but ignores the start it was
// given: TimeNow goes on following the device, here 05:00 UTC plus seven hours, which is 12:00.
TEST_F(DateTimeExtensionsTest, CheatTimeKeepsTheDeviceClock) {
    DateTimeExtensions::Init(Local(2026, 12, 18, 15, 46, 23), true);
    EXPECT_TRUE(DateTimeExtensions::IsInit());
    EXPECT_EQ(DateTimeExtensions::TimeNow(), DeviceLocal());
    world.Step(1.0);
    deviceUtc = Utc(2027, 1, 1, 5);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), Local(2027, 1, 1, 12));
}

// The second call differs in both the date and the cheat flag, so a change to either would show in
// TimeNow. A second registration for the frame advance would show as two seconds after a
// one-second step.
TEST_F(DateTimeExtensionsTest, ASecondInitIsIgnoredWithAWarningAndAddsNoAdvance) {
    const DateTime start = Local(2026, 12, 18, 10);
    DateTimeExtensions::Init(start);
    engine::LogCapture log;
    DateTimeExtensions::Init(Local(2030, 1, 1), true);
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start);  // neither the time nor the cheat mode changed
    world.Step(1.0);
    EXPECT_EQ(DateTimeExtensions::TimeNow(), start + TimeSpan::FromSeconds(1));  // advanced once, not twice
}

// Covers a scheduler that exists but is inactive, then one that is destroyed. Init has to check
// for it before it changes any state, otherwise IsInit would be true on a clock that nothing
// advances.
TEST_F(DateTimeExtensionsTest, InitWithoutAnActiveSchedulerThrowsAndChangesNothing) {
    ScheduleManager::Ins->GetGameObject().SetActive(false);
    EXPECT_THROW(DateTimeExtensions::Init(Local(2026, 12, 18)), engine::InvalidOperationError);
    world.DestroyImmediate(ScheduleManager::Ins->GetGameObject());
    EXPECT_THROW(DateTimeExtensions::Init(Local(2026, 12, 18)), engine::InvalidOperationError);
    EXPECT_FALSE(DateTimeExtensions::IsInit());
    EXPECT_EQ(DateTimeExtensions::TimeNow(), DeviceLocal());
}

// The clock starts two seconds before midnight and runs five, ending at 00:00:03. The handler
// stores TimeNow, so the list proves both that the event came once and that it came no earlier
// than midnight and at most 1.25 seconds after it.
TEST_F(DateTimeExtensionsTest, DayChangeIsRaisedOnceSoonAfterMidnightAndNotAtInit) {
    std::vector<DateTime> raisedAt;
    DateTimeExtensions::EventDayChange.AddEvent([&] { raisedAt.push_back(DateTimeExtensions::TimeNow()); },
                                                0);
    const DateTime midnight = Local(2026, 12, 19);
    DateTimeExtensions::Init(midnight - TimeSpan::FromSeconds(2));
    world.Simulate(5.0, 0.25);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_GE(raisedAt[0], midnight);
    EXPECT_LE(raisedAt[0], midnight + TimeSpan::FromSeconds(1.25));
}

// The watch must take its first date from the initialised clock. Had it kept the device's 10 March
// 2026, the move to 5 May 2029 would count as a day change. Four seconds from noon cross no
// midnight.
TEST_F(DateTimeExtensionsTest, InitRaisesNoDayChangeEvenForADateFarFromTheDevice) {
    int raised = 0;
    DateTimeExtensions::EventDayChange.AddEvent([&] { ++raised; }, 0);
    DateTimeExtensions::Init(Local(2029, 5, 5, 12));  // the device says 2026-03-10
    world.Simulate(4.0, 0.5);
    EXPECT_EQ(raised, 0);
}

TEST_F(DateTimeExtensionsTest, WhileTheTimeScaleIsZeroTheWatchWaitsButTheClockRuns) {
    int raised = 0;
    DateTimeExtensions::EventDayChange.AddEvent([&] { ++raised; }, 0);
    const DateTime midnight = Local(2026, 12, 19);
    DateTimeExtensions::Init(midnight - TimeSpan::FromSeconds(2));
    // This frame has to come before the pause: a watch that first looked at the date after
    // midnight would have nothing to compare it with and would raise no event.
    world.Step(0.25);  // the watch takes its first date
    engine::Time::SetTimeScale(0.0f);
    world.Simulate(5.0, 0.5);
    // From two seconds before midnight, 0.25 + 5.0 seconds of stepping lead to 3.25 seconds past
    // it. The clock has crossed the day while the paused watch has not yet looked.
    EXPECT_EQ(DateTimeExtensions::TimeNow(), midnight + TimeSpan::FromSeconds(3.25));
    EXPECT_EQ(raised, 0);

    // Once scaled time runs again the watch notices the date that changed during the pause and
    // raises the event a single time.
    engine::Time::SetTimeScale(1.0f);
    world.Simulate(1.5, 0.25);
    EXPECT_EQ(raised, 1);
}

// The clock, its event and the settings belong to the World; settings given with no World are
// refused, never lost silently (the program sets its own right after making its World).
TEST(DateTimeExtensionsAcrossWorlds, ANewWorldStartsUninitialisedWithTheDefaultSettings) {
    // Lives outside the World's block because the handler holds a reference to it and the last
    // lines check it after that World is gone.
    int changes = 0;
    {
        testsupport::TestWorld world;
        ScheduleManager::CreateAtStartup();
        // The values set here differ from the defaults read further down, so anything carried over
        // into the next World would be seen.
        DateTimeExtensions::SetOffline(true);
        DateTimeExtensions::SetDaytimeServer("127.0.0.1", 7);
        DateTimeExtensions::SetDaytimeTimeouts(10ms, 10ms);
        DateTimeExtensions::SetTimeWebServer("http://127.0.0.1:7/");
        DateTimeExtensions::EventDayChange.AddEvent([&changes] { ++changes; }, 0);
        DateTimeExtensions::Init(Local(2026, 12, 18, 15, 46, 23));
        ASSERT_TRUE(DateTimeExtensions::IsInit());
        ASSERT_TRUE(DateTimeExtensions::IsOffline());
    }
    EXPECT_THROW(DateTimeExtensions::SetOffline(true), std::logic_error);
    EXPECT_THROW(DateTimeExtensions::SetDaytimeServer("127.0.0.1", 7), std::logic_error);
    EXPECT_THROW(DateTimeExtensions::SetTimeWebServer("http://127.0.0.1:7/"), std::logic_error);
    EXPECT_FALSE(DateTimeExtensions::IsOffline());  // with no World, reads give the defaults

    testsupport::TestWorld next;
    EXPECT_FALSE(DateTimeExtensions::IsInit());
    EXPECT_FALSE(DateTimeExtensions::IsOffline());
    EXPECT_EQ(DateTimeExtensions::DaytimeHost(), "time.nist.gov");
    EXPECT_EQ(DateTimeExtensions::DaytimePort(), 13);
    EXPECT_EQ(DateTimeExtensions::TimeWebServer(), "https://www.google.com/");
    EXPECT_EQ(DateTimeExtensions::EventDayChange.Count(), 0u);
    // Invoking the new World's event shows that the old handler is really gone, beyond the count
    // of 0.
    DateTimeExtensions::EventDayChange.Invoke();
    EXPECT_EQ(changes, 0);
}

TEST_F(DateTimeExtensionsTest, IsDateInRangeIncludesBothEnds) {
    const DateTime start = Local(2026, 1, 1), end = Local(2026, 1, 31);
    struct Case {
        DateTime Target;
        bool Expected;
    };
    // The first two cases are the ends themselves and would fail on an exclusive comparison; the
    // last two step outside by TimeSpan(1) and would fail on one that is too loose.
    for (const Case& c : {Case{start, true}, Case{end, true}, Case{Local(2026, 1, 15), true},
                          Case{start - TimeSpan(1), false}, Case{end + TimeSpan(1), false}}) {
        EXPECT_EQ(DateTimeExtensions::IsDateInRange(c.Target, start, end), c.Expected) << c.Target;
    }
}

TEST_F(DateTimeExtensionsTest, GetNextDayInWeekIsStrictlyAfterTheStartAtTheSameTimeOfDay) {
    const DateTime monday = Local(2026, 3, 9, 10, 30);
    // Guards the calendar fact that the expected dates rest on; if it were wrong, the cases below
    // would mean nothing.
    ASSERT_EQ(monday.DayOfWeek(), DayOfWeek::Monday);
    struct Case {
        DateTime Start;
        DayOfWeek Day;
        DateTime Expected;
    };
    // Asking for the start's own weekday goes a full week ahead, from the 9th to the 16th, and
    // never returns the start. The other cases move 1 day, 6 days, and 1 day across a week's end
    // from Saturday the 14th, keeping the hour and minute.
    for (const Case& c : {Case{monday, DayOfWeek::Monday, Local(2026, 3, 16, 10, 30)},
                          Case{monday, DayOfWeek::Tuesday, Local(2026, 3, 10, 10, 30)},
                          Case{monday, DayOfWeek::Sunday, Local(2026, 3, 15, 10, 30)},
                          Case{Local(2026, 3, 14, 23, 59), DayOfWeek::Sunday, Local(2026, 3, 15, 23, 59)}}) {
        EXPECT_EQ(DateTimeExtensions::GetNextDayInWeek(c.Start, c.Day), c.Expected) << c.Start;
    }
}

// The rule is a plain "less than ten gets a 0 in front", with no regard to sign, which is why -5
// becomes "0-5". Numbers from 10 up stay as they are, whatever their length.
TEST_F(DateTimeExtensionsTest, Get10FormatPadsEverythingBelowTen) {
    struct Case {
        int Number;
        const char* Expected;
    };
    for (const Case& c :
         {Case{7, "07"}, Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{123, "123"}, Case{-5, "0-5"}}) {
        EXPECT_EQ(DateTimeExtensions::Get10Format(c.Number), c.Expected) << c.Number;
    }
}

TEST_F(DateTimeExtensionsTest, TotalSecondFromNowToNextDayCutsTheFraction) {
    struct Case {
        DateTime LocalNow;
        std::int32_t Expected;
    };
    // The remainder is cut, not rounded: half a second before midnight gives 0, and 12:00:00.9
    // leaves 43199.1 seconds, so 43199. Exactly at midnight the whole day of 86400 seconds is
    // still ahead.
    for (const Case& c : {Case{Local(2026, 3, 10, 23, 59, 59) + TimeSpan::FromMilliseconds(500), 0},
                          Case{Local(2026, 3, 10), 86400},
                          Case{Local(2026, 3, 10, 12) + TimeSpan::FromMilliseconds(900), 43199}}) {
        // The device clock is kept in UTC, so the local case is converted first; TimeNow turns it
        // back.
        deviceUtc = c.LocalNow.ToUniversalTime();
        EXPECT_EQ(DateTimeExtensions::TotalSecondFromNowToNextDay(), c.Expected) << c.LocalNow;
    }
    DateTimeExtensions::Init(Local(2026, 6, 1, 23, 59, 50));  // it reads the trusted clock once set
    EXPECT_EQ(DateTimeExtensions::TotalSecondFromNowToNextDay(), 10);
}

TEST_F(DateTimeExtensionsTest, GetDayHourMinSecondFormatSplitsASpan) {
    struct Case {
        TimeSpan Span;
        std::int32_t D, H, M, S;
    };
    // A negative span gives a negative value in each part, not a negative day with positive hours.
    for (const Case& c :
         {Case{TimeSpan(1, 2, 3, 4), 1, 2, 3, 4}, Case{TimeSpan(0, 23, 59, 59), 0, 23, 59, 59},
          Case{-TimeSpan(1, 2, 3, 4), -1, -2, -3, -4}}) {
        // The 9s are values that no case expects, so a part left unwritten, such as the zero days
        // of the second case, would be noticed.
        std::int32_t d = 9, h = 9, m = 9, s = 9;
        DateTimeExtensions::GetDayHourMinSecondFormat(c.Span, d, h, m, s);
        EXPECT_EQ((std::vector<std::int32_t>{d, h, m, s}), (std::vector<std::int32_t>{c.D, c.H, c.M, c.S}))
            << c.Span;
    }
}

// The Daytime replies are held to these bounds too: below, a reply with the year 05 is refused
// because it falls before 2010.
TEST_F(DateTimeExtensionsTest, TheBoundsAreFixedDates) {
    EXPECT_EQ(DateTimeExtensions::MinValue(), DateTime(2010, 1, 1));
    EXPECT_EQ(DateTimeExtensions::MaxValue(), DateTime(2070, 1, 1));
}

// --- The Daytime exchange, against a loopback server ------------------------------------------

using enginetest::ClosedPort;
using enginetest::Socket;
using enginetest::ThreadedServer;

// The layout of a NIST reply: a leading newline, the Julian day, then the UTC time at offset 7.
const std::string kGoodReply = "\n61392 26-12-18 08:46:23 00 0 0 814.6 UTC(NIST) * \n";

// Fills up with spaces to exactly the given size. The size must not be below the reply's length,
// since resize would then cut the reply.
std::string Padded(std::string reply, std::size_t size) {
    reply.resize(size, ' ');
    return reply;
}

class DaytimeTest : public DateTimeExtensionsTest {
protected:
    void UseServer(std::uint16_t port) { DateTimeExtensions::SetDaytimeServer("127.0.0.1", port); }
};

// The fetch blocks its caller, so the server has to answer from a thread of its own. The reply's
// 08:46:23 UTC becomes 15:46:23 in the fixed zone, and a good fetch logs nothing.
TEST_F(DaytimeTest, AGoodReplyGivesTheServersUtcTimeAsLocalTime) {
    ThreadedServer server([](Socket& s) { s.SendAll(kGoodReply); });
    UseServer(server.Port());
    engine::LogCapture log;
    const DateTime result = DateTimeExtensions::GetInternetDateTime();
    EXPECT_EQ(result, Local(2026, 12, 18, 15, 46, 23));
    EXPECT_EQ(result.Kind(), DateTimeKind::Local);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// The reply is read under the invariant culture, whatever the device's culture is.
class DaytimeInEachCultureTest : public DaytimeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DaytimeInEachCultureTest, TheReplyReadsTheSameInEveryCulture) {
    const testsupport::ScopedCulture culture(GetParam());
    ThreadedServer server([](Socket& s) { s.SendAll(kGoodReply); });
    UseServer(server.Port());
    engine::LogCapture log;
    EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), Local(2026, 12, 18, 15, 46, 23));
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A gtest parameter name may hold only letters, digits and underscores, so the character at index
// 2, the hyphen in a culture name of the form xx-XX, is replaced.
INSTANTIATE_TEST_SUITE_P(Cultures, DaytimeInEachCultureTest, ::testing::ValuesIn(testsupport::TwoCultures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name[2] = '_';
                             return name;
                         });

// The cap is inclusive, and the spaces after the time do no harm. One byte more is refused, as the
// last case of the next test shows.
TEST_F(DaytimeTest, AReplyOfExactlyTheCapIsRead) {
    ThreadedServer server(
        [](Socket& s) { s.SendAll(Padded(kGoodReply, DateTimeExtensions::DaytimeMaxReplyBytes)); });
    UseServer(server.Port());
    EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), Local(2026, 12, 18, 15, 46, 23));
}

TEST_F(DaytimeTest, ABadReplyGivesTheDeviceTimeAndOneException) {
    struct Case {
        const char* Name;
        std::string Reply;
    };
    // The time takes 17 characters from offset 7, so a reply needs 24 bytes; the "short" case has
    // 23. The other cases fail on the content, the bounds or the size, yet end alike: device time,
    // one exception and one warning.
    for (const Case& c : {
             Case{"short", "\n61392 26-12-18 08:46:2"},
             Case{"empty", ""},
             Case{"bad month", "\n61392 26-13-18 08:46:23 00 0 0 814.6 UTC(NIST) * \n"},
             Case{"not a time", "\n61392 hello world, time? 00 0 0 814.6 UTC(NIST) * \n"},
             Case{"after MaxValue", "\n61392 95-12-18 08:46:23 00 0 0 814.6 UTC(NIST) * \n"},
             Case{"before MinValue", "\n61392 05-12-18 08:46:23 00 0 0 814.6 UTC(NIST) * \n"},
             Case{"larger than the cap", Padded(kGoodReply, DateTimeExtensions::DaytimeMaxReplyBytes + 1)},
         }) {
        SCOPED_TRACE(c.Name);
        ThreadedServer server([&c](Socket& s) { s.SendAll(c.Reply); });
        UseServer(server.Port());
        engine::LogCapture log;
        EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), DeviceLocal());
        EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u) << "one line on the fallback";
        EXPECT_EQ(log.Entries().size(), 2u);
    }
}

// The log shows the reply in quotes, with control bytes, bytes beyond ASCII, quotes and
// backslashes written as \x and two hex digits: a newline becomes \x0a and a backslash \x5c.
// Without this a peer's newline could start a line that looks like the program's own.
TEST_F(DaytimeTest, APeersTextReachesTheLogEscaped) {
    struct Case {
        const char* Name;
        std::string Reply;
        std::string Shown;
    };
    // The last expected text has no closing quote because it covers just the start of what is
    // logged.
    for (const Case& c : {
             Case{"terminal escape", "\n61392 \x1b[2J\x1b]0;owned\x07 08:46:23 00 UTC\r\n",
                  "\"\\x0a61392 \\x1b[2J\\x1b]0;owned\\x07 08:46:23 00 UTC\\x0d\\x0a\""},
             Case{"short, with a fake log line", "ok\n[error] forged\\", "\"ok\\x0a[error] forged\\x5c\""},
             Case{"quotes and bytes", "\n61392 \"\xff\xfe\" 26-12-18 08:46:23",
                  "\"\\x0a61392 \\x22\\xff\\xfe\\x22 26-12-18"},
         }) {
        SCOPED_TRACE(c.Name);
        ThreadedServer server([&c](Socket& s) { s.SendAll(c.Reply); });
        UseServer(server.Port());
        engine::LogCapture log;
        EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), DeviceLocal());
        ASSERT_EQ(log.Count(engine::LogKind::Exception), 1u);
        // The exception is logged before the fallback warning, so it is the first entry.
        const std::string& text = log.Entries()[0].Text;
        EXPECT_NE(text.find(c.Shown), std::string::npos) << text;
        for (const char ch : text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << static_cast<int>(ch);
    }
}

TEST_F(DaytimeTest, ARefusedConnectionGivesTheDeviceTimeAndSaysSoInOneLine) {
    UseServer(ClosedPort());
    engine::LogCapture log;
    EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), DeviceLocal());
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    // The size is asserted, not just expected, because the next lines index the second entry.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[1].Kind, engine::LogKind::Warning);
    EXPECT_NE(log.Entries()[1].Text.find("the clock starts from the device's clock"), std::string::npos)
        << log.Entries()[1].Text;
}

TEST_F(DaytimeTest, OfflineGivesTheDeviceTimeWithoutConnecting) {
    // A port that really listens is needed here: a connection attempt would wait in its backlog
    // and be found by Accept, whereas a closed port would leave no trace.
    enginetest::Listener listener;
    UseServer(listener.Port());
    DateTimeExtensions::SetOffline(true);
    engine::LogCapture log;
    EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), DeviceLocal());
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(listener.Accept(1ms).IsOpen()) << "nobody knocked";
    DateTimeExtensions::SetOffline(false);
}

// The client gets the whole reply but reads on until the server closes. When the close doesn't
// come in time, the text already received is not used and the device time is returned.
TEST_F(DaytimeTest, AServerThatNeverClosesTimesOut) {
    ThreadedServer server([](Socket& s) {
        s.SendAll(kGoodReply);
        s.WaitForPeerClose(5s);  // holds the connection until the client gives up
    });
    UseServer(server.Port());
    // Two limits of 300 ms add up to 0.6 seconds, well under the 2 seconds allowed below, which in
    // turn lie under the default.
    DateTimeExtensions::SetDaytimeTimeouts(300ms, 300ms);
    engine::LogCapture log;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(DateTimeExtensions::GetInternetDateTime(), DeviceLocal());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);  // the 300 ms setting, not the 3 s default
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "SocketError")) << log.Entries().at(0).Text;
}

// --- The HTTPS source, against a loopback plain-http server -------------------------------------

std::string HttpReply(std::string_view statusLine, std::string_view headers) {
    return std::string(statusLine) + "\r\nContent-Length: 2\r\n" + std::string(headers) +
           "Connection: close\r\n\r\nok";
}

class Awaiter : public engine::Behaviour {
public:
    // The task is taken by value so that the coroutine's frame holds its own handle while it is
    // suspended; a reference could dangle by the time the routine resumes.
    engine::Routine IeAwait(DateTimeTask task) {
        co_await task.Wait();
        Seen = task.Result();
        Resumed = true;
    }
    std::optional<DateTime> Seen;
    bool Resumed = false;
};

class TimeWebServerTest : public DateTimeExtensionsTest {
protected:
    static void SetUpTestSuite() {
        // A proxy from the environment would take loopback requests off this machine.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
    void UseServer(std::uint16_t port) {
        DateTimeExtensions::SetTimeWebServer("http://127.0.0.1:" + std::to_string(port) + "/");
    }
    // Steps frames until the task is done. The reply comes from a server thread over a real socket, so
    // the bound is real time, not stepped time (a frame takes microseconds; a stepped timeout could run
    // out before the server answers); it only keeps a broken client from hanging the run.
    void Drive(const DateTimeTask& task) {
        // Running out of time is not reported here, so a caller has to check the task or its
        // callbacks afterwards.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) world.Step(0.02);
    }
    // Counts the calls as well as keeping the last values, so that a second delivery would be
    // noticed, not only a missing one.
    struct Delivery {
        int Calls = 0;
        std::optional<DateTime> Value;
        std::string Error;
    };
    // The callback refers to d, so d has to live through the frames in which the task may still
    // complete.
    static DateTimeTask::Callback Record(Delivery& d) {
        return [&d](std::optional<DateTime> value, std::string error) {
            ++d.Calls;
            d.Value = value;
            d.Error = std::move(error);
        };
    }
};

TEST_F(TimeWebServerTest, TheDateHeaderIsDeliveredAsLocalTimeToCallbacksAndRoutines) {
    ThreadedServer server([](Socket& s) {
        // The request is read to the blank line that ends its headers before the reply goes out.
        // Closing a socket with unread input can reset the connection and lose the reply.
        s.ReadUntil("\r\n\r\n");
        s.SendAll(HttpReply("HTTP/1.1 200 OK", "Date: Fri, 18 Dec 2026 08:46:23 GMT\r\n"));
    });
    UseServer(server.Port());
    auto& awaiter = engine::GameObject::Create("awaiter").AddComponent<Awaiter>();
    engine::LogCapture log;

    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    EXPECT_FALSE(task.IsDone());  // returns before the reply
    Delivery delivery;
    task.OnComplete(Record(delivery));
    awaiter.StartRoutine(awaiter.IeAwait(task));
    Drive(task);

    ASSERT_TRUE(task.IsSucceeded()) << task.Error();
    EXPECT_EQ(task.Result(), Local(2026, 12, 18, 15, 46, 23));
    EXPECT_EQ(delivery.Calls, 1);
    EXPECT_EQ(delivery.Value, Local(2026, 12, 18, 15, 46, 23));
    EXPECT_EQ(delivery.Error, "");
    // Drive stops as soon as the task is done, perhaps before the waiting routine had its turn, so
    // one more frame lets it resume.
    world.Step(0.02);
    EXPECT_TRUE(awaiter.Resumed);
    EXPECT_EQ(awaiter.Seen, Local(2026, 12, 18, 15, 46, 23));

    Delivery late;  // a callback added once the task is done runs at once
    task.OnComplete(Record(late));
    EXPECT_EQ(late.Calls, 1);
    EXPECT_EQ(late.Value, Local(2026, 12, 18, 15, 46, 23));
    EXPECT_EQ(log.Entries().size(), 0u);
}

// The "Date" header is read under the invariant culture, whatever the device's culture is.
class TimeWebServerInEachCultureTest : public TimeWebServerTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(TimeWebServerInEachCultureTest, TheDateHeaderReadsTheSameInEveryCulture) {
    const testsupport::ScopedCulture culture(GetParam());
    ThreadedServer server([](Socket& s) {
        s.ReadUntil("\r\n\r\n");
        s.SendAll(HttpReply("HTTP/1.1 200 OK", "Date: Fri, 18 Dec 2026 08:46:23 GMT\r\n"));
    });
    UseServer(server.Port());
    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    Drive(task);
    ASSERT_TRUE(task.IsSucceeded()) << task.Error();
    EXPECT_EQ(task.Result(), Local(2026, 12, 18, 15, 46, 23));
}

INSTANTIATE_TEST_SUITE_P(Cultures, TimeWebServerInEachCultureTest,
                         ::testing::ValuesIn(testsupport::TwoCultures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name[2] = '_';
                             return name;
                         });

TEST_F(TimeWebServerTest, AReplyWithoutADateOrAnErrorStatusIsAFailure) {
    struct Case {
        const char* Name;
        std::string Reply;
        std::string Logged;
    };
    // The 404 reply carries a readable Date on purpose: the status alone must make it a failure.
    // For the unreadable Date just the common prefix of the message is checked.
    for (const Case& c : {
             Case{"no Date header", HttpReply("HTTP/1.1 200 OK", "Server: test\r\n"),
                  "Date header not found in response"},
             Case{"error status",
                  HttpReply("HTTP/1.1 404 Not Found", "Date: Fri, 18 Dec 2026 08:46:23 GMT\r\n"),
                  "Error fetching time from Google: Response status code does not indicate success: 404"},
             Case{"unreadable Date", HttpReply("HTTP/1.1 200 OK", "Date: yesterday\r\n"),
                  "Error fetching time from Google: "},
         }) {
        SCOPED_TRACE(c.Name);
        ThreadedServer server([&c](Socket& s) {
            s.ReadUntil("\r\n\r\n");
            s.SendAll(c.Reply);
        });
        UseServer(server.Port());
        engine::LogCapture log;
        DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
        Delivery delivery;
        task.OnComplete(Record(delivery));
        Drive(task);

        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(task.IsSucceeded());
        // A failure still reaches the callback, once, with no value and the same text that the
        // task reports.
        EXPECT_EQ(task.Result(), std::nullopt);
        EXPECT_NE(task.Error(), "");
        EXPECT_EQ(delivery.Calls, 1);
        EXPECT_EQ(delivery.Value, std::nullopt);
        EXPECT_EQ(delivery.Error, task.Error());
        EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.Logged));
    }
}

TEST_F(TimeWebServerTest, ARefusedConnectionIsAFailure) {
    UseServer(ClosedPort());
    engine::LogCapture log;
    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    EXPECT_FALSE(task.IsDone());  // even a refusal on the spot is delivered in a later frame
    Drive(task);
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsSucceeded());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Error fetching time from Google: "));
}

// Without a scheduler no later frame could deliver the result, so the task comes back already
// failed, unlike a refused connection, which is reported in a later frame.
TEST_F(TimeWebServerTest, WithoutASchedulerTheTaskFailsAtOnce) {
    world.DestroyImmediate(ScheduleManager::Ins->GetGameObject());
    engine::LogCapture log;
    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsSucceeded());
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
}

TEST_F(TimeWebServerTest, ATornDownSchedulerAbandonsThePendingTaskWithoutCallingBack) {
    enginetest::Listener silent;  // takes the connection into its backlog and never answers
    UseServer(silent.Port());
    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    Delivery delivery;
    task.OnComplete(Record(delivery));
    // Gives the request a frame to get under way; the assertion then makes sure that the teardown
    // meets a task that is still pending.
    world.Step(0.02);
    ASSERT_FALSE(task.IsDone());
    engine::LogCapture log;
    // Destroying the scheduler ends the request. The task becomes done with an error, so code that
    // polls it doesn't wait forever, but its callbacks are dropped, unlike after an ordinary
    // failure.
    world.DestroyImmediate(ScheduleManager::Ins->GetGameObject());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "Error fetching time from Google: The time request was abandoned"));
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsSucceeded());
    EXPECT_EQ(task.Error(), "The time request was abandoned");
    EXPECT_EQ(delivery.Calls, 0);
}

TEST_F(TimeWebServerTest, ACallbackThatThrowsIsLoggedAndDoesNotStopTheOthers) {
    ThreadedServer server([](Socket& s) {
        s.ReadUntil("\r\n\r\n");
        s.SendAll(HttpReply("HTTP/1.1 200 OK", "Date: Fri, 18 Dec 2026 08:46:23 GMT\r\n"));
    });
    UseServer(server.Port());
    const auto thrower = [](std::optional<DateTime>, std::string) {
        throw engine::InvalidOperationError("boom");
    };
    engine::LogCapture log;
    DateTimeTask task = DateTimeExtensions::GetTimeFromGoogleAsync();
    Delivery pending;
    // The throwing callback is added first, so an exception that escaped the delivery would leave
    // the second one without its call.
    task.OnComplete(thrower);
    task.OnComplete(Record(pending));
    Drive(task);
    EXPECT_EQ(pending.Calls, 1);

    Delivery late;  // the same once the task is done, when callbacks run inside OnComplete
    EXPECT_NO_THROW(task.OnComplete(thrower));
    task.OnComplete(Record(late));
    EXPECT_EQ(late.Calls, 1);
    // One exception comes from the delivery in a frame, the other from the call inside OnComplete.
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 2u);
}

}  // namespace
