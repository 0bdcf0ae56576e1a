/*
 * Exercises DateTime, TimeSpan and WallClock: calendar fields, arithmetic, formatting, parsing,
 * zone conversion and the replaceable clock. A value is a count of 100-nanosecond ticks plus a
 * kind, and since == compares ticks alone, tests that care about the kind check it separately.
 * Many tests walk a table of cases and name the row when it fails. Tests that switch the zone or
 * the clock use the DateTimeZoneTest fixture, which starts from a known culture and undoes the
 * changes afterwards; they call UseZone before converting or formatting local values.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/text/Culture.h"
#include "tests/support/ScopedCulture.h"
#include "tests/support/ScopedTimeZone.h"

namespace engine {
namespace {

// The quotes keep '-', 'T' and ':' literal, so a culture's own separators cannot replace them. F
// drops trailing zeros, and the point before it goes too when no digit is left. K writes Z for
// Utc, the zone's offset for Local and nothing for Unspecified.
constexpr const char* kRoundTrip = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";

// Runs a test under a chosen TZ and puts the process's zone, culture and wall clock back after.
class DateTimeZoneTest : public ::testing::Test {
protected:
    // Zone files are checked first because C libraries commonly treat an unknown TZ name as UTC
    // without an error, and the tests would then fail with puzzling hours. A failed ASSERT_TRUE
    // here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        // Saved before the switch and before the assertion, so TearDown has the right culture to
        // restore even when zone data is missing.
        _savedCulture = Culture::Current();
        Culture::SetCurrent(Culture::Invariant());
        for (const char* zone : {"Asia/Ho_Chi_Minh", "America/New_York", "UTC"}) {
            ASSERT_TRUE(std::filesystem::exists(std::string("/usr/share/zoneinfo/") + zone))
                << "time zone data is missing (Debian package tzdata): " << zone;
        }
    }
    void TearDown() override {
        Culture::SetCurrent(_savedCulture);
        // A clock source installed by a test would otherwise go on serving later tests in the same
        // process.
        WallClock::Reset();
    }
    // May be called repeatedly within a test; ConversionsFollowTheZone switches the zone for each
    // row.
    void UseZone(const char* zone) { _zone.Use(zone); }

private:
    testsupport::ScopedTimeZone _zone;
    Culture _savedCulture;
};

// Omitted time parts mean midnight. The kind matters to the conversion tests: ToUniversalTime
// leaves a Utc value as it is but shifts a Local one.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// ---- calendar -------------------------------------------------------------------------------

TEST(DateTimeCalendar, FieldsComeBackFromTheTicks) {
    struct Case {
        int Y, Mo, D, H, Mi, S, Ms;
        DayOfWeek Weekday;
        int DayOfYear;
    };
    // Several rows sit around leap days. Day 60 is 29 February in 2000 (31 + 29) but 1 March in
    // 1900 and 2026 (31 + 28 + 1), as 1900 is no leap year although it divides by 4. 2024 ends on
    // day 366.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {2000, 2, 29, 23, 59, 59, 999, DayOfWeek::Tuesday, 60},
        {2024, 12, 31, 12, 0, 0, 5, DayOfWeek::Tuesday, 366},
        {2026, 3, 1, 13, 5, 9, 123, DayOfWeek::Sunday, 60},
        {1900, 3, 1, 1, 2, 3, 4, DayOfWeek::Thursday, 60},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        const DateTime t(c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.Ms);
        SCOPED_TRACE(t);
        EXPECT_EQ(c.Y, t.Year());
        EXPECT_EQ(c.Mo, t.Month());
        EXPECT_EQ(c.D, t.Day());
        EXPECT_EQ(c.H, t.Hour());
        EXPECT_EQ(c.Mi, t.Minute());
        EXPECT_EQ(c.S, t.Second());
        EXPECT_EQ(c.Ms, t.Millisecond());
        EXPECT_EQ(c.Weekday, t.DayOfWeek());
        EXPECT_EQ(c.DayOfYear, t.DayOfYear());
        // The constructor called without a kind gives Unspecified.
        EXPECT_EQ(DateTimeKind::Unspecified, t.Kind());
    }
}

TEST(DateTimeCalendar, BoundsAndEpoch) {
    EXPECT_EQ(0, DateTime::MinValue().Ticks());
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue());
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(3155378975999999999, max.Ticks());
    // A millisecond is 10000 ticks, so the last valid tick lies 9999 after 23:59:59.999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, max.Ticks());
    // The Unix epoch counted in ticks from 0001-01-01. WallClockDefaultsToTheSystemClock adds the
    // same number to turn system time into ticks.
    EXPECT_EQ(621355968000000000, DateTime(1970, 1, 1).Ticks());
}

TEST(DateTimeCalendar, DateAndTimeOfDayKeepTheKind) {
    // 42 ticks are far below a millisecond, so they show that Date drops, and TimeOfDay keeps,
    // what the calendar fields cannot express.
    const DateTime t = DateTime(2026, 3, 1, 13, 5, 9, DateTimeKind::Utc).AddTicks(42);
    EXPECT_EQ(DateTime(2026, 3, 1), t.Date());
    EXPECT_EQ(DateTimeKind::Utc, t.Date().Kind());
    EXPECT_EQ(TimeSpan(0, 13, 5, 9).Ticks() + 42, t.TimeOfDay().Ticks());
}

TEST(DateTimeCalendar, InvalidValuesThrowOutOfRange) {
    struct Case {
        int Y, Mo, D, H, Mi, S, Ms;
    };
    // Each row breaks one field and leaves the others valid, so a failure points at a single
    // check. The day limit depends on month and year: 2025-02-29 and 2026-04-31 are refused.
    // Second 60 and hour 24 are refused too.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},   {2025, 2, 29, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},    {2026, 4, 31, 0, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},   {2026, 1, 1, 0, 60, 0, 0},
        {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000}, {2026, 1, 1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(DateTime(c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.Ms), ArgumentOutOfRangeError)
            << c.Y << "-" << c.Mo << "-" << c.D << " " << c.H << ":" << c.Mi << ":" << c.S << "." << c.Ms;
    }
    // The tick range is closed at both ends: 0 is MinValue, and MaxTicks itself is still accepted.
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(DateTime(DateTime::MaxTicks));
}

TEST(DateTimeArithmetic, ResultsOutsideTheRangeThrow) {
    const DateTime max = DateTime::MaxValue();
    const DateTime min = DateTime::MinValue();
    EXPECT_THROW(max.AddTicks(1), ArgumentOutOfRangeError);
    EXPECT_THROW(min.AddTicks(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(min.AddDays(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(max.AddSeconds(1), ArgumentOutOfRangeError);
    // These doubles fit no 64-bit tick count, and casting such a value to an integer is undefined
    // in C++, so they must be caught before the conversion. NaN also fails every ordered
    // comparison, so a plain test for too small or too large would let it through.
    EXPECT_THROW(min.AddSeconds(1e300), ArgumentOutOfRangeError);
    EXPECT_THROW(min.AddSeconds(std::nan("")), ArgumentOutOfRangeError);
    EXPECT_THROW(min.AddHours(std::numeric_limits<double>::infinity()), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(1, 6, 1).AddYears(-1), ArgumentOutOfRangeError);
    // 120000 months are 10000 years, so from January of year 1 this lands in year 10001.
    EXPECT_THROW(min.AddMonths(120001), ArgumentOutOfRangeError);
    EXPECT_THROW(max + TimeSpan(1), ArgumentOutOfRangeError);
    EXPECT_THROW(min - TimeSpan(1), ArgumentOutOfRangeError);
    // Negating TimeSpan::MinValue() throws OverflowError on its own, so subtraction cannot simply
    // negate and add: it has to report the range error.
    EXPECT_THROW(max - TimeSpan::MinValue(), ArgumentOutOfRangeError);
    EXPECT_EQ(max, min.AddTicks(DateTime::MaxTicks));
}

TEST(DateTimeArithmetic, MonthsAndYearsClampTheDay) {
    struct Case {
        DateTime From;
        int Months;
        DateTime Expected;
    };
    // The day is kept if the target month has it and otherwise becomes that month's last day: 31
    // January plus one month is 29 February in 2024 but 28 February in 2023. Negative counts
    // borrow across years: -13 from March 2026 is February 2025.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 20, 30), 1, DateTime(2024, 2, 29, 10, 20, 30)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2026, 3, 15), -13, DateTime(2025, 2, 15)},
        {DateTime(2026, 1, 15), -1, DateTime(2025, 12, 15)},
        {DateTime(2026, 12, 31), 12, DateTime(2027, 12, 31)},
        {DateTime(2026, 5, 31), -3, DateTime(2026, 2, 28)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, c.From.AddMonths(c.Months)) << c.From << " + " << c.Months;
    EXPECT_EQ(DateTime(2025, 2, 28), DateTime(2024, 2, 29).AddYears(1));
    // Four years on, 29 February exists again, so nothing is clamped.
    EXPECT_EQ(DateTime(2028, 2, 29), DateTime(2024, 2, 29).AddYears(4));
    EXPECT_EQ(DateTimeKind::Local, DateTime(2024, 1, 31, DateTimeKind::Local).AddMonths(1).Kind());
}

TEST(DateTimeArithmetic, FractionalAmountsRoundToTheNearestTick) {
    const DateTime t(2026, 3, 1);
    // 0.1 and 0.3 have no exact binary form, so cutting the product off instead of rounding it
    // could lose a tick.
    EXPECT_EQ(1'000'000, (t.AddSeconds(0.1) - t).Ticks());
    EXPECT_EQ(3'000'000, (t.AddSeconds(0.3) - t).Ticks());
    EXPECT_EQ(-5'000, (t.AddMilliseconds(-0.5) - t).Ticks());
    EXPECT_EQ(TimeSpan::TicksPerDay * 3 / 2, (t.AddDays(1.5) - t).Ticks());
    EXPECT_EQ(TimeSpan::TicksPerMinute * 90, (t.AddHours(1.5) - t).Ticks());
    EXPECT_EQ(TimeSpan::TicksPerSecond * 45, (t.AddMinutes(0.75) - t).Ticks());
    // A frame's delta in 32-bit floats keeps its sub-millisecond part (no rounding to whole ms).
    const float frame = 1.0f / 60.0f;
    // The float nearest to 1/60 is about 0.0166666675, which gives 166667 ticks. Rounded to whole
    // milliseconds it would be 170000, and the error would add up frame by frame.
    EXPECT_EQ(std::llround(static_cast<double>(frame) * 1e7), (t.AddSeconds(frame) - t).Ticks());
    EXPECT_EQ(DateTimeKind::Utc, DateTime(5, DateTimeKind::Utc).AddSeconds(1).Kind());
}

TEST(DateTimeArithmetic, ComparisonLooksAtTicksOnly) {
    // Equal ticks with different kinds compare equal, and differences ignore the kind as well: no
    // zone conversion takes place, so mixing Utc and Local values compares their clock readings,
    // not their instants.
    const DateTime u(1000, DateTimeKind::Utc);
    const DateTime l(1000, DateTimeKind::Local);
    const DateTime n(1001, DateTimeKind::Unspecified);
    EXPECT_EQ(u, l);
    EXPECT_LT(l, n);
    EXPECT_GT(n, u);
    EXPECT_EQ(TimeSpan(1), n - u);
    EXPECT_EQ(TimeSpan(-1), u - n);
    EXPECT_EQ(DateTimeKind::Utc, (u + TimeSpan(5)).Kind());
    DateTime m = l;
    m += TimeSpan::FromSeconds(1);
    m -= TimeSpan(1);
    // 1000 + 10000000 - 1 ticks. The compound operators change m in place and keep the Local kind
    // it was copied with.
    EXPECT_EQ(1000 + TimeSpan::TicksPerSecond - 1, m.Ticks());
    EXPECT_EQ(DateTimeKind::Local, m.Kind());
}

// ---- TimeSpan -------------------------------------------------------------------------------

TEST(TimeSpanTest, ComponentsOfPositiveAndNegativeSpans) {
    const TimeSpan p = TimeSpan::FromSeconds(93784.5);  // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(1, p.Days());
    EXPECT_EQ(2, p.Hours());
    EXPECT_EQ(3, p.Minutes());
    EXPECT_EQ(4, p.Seconds());
    EXPECT_EQ(500, p.Milliseconds());
    // Each component of a negative span carries the minus sign: -93784.5 s is -1 d, -2 h, -3 min,
    // -4 s and -500 ms, not -2 days plus a positive rest.
    const TimeSpan n = -p;
    EXPECT_EQ(-1, n.Days());
    EXPECT_EQ(-2, n.Hours());
    EXPECT_EQ(-3, n.Minutes());
    EXPECT_EQ(-4, n.Seconds());
    EXPECT_EQ(-500, n.Milliseconds());
    EXPECT_DOUBLE_EQ(-93784.5, n.TotalSeconds());
    EXPECT_DOUBLE_EQ(-93784500.0, n.TotalMilliseconds());
    EXPECT_DOUBLE_EQ(93784.5 / 86400.0, p.TotalDays());
    EXPECT_EQ(p, n.Duration());
    // Five arguments are days, hours, minutes, seconds and milliseconds; with three, as in
    // TimeSpan(0, 1, 0) for one minute, the list starts at hours.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 500), p);
    EXPECT_EQ("1.02:03:04.5000000", p.ToString());
    EXPECT_EQ("-1.02:03:04.5000000", n.ToString());
}

TEST(TimeSpanTest, FactoriesAndArithmetic) {
    EXPECT_EQ(TimeSpan::TicksPerDay * 2, TimeSpan::FromDays(2).Ticks());
    EXPECT_EQ(TimeSpan::TicksPerHour * 3, TimeSpan::FromHours(3).Ticks());
    EXPECT_EQ(TimeSpan::TicksPerMinute * -4, TimeSpan::FromMinutes(-4).Ticks());
    EXPECT_EQ(25'000, TimeSpan::FromMilliseconds(2.5).Ticks());
    EXPECT_EQ(TimeSpan(0, 1, 0), TimeSpan::FromMinutes(1));
    EXPECT_EQ(TimeSpan::Zero(), TimeSpan::FromSeconds(2) - TimeSpan::FromMilliseconds(2000));
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
    TimeSpan s = TimeSpan::FromSeconds(1);
    // Unlike a DateTime, a span may go below zero: 1 + 2 - 4 seconds ends at -1.
    s += TimeSpan::FromSeconds(2);
    s -= TimeSpan::FromSeconds(4);
    EXPECT_EQ(TimeSpan::FromSeconds(-1), s);
}

TEST(TimeSpanTest, FailuresAreReported) {
    // At either end the 64-bit tick count has no room left. Signed overflow is undefined in C++,
    // so the operators must detect it rather than inspect a wrapped result.
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowError);
    // The negative end of a signed 64-bit number reaches one further than the positive end, so
    // this negation has no result.
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowError);
    // NaN gives ArgumentError here, while AddSeconds reports it as ArgumentOutOfRangeError; code
    // that catches by type has to tell the two apart.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentError);
    // 2147483647 days are about 1.86e21 ticks, far past the 64-bit limit of about 9.2e18. The
    // constructor reports this as out of range, whereas FromDays reports an overflow.
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0, 0), ArgumentOutOfRangeError);
}

// ---- text -----------------------------------------------------------------------------------

TEST(DateTimeText, CustomPieces) {
    // Month and day names, AM/PM marks and the separator that '/' stands for come from the
    // culture, so it is fixed before anything is formatted.
    const testsupport::ScopedCulture invariant("");
    const DateTime t = DateTime(2026, 3, 1, 13, 5, 9).AddTicks(1'234'567);  // a Sunday
    struct Case {
        const char* Format;
        const char* Expected;
    };
    // The number of letters picks the form. f pieces cut digits off rather than round: 1234567
    // ticks give 12345 with five letters. '%' marks a lone letter as a custom piece, since "d" by
    // itself names a standard pattern. Quotes and a backslash make pattern letters literal.
    const Case cases[] = {
        {"yyyy yyy yy y", "2026 2026 26 26"},
        {"M MM MMM MMMM", "3 03 Mar March"},
        {"d dd ddd dddd", "1 01 Sun Sunday"},
        {"H HH h hh t tt", "13 13 1 01 P PM"},
        {"m mm s ss", "5 05 9 09"},
        {"f ff fff ffff fffff ffffff fffffff", "1 12 123 1234 12345 123456 1234567"},
        {"F FF FFF FFFFFFF", "1 12 123 1234567"},
        {"%d", "1"},
        {"%h", "1"},
        {"'yyyy' \"MM\" \\d", "yyyy MM d"},
        {"HH:mm/dd", "13:05/01"},
        {"[yyyyMMdd-HHmmss]", "[20260301-130509]"},
        {"g yyyy", "A.D. 2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Expected, t.ToString(c.Format)) << c.Format;
    EXPECT_EQ("0005-01-02", DateTime(5, 1, 2).ToString("yyyy-MM-dd"));
    // y writes no leading zero, yy writes two digits, and longer runs pad the year to their own
    // length.
    EXPECT_EQ("5 05 00005", DateTime(5, 1, 2).ToString("y yy yyyyy"));
    // A 12-hour clock has no hour 0: midnight is 12 AM and noon is 12 PM.
    EXPECT_EQ("12 AM", DateTime(2026, 1, 1, 0, 0, 0).ToString("h tt"));
    EXPECT_EQ("12 PM", DateTime(2026, 1, 1, 12, 0, 0).ToString("h tt"));
}

TEST(DateTimeText, FractionTrimming) {
    const DateTime base(2026, 3, 1, 12, 34, 56, DateTimeKind::Unspecified);
    struct Case {
        std::int64_t ExtraTicks;
        const char* Expected;
    };
    const Case cases[] = {
        {1'200'000, "2026-03-01T12:34:56.12"}, {0, "2026-03-01T12:34:56"},
        {1, "2026-03-01T12:34:56.0000001"},    {9'999'999, "2026-03-01T12:34:56.9999999"},
        {5'000'000, "2026-03-01T12:34:56.5"},
    };
    for (const Case& c : cases) {
        const DateTime t = base.AddTicks(c.ExtraTicks);
        EXPECT_EQ(c.Expected, t.ToString(kRoundTrip));
        // The trimmed text must read back to the same tick. Digits count from the left, so .12
        // means 1200000 ticks, and a missing fraction means none.
        EXPECT_EQ(t.Ticks(), DateTime::ParseExact(c.Expected, kRoundTrip).Ticks()) << c.Expected;
    }
    // Only a '.' written right before an empty F piece goes.
    EXPECT_EQ("56,", base.ToString("ss,FFF"));
    EXPECT_EQ("56", base.ToString("ss'.'FFF"));
}

TEST(DateTimeText, BadPatternsThrowFormatError) {
    const DateTime t(2026, 3, 1);
    // Eight f or F letters ask for a digit finer than a tick. Others leave a quote open, end right
    // after a backslash or '%', or use a letter that names no pattern.
    for (const char* format : {"ffffffff", "FFFFFFFF", "'open", "yyyy\\", "%", "%%", "Q", "x"}) {
        EXPECT_THROW(t.ToString(format), FormatError) << format;
        DateTime out;
        // The Try form reports a bad pattern by returning false, just as it does for text that
        // does not match.
        EXPECT_FALSE(DateTime::TryParseExact("2026", format, out)) << format;
    }
}

TEST_F(DateTimeZoneTest, RoundTripFormByKind) {
    UseZone("Asia/Ho_Chi_Minh");
    struct Case {
        DateTime Value;
        const char* Text;
    };
    // The same clock time in three kinds shows the three endings K can write. The rows at the ends
    // of the range need the seventh fraction digit, since a single tick decides the value there.
    const Case cases[] = {
        {DateTime(2026, 3, 1, 12, 34, 56, DateTimeKind::Utc).AddTicks(1'200'000), "2026-03-01T12:34:56.12Z"},
        {DateTime(2026, 3, 1, 12, 34, 56, DateTimeKind::Local).AddTicks(1'200'000),
         "2026-03-01T12:34:56.12+07:00"},
        {DateTime(2026, 3, 1, 12, 34, 56, DateTimeKind::Unspecified).AddTicks(1'200'000),
         "2026-03-01T12:34:56.12"},
        {DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Local), "2026-03-01T00:00:00+07:00"},
        {DateTime(1, DateTimeKind::Utc), "0001-01-01T00:00:00.0000001Z"},
        {DateTime(), "0001-01-01T00:00:00"},  // the "never" value of an unset date
        {DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Text, c.Value.ToString(kRoundTrip));
        const DateTime back = DateTime::ParseExact(c.Text, kRoundTrip);
        EXPECT_EQ(c.Value.Ticks(), back.Ticks()) << c.Text;
        EXPECT_EQ(c.Value.Kind(), back.Kind()) << c.Text;
        // Parse gets no pattern and has to recognise the form itself, yet must agree with
        // ParseExact on ticks and kind.
        EXPECT_EQ(back.Ticks(), DateTime::Parse(c.Text).Ticks()) << c.Text;
        EXPECT_EQ(back.Kind(), DateTime::Parse(c.Text).Kind()) << c.Text;
    }
}

TEST_F(DateTimeZoneTest, RoundTripUnderADaylightSavingZone) {
    UseZone("America/New_York");
    // The same 08:00 is written with -04:00 in July and -05:00 in January, so the offset follows
    // the value's date.
    EXPECT_EQ("2026-07-01T08:00:00-04:00", Local(2026, 7, 1, 8).ToString(kRoundTrip));
    EXPECT_EQ("2026-01-15T08:00:00-05:00", Local(2026, 1, 15, 8).ToString(kRoundTrip));
    // Reading a text written in another zone gives the same instant in this zone's local time.
    const DateTime read = DateTime::ParseExact("2026-03-01T12:34:56+07:00", kRoundTrip);
    EXPECT_EQ(DateTimeKind::Local, read.Kind());
    // 12:34:56 at +07:00 is 05:34:56 UTC, and New York is five hours behind on 1 March.
    EXPECT_EQ(Local(2026, 3, 1, 0, 34, 56), read);
    EXPECT_EQ(Utc(2026, 3, 1, 5, 34, 56), read.ToUniversalTime());
    // Other offset spellings that K reads.
    EXPECT_EQ(read, DateTime::ParseExact("2026-03-01T12:34:56+0700", kRoundTrip));
    // Both texts name 05:34:56 UTC: this one with a one-digit offset of 0, the next as 03:34:56 in
    // a zone two hours behind. The capital T stands for itself in the pattern even without quotes.
    EXPECT_EQ(read, DateTime::ParseExact("2026-03-01T05:34:56+0", "yyyy-MM-ddTHH:mm:ssz"));
    EXPECT_EQ(read, DateTime::ParseExact("2026-03-01T03:34:56-02", "yyyy-MM-ddTHH:mm:sszz"));
}

TEST_F(DateTimeZoneTest, ConversionsFollowTheZone) {
    struct Case {
        const char* Zone;
        DateTime UtcValue;
        DateTime LocalValue;
    };
    // Both columns name one instant and are checked in both directions, so a local time that
    // occurs twice needs care. 01:00 on 2026-11-01 works because it is read as standard time;
    // 05:00 UTC also shows 01:00 but would come back as 06:00.
    const Case cases[] = {
        {"Asia/Ho_Chi_Minh", Utc(2026, 3, 1, 20), Local(2026, 3, 2, 3)},
        {"UTC", Utc(2026, 3, 1, 20), Local(2026, 3, 1, 20)},
        {"America/New_York", Utc(2026, 1, 15, 12), Local(2026, 1, 15, 7)},
        {"America/New_York", Utc(2026, 7, 1, 12), Local(2026, 7, 1, 8)},
        // Just before and just after the spring change (2026-03-08 07:00 UTC).
        {"America/New_York", Utc(2026, 3, 8, 6, 59, 59), Local(2026, 3, 8, 1, 59, 59)},
        {"America/New_York", Utc(2026, 3, 8, 7, 0, 0), Local(2026, 3, 8, 3, 0, 0)},
        // Just after the autumn change (2026-11-01 06:00 UTC).
        {"America/New_York", Utc(2026, 11, 1, 6, 0, 0), Local(2026, 11, 1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        // Rows differ in zone, and both conversions look at the current one, so it is set first.
        UseZone(c.Zone);
        SCOPED_TRACE(c.Zone);
        const DateTime local = c.UtcValue.ToLocalTime();
        EXPECT_EQ(c.LocalValue, local) << c.UtcValue;
        EXPECT_EQ(DateTimeKind::Local, local.Kind());
        const DateTime back = c.LocalValue.ToUniversalTime();
        EXPECT_EQ(c.UtcValue, back) << c.LocalValue;
        EXPECT_EQ(DateTimeKind::Utc, back.Kind());
        // Converting to the kind a value already has changes nothing.
        EXPECT_EQ(c.UtcValue.Ticks(), c.UtcValue.ToUniversalTime().Ticks());
        EXPECT_EQ(c.LocalValue.Ticks(), c.LocalValue.ToLocalTime().Ticks());
    }
}

TEST_F(DateTimeZoneTest, UnspecifiedIsUtcForToLocalAndLocalForToUniversal) {
    UseZone("Asia/Ho_Chi_Minh");
    // The same value is read in two ways: 10:00 taken as UTC becomes 17:00 local, while 10:00
    // taken as local becomes 03:00 UTC. The two conversions therefore do not undo each other on an
    // Unspecified value.
    const DateTime u(2026, 3, 1, 10, 0, 0);
    EXPECT_EQ(Local(2026, 3, 1, 17), u.ToLocalTime());
    EXPECT_EQ(Utc(2026, 3, 1, 3), u.ToUniversalTime());
}

TEST_F(DateTimeZoneTest, SkippedAndRepeatedLocalTimes) {
    UseZone("America/New_York");
    // 02:30 never happens on 2026-03-08: read with the offset before the change (EST).
    EXPECT_EQ(Utc(2026, 3, 8, 7, 30), Local(2026, 3, 8, 2, 30).ToUniversalTime());
    // 01:30 happens twice on 2026-11-01: read as the standard-time (EST) one.
    EXPECT_EQ(Utc(2026, 11, 1, 6, 30), Local(2026, 11, 1, 1, 30).ToUniversalTime());
    EXPECT_EQ("-05:00", Local(2026, 11, 1, 1, 30).ToString("zzz"));
    // 00:59 comes before the repeated hour, so daylight time still applies.
    EXPECT_EQ("-04:00", Local(2026, 11, 1, 0, 59).ToString("zzz"));
}

TEST_F(DateTimeZoneTest, OffsetPieces) {
    UseZone("Asia/Ho_Chi_Minh");
    const DateTime t(2026, 3, 1, 12, 0, 0);
    // The z pieces treat an Unspecified value as local time, whereas K writes nothing for it.
    EXPECT_EQ("+7 +07 +07:00", t.ToString("z zz zzz"));
    EXPECT_EQ("+7 +07 +07:00", DateTime::SpecifyKind(t, DateTimeKind::Local).ToString("z zz zzz"));
    EXPECT_EQ("+0 +00 +00:00", DateTime::SpecifyKind(t, DateTimeKind::Utc).ToString("z zz zzz"));
    UseZone("America/New_York");
    // t has not changed: the offset is looked up while the text is made, so the new zone shows at
    // once.
    EXPECT_EQ("-5 -05 -05:00", t.ToString("z zz zzz"));
    EXPECT_EQ("ZZ", DateTime::SpecifyKind(t, DateTimeKind::Utc).ToString("KK"));
    // A lone letter is looked up as a standard pattern, so a single K needs the '%' that KK above
    // does without.
    EXPECT_EQ("", t.ToString("%K"));
}

TEST_F(DateTimeZoneTest, ConversionsSaturateAtTheRange) {
    UseZone("Asia/Ho_Chi_Minh");
    // Seven hours past the maximum has no DateTime value. Conversions stop at the end of the
    // range, while AddTicks and the other arithmetic throw there.
    const DateTime maxUtc = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::MaxValue(), maxUtc.ToLocalTime());
    const DateTime minLocal = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local);
    // Local midnight of year 1 lies ahead of UTC in this zone, so the UTC time would fall before
    // tick 0.
    EXPECT_EQ(DateTime::MinValue(), minLocal.ToUniversalTime());
}

TEST_F(DateTimeZoneTest, StandardPatterns) {
    UseZone("Asia/Ho_Chi_Minh");
    const DateTime local = Local(2026, 3, 1, 13, 5, 9).AddTicks(1'234'567);
    const DateTime unspecified = DateTime::SpecifyKind(local, DateTimeKind::Unspecified);
    EXPECT_EQ("2026-03-01T13:05:09.1234567+07:00", local.ToString("o"));
    EXPECT_EQ("2026-03-01T13:05:09.1234567", unspecified.ToString("O"));
    EXPECT_EQ("2026-03-01T13:05:09", local.ToString("s"));
    // u and r write UTC, so the Local value moves back seven hours, from 13:05 to 06:05.
    EXPECT_EQ("2026-03-01 06:05:09Z", local.ToString("u"));
    EXPECT_EQ("Sun, 01 Mar 2026 06:05:09 GMT", local.ToString("r"));
    // An Unspecified value is not shifted, although the text still ends in GMT: 13:05:09 stays as
    // it is.
    EXPECT_EQ("Sun, 01 Mar 2026 13:05:09 GMT", unspecified.ToString("R"));
    // o, s, u and r ignore the culture.
    EXPECT_EQ("Sun, 01 Mar 2026 06:05:09 GMT", local.ToString("r", Culture::Get("de-DE")));

    // The field Culture hides the class of that name inside this struct; the loop below lies
    // outside it and can still use the class.
    struct Case {
        const char* Culture;
        const char* G;
        const char* d;
        const char* t;
    };
    const Case cases[] = {
        {"", "03/01/2026 13:05:09", "03/01/2026", "13:05"},
        {"en-US", "3/1/2026 1:05:09 PM", "3/1/2026", "1:05 PM"},
        {"de-DE", "01.03.2026 13:05:09", "01.03.2026", "13:05"},
        {"fr-FR", "01/03/2026 13:05:09", "01/03/2026", "13:05"},
    };
    for (const Case& c : cases) {
        const Culture& culture = Culture::Get(c.Culture);
        EXPECT_EQ(c.G, local.ToString("G", culture)) << c.Culture;
        EXPECT_EQ(c.d, local.ToString("d", culture)) << c.Culture;
        EXPECT_EQ(c.t, local.ToString("t", culture)) << c.Culture;
        // From here the culture reaches ToString through the current setting instead of an
        // argument. Called with no arguments, it must give the same text as "G" with the culture
        // passed in. TearDown restores the setting.
        Culture::SetCurrent(culture);
        EXPECT_EQ(c.G, local.ToString()) << c.Culture;
        EXPECT_EQ(c.G, local.ToString("")) << c.Culture;
    }
    // The culture's date separator stands in for '/'.
    EXPECT_EQ("01.03", local.ToString("dd/MM", Culture::Get("de-DE")));
}

TEST_F(DateTimeZoneTest, DefaultTextParsesBackWithoutTheFraction) {
    UseZone("Asia/Ho_Chi_Minh");
    // The default text stops at whole seconds, so these 4567890 ticks (0.456789 s) are lost, and
    // the expected value below subtracts them.
    const DateTime t = DateTime(2026, 12, 18, 8, 46, 23).AddTicks(4'567'890);
    for (const char* name : {"", "en-US", "de-DE", "fr-FR"}) {
        // ToString and Parse both use the current culture. Day and month change places between
        // en-US and de-DE, so text written under one culture must be read under the same one.
        Culture::SetCurrent(Culture::Get(name));
        const std::string text = t.ToString();
        const DateTime back = DateTime::Parse(text);
        EXPECT_EQ(t.AddTicks(-4'567'890), back) << name << ": " << text;
        EXPECT_EQ(DateTimeKind::Unspecified, back.Kind());
    }
    Culture::SetCurrent(Culture::Get("en-US"));
    // The AM mark is matched without regard to case, and 12:46 am is 46 minutes past midnight.
    EXPECT_EQ(DateTime(2026, 12, 18, 0, 46, 0), DateTime::Parse("12/18/2026 12:46 am"));
    EXPECT_EQ(DateTime(2026, 12, 18), DateTime::Parse("12/18/2026"));
}

TEST_F(DateTimeZoneTest, ParseAcceptsItsForms) {
    UseZone("America/New_York");
    struct Case {
        const char* Text;
        DateTime Expected;
        DateTimeKind Kind;
    };
    // White space around the text is skipped, names are read in either case, and a missing time
    // means midnight. 03/01 is 1 March because the fixture's invariant culture puts the month
    // first. -05:00 is New York's own offset on that date, so the clock time stays.
    const Case cases[] = {
        {"2026-03-01 12:34:56", DateTime(2026, 3, 1, 12, 34, 56), DateTimeKind::Unspecified},
        {"  2026-03-01T12:34:56  ", DateTime(2026, 3, 1, 12, 34, 56), DateTimeKind::Unspecified},
        {"2026-03-01T12:34:56.5Z", Utc(2026, 3, 1, 12, 34, 56).AddMilliseconds(500), DateTimeKind::Utc},
        {"2026-03-01 12:34:56Z", Utc(2026, 3, 1, 12, 34, 56), DateTimeKind::Utc},
        {"2026-03-01T12:34:56-05:00", Local(2026, 3, 1, 12, 34, 56), DateTimeKind::Local},
        {"2026-03-01", DateTime(2026, 3, 1), DateTimeKind::Unspecified},
        {"03/01/2026 12:34:56", DateTime(2026, 3, 1, 12, 34, 56), DateTimeKind::Unspecified},
        {"Tue, 10 Mar 2026 10:00:00 GMT", Utc(2026, 3, 10, 10), DateTimeKind::Utc},
        {"tue, 10 MAR 2026 10:00:00 GMT", Utc(2026, 3, 10, 10), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        const DateTime value = DateTime::Parse(c.Text);
        EXPECT_EQ(c.Expected, value) << c.Text;
        EXPECT_EQ(c.Kind, value.Kind()) << c.Text;
    }
    // Several look nearly right: 30 February, hour 24, a T form without seconds, and a weekday
    // that contradicts its date, as 10 March 2026 is a Tuesday.
    for (const char* bad : {"", "garbage", "2026-02-30 00:00:00", "2026-03-01 24:00:00", "2026-03-01T12:34",
                            "Wed, 10 Mar 2026 10:00:00 GMT", "2026-03-01 12:34:56 extra", "2026/03/01"}) {
        EXPECT_THROW(DateTime::Parse(bad), FormatError) << bad;
        DateTime out;
        EXPECT_FALSE(DateTime::TryParse(bad, out)) << bad;
    }
}

TEST_F(DateTimeZoneTest, DaytimeReplyFormat) {
    UseZone("Asia/Ho_Chi_Minh");
    const DateTime parsed =
        DateTime::ParseExact("26-12-18 08:46:23", "yy-MM-dd HH:mm:ss", Culture::Invariant());
    EXPECT_EQ(DateTime(2026, 12, 18, 8, 46, 23), parsed);
    EXPECT_EQ(DateTimeKind::Unspecified, parsed.Kind());
    // SpecifyKind relabels the value without moving it, so 08:46 becomes 08:46 UTC; ToLocalTime
    // then shifts it to 15:46.
    const DateTime local = DateTime::SpecifyKind(parsed, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(Local(2026, 12, 18, 15, 46, 23), local);
    EXPECT_EQ(DateTimeKind::Local, local.Kind());
    // Two-digit years 99 and 00 both land in the 2000s; 99 does not mean 1999.
    EXPECT_EQ(2099, DateTime::ParseExact("99-01-01 00:00:00", "yy-MM-dd HH:mm:ss").Year());
    EXPECT_EQ(2000, DateTime::ParseExact("00-01-01 00:00:00", "yy-MM-dd HH:mm:ss").Year());
}

TEST_F(DateTimeZoneTest, ParseExactFailures) {
    struct Case {
        const char* Text;
        const char* Format;
    };
    // ParseExact is strict: digit counts, literals, separators and spaces must match the pattern,
    // the fields must form a real date, and a written weekday must agree with it.
    const Case cases[] = {
        {"26-12-18 08:46:23", "yyyy-MM-dd HH:mm:ss"},         // too few year digits
        {"6-12-18 08:46:23", "yy-MM-dd HH:mm:ss"},            // two letters take exactly two digits
        {"26-13-18 08:46:23", "yy-MM-dd HH:mm:ss"},           // month
        {"26-02-29 08:46:23", "yy-MM-dd HH:mm:ss"},           // not a leap year
        {"26-12-18 24:46:23", "yy-MM-dd HH:mm:ss"},           // hour
        {"26-12-18 08:60:23", "yy-MM-dd HH:mm:ss"},           // minute
        {"26-12-18 08:46:23x", "yy-MM-dd HH:mm:ss"},          // left over
        {" 26-12-18 08:46:23", "yy-MM-dd HH:mm:ss"},          // no white space is skipped
        {"26/12/18 08:46:23", "yy-MM-dd HH:mm:ss"},           // literal
        {"26-12-18 08.46.23", "yy-MM-dd HH:mm:ss"},           // time separator
        {"", "yy-MM-dd HH:mm:ss"},                            // empty
        {"2026-03-01T12:34:56.1", "yyyy-MM-ddTHH:mm:ss.ff"},  // f takes exactly its count
        {"2026-03-01T12:34:56+15:00", kRoundTrip},            // offset beyond 14 h
        {"2026-03-01T12:34:56+07:60", kRoundTrip},            // offset minutes
        {"2026-03-01T12:34:56 +07:00", kRoundTrip},           // space before offset
        {"Mon, 01 Mar 2026", "ddd, dd MMM yyyy"},             // 2026-03-01 is a Sunday
        {"13 PM", "h tt"},
        {"1 XM", "h tt"},
        {"2026-03-01", ""},
    };
    // The same rows go through both forms, so that what makes one throw makes the other return
    // false.
    for (const Case& c : cases) {
        EXPECT_THROW(DateTime::ParseExact(c.Text, c.Format, Culture::Invariant()), FormatError)
            << c.Text << " / " << c.Format;
        DateTime out(7);
        EXPECT_FALSE(DateTime::TryParseExact(c.Text, c.Format, out, Culture::Invariant())) << c.Text;
    }
}

TEST_F(DateTimeZoneTest, ParseExactPieces) {
    UseZone("UTC");
    struct Case {
        const char* Text;
        const char* Format;
        DateTime Expected;
    };
    // Parts the pattern leaves out get defaults: seconds become 0 and the day becomes 1, as in
    // "2026 y 5" for 1 May. An F fraction is optional, so the text may stop before the point or
    // right after it.
    const Case cases[] = {
        {"1/2/2026 3:04:05 PM", "M/d/yyyy h:mm:ss tt", DateTime(2026, 1, 2, 15, 4, 5)},
        {"12/31/2026 12:00:00 am", "M/d/yyyy h:mm:ss tt", DateTime(2026, 12, 31, 0, 0, 0)},
        {"Sunday, March 1, 2026", "dddd, MMMM d, yyyy", DateTime(2026, 3, 1)},
        {"20260301-130509.123", "yyyyMMdd-HHmmss.fff", DateTime(2026, 3, 1, 13, 5, 9, 123)},
        {"2026-03-01 13:05", "yyyy-MM-dd HH:mm", DateTime(2026, 3, 1, 13, 5, 0)},
        {"2026-03-01 13:05:09", "yyyy-MM-dd HH:mm:ss.FFF", DateTime(2026, 3, 1, 13, 5, 9)},
        {"2026-03-01 13:05:09.", "yyyy-MM-dd HH:mm:ss.FFF", DateTime(2026, 3, 1, 13, 5, 9)},
        {"2026 y 5", "yyyy 'y' M", DateTime(2026, 5, 1)},
        {"2026-03-01T13:05:09", "s", DateTime(2026, 3, 1, 13, 5, 9)},
        {"2026-03-01T13:05:09.1230000", "o", DateTime(2026, 3, 1, 13, 5, 9, 123)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Expected, DateTime::ParseExact(c.Text, c.Format, Culture::Invariant())) << c.Text;
    }
    // The Z or GMT in these two patterns fixes the zone, so the result is Utc rather than
    // Unspecified or Local.
    EXPECT_EQ(DateTimeKind::Utc, DateTime::ParseExact("2026-03-01 13:05:09Z", "u").Kind());
    EXPECT_EQ(DateTimeKind::Utc, DateTime::ParseExact("Sun, 01 Mar 2026 13:05:09 GMT", "r").Kind());
    // de-DE puts the day first, which makes this 1 March; read month first it would be 3 January.
    EXPECT_EQ(DateTime(2026, 3, 1, 13, 5, 9),
              DateTime::ParseExact("01.03.2026 13:05:09", "G", Culture::Get("de-DE")));
    EXPECT_EQ(DateTime(2026, 3, 1),
              DateTime::ParseExact("1 mars 2026", "d MMMM yyyy", Culture::Get("fr-FR")));
}

TEST_F(DateTimeZoneTest, ParseExactFillsMissingDateFromTheWallClock) {
    UseZone("Asia/Ho_Chi_Minh");
    // At this moment the UTC date is still 30 June while the local date is 1 July, so the next
    // line shows that a bare time gets the local date.
    WallClock::SetUtcNow([] { return Utc(2026, 6, 30, 20); });  // 2026-07-01 03:00 local
    EXPECT_EQ(DateTime(2026, 7, 1, 8, 30, 0), DateTime::ParseExact("08:30", "HH:mm"));
    // Month and day without a year take the clock's year. A year alone means 1 January, not
    // today's month and day.
    EXPECT_EQ(DateTime(2026, 2, 14), DateTime::ParseExact("02-14", "MM-dd"));
    EXPECT_EQ(DateTime(2030, 1, 1), DateTime::ParseExact("2030", "yyyy"));
}

// ---- wall clock -----------------------------------------------------------------------------

TEST_F(DateTimeZoneTest, WallClockIsInjectable) {
    UseZone("Asia/Ho_Chi_Minh");
    DateTime current = Utc(2026, 12, 31, 20, 0, 0);
    // Captured by reference, so that changing current below moves the clock. current must outlive
    // this source, which is replaced before the test ends.
    WallClock::SetUtcNow([&current] { return current; });
    EXPECT_EQ(current, DateTime::UtcNow());
    EXPECT_EQ(DateTimeKind::Utc, DateTime::UtcNow().Kind());
    EXPECT_EQ(Local(2027, 1, 1, 3, 0, 0), DateTime::Now());
    EXPECT_EQ(DateTimeKind::Local, DateTime::Now().Kind());
    // Today is midnight of the local date: already 1 January 2027 here, while UTC is still on 31
    // December.
    EXPECT_EQ(Local(2027, 1, 1), DateTime::Today());
    EXPECT_EQ(DateTimeKind::Local, DateTime::Today().Kind());
    current = current.AddHours(1);  // the clock is read afresh at every call
    EXPECT_EQ(Local(2027, 1, 1, 4, 0, 0), DateTime::Now());

    // A source that hands out local or unspecified values is still read as a UTC clock.
    WallClock::SetUtcNow([] { return Local(2026, 1, 1, 7); });
    // Local 07:00 is converted and becomes 00:00 UTC; the Unspecified 07:00 that follows keeps its
    // clock time and is taken as Utc.
    EXPECT_EQ(Utc(2026, 1, 1, 0), DateTime::UtcNow());
    WallClock::SetUtcNow([] { return DateTime(2026, 1, 1, 7, 0, 0); });
    EXPECT_EQ(Utc(2026, 1, 1, 7), DateTime::UtcNow());
}

TEST_F(DateTimeZoneTest, WallClockDefaultsToTheSystemClock) {
    // A fake time in 2000 goes in first, so a Reset that did nothing would fail the comparison
    // with before.
    WallClock::SetUtcNow([] { return Utc(2000, 1, 1); });
    WallClock::Reset();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // system_clock counts from the Unix epoch in a unit that differs between platforms, so the
    // count is cast to 100-nanosecond ticks before the epoch's own ticks are added.
    const auto ticksNow = [] {
        return 621355968000000000 +
               std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // A running clock cannot be compared with a fixed value, so the result must lie between two
    // readings taken just before and just after the call.
    const std::int64_t before = ticksNow();
    const DateTime now = DateTime::UtcNow();
    const std::int64_t after = ticksNow();
    EXPECT_LE(before, now.Ticks());
    EXPECT_GE(after, now.Ticks());
    EXPECT_EQ(DateTimeKind::Utc, now.Kind());
}

TEST(DateTimeText, ALongYearPieceNeverOverflows) {
    const DateTime date(2026, 3, 1, 0, 0, 0);
    EXPECT_EQ(date.ToString("yyyyyyyyyy"), "0000002026");
    EXPECT_EQ(DateTime::ParseExact("0000002026", "yyyyyyyyyy").Year(), 2026);
    DateTime out;
    // 2147483648 is one past the largest 32-bit int, and 4294967296 is 2 to the power 32, which
    // would wrap to 0 in 32 bits. Both must be refused for their real size, not for what is left
    // after wrapping.
    for (const char* text : {"9999999999", "2147483648", "4294967296"}) {
        EXPECT_FALSE(DateTime::TryParseExact(text, "yyyyyyyyyy", out)) << text;
        EXPECT_THROW(DateTime::ParseExact(text, "yyyyyyyyyy"), FormatError) << text;
    }
    // Twenty nines exceed even an unsigned 64-bit number, about 1.8e19, so a wider integer alone
    // would not help: the size has to be limited while the digits are read.
    EXPECT_FALSE(DateTime::TryParseExact("99999999999999999999", "mmmmmmmmmmmmmmmmmmmm", out));
}

}  // namespace
}  // namespace engine
