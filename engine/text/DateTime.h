#pragma once
// Dates, times, time spans and the device's wall clock.
//
// Contract:
// - A TimeSpan is a signed 64-bit count of ticks of 100 ns. Its components (Days, Hours, Minutes,
//   Seconds, Milliseconds) are cut toward zero, so a negative span has every component negated.
//   Arithmetic that leaves the 64-bit range throws OverflowError. FromX(double) rounds to the
//   nearest tick; a not-a-number argument throws ArgumentError, a result outside the range
//   OverflowError.
// - A DateTime is a tick count since 0001-01-01T00:00:00 in [MinValue, MaxValue] (MaxValue is
//   9999-12-31T23:59:59.9999999) plus a DateTimeKind. Constructing one outside that range or from
//   an invalid calendar field, and every Add* whose result would leave the range, throws
//   ArgumentOutOfRangeError. AddX(double) rounds to the nearest tick; AddMonths/AddYears keep the
//   day when it exists in the target month and otherwise take the month's last day.
// - Comparison and equality look at the ticks only: a Utc and a Local value with the same ticks are
//   equal. Arithmetic keeps the left operand's kind.
// - Local time is the zone named by the process's TZ setting (re-read at every conversion; a zone
//   change needs no tzset() call of its own). ToLocalTime() reads a Utc or Unspecified value as
//   UTC; ToUniversalTime() reads a Local or Unspecified value as local time. A local time that
//   occurs twice (clocks set back) is read as the standard-time one; a local time that never occurs
//   (clocks set forward) is read with the offset in force just before the change. A conversion
//   whose result would leave the range gives MinValue or MaxValue.
// - Now(), UtcNow() and Today() read the wall clock: std::chrono::system_clock, unless a test has
//   installed a source with WallClock::SetUtcNow. The source's value is read as UTC whatever its
//   kind says (a Local value is converted first).
//
// Text (the managed platform's custom date-and-time patterns):
// - Pattern pieces: yyyy yyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h (12-hour), mm m, ss s,
//   f..fffffff (fraction, cut), F..FFFFFFF (fraction, trailing zeros trimmed; when nothing is left
//   a '.' just written before it is removed too), tt t (AM/PM designator), z zz zzz (offset: Utc
//   gives +00:00, other kinds the local offset at that local time, cut toward zero to whole
//   minutes), K (Utc "Z", Local "+hh:mm" / "-hh:mm" as zzz, Unspecified nothing), g (era "A.D."),
//   ':' and '/' (the culture's time and date separators), 'quoted' and "quoted" literals, \c (one
//   literal character), %c (one piece alone); every other character stands for itself. More than
//   seven f or F, an unterminated quote or a trailing \ or % throws FormatError.
// - A one-character pattern is a standard one: d (short date), D (long date), t (short time),
//   T (long time), f (long date and short time), F (long date and long time), g (short date and
//   short time), G (short date and long time), o/O (round trip with seven
//   fraction digits), s (sortable), u (universal sortable, Local values converted to UTC first) and
//   r/R (RFC 1123, Local values converted to UTC first); o, O, s, u, r and R always use the invariant
//   culture. Any other one-character pattern throws FormatError. ToString() is ToString("G").
// - ParseExact matches the text against the pattern strictly: nothing may be left over and no
//   white space is skipped. A piece of two or more letters takes exactly that many digits, a single
//   letter one or two (a number too large for any field, as a long "yyyyyyyyyy" piece can read,
//   fails); F pieces take up to their count of digits, and a ".F" whose '.' is absent
//   is skipped; yy and y read as 2000 + the number. Names and designators match without regard to
//   ASCII letter case. K reads "Z" as Utc, "+hh:mm" / "-hh:mm" (also "+hhmm", "+hh", "+h") as that
//   offset, and nothing as Unspecified; z and zz read "+h" / "+hh", zzz "+hh:mm" / "+hhmm". A
//   pattern literal 'Z' or 'GMT' means UTC. A value read with an offset is Local: when the offset is
//   this device's own offset at the local time read, as the writer gives it (cut to whole minutes),
//   that local time is the value unchanged (so a time in a spring-forward gap, a zone offset with
//   seconds and a local time at the ends of the range read back as written); any other offset is
//   converted to local time, and is refused beyond 14 hours or when the local time would leave the
//   range. A UTC value is Utc; otherwise Unspecified.
//   Missing fields: no date at all takes today's date; a missing year the current year, a missing
//   month or day 1; missing time fields 0. A day name that does not match the date fails.
//   Failures throw FormatError (TryParseExact returns false instead).
// - Parse(text) accepts, after trimming white space: "yyyy-MM-ddTHH:mm:ss[.fraction][K]",
//   "yyyy-MM-dd HH:mm:ss[.fraction][K]", "yyyy-MM-dd", the culture's short date followed by its long
//   or short time, the culture's short date alone and the RFC 1123 form
//   ("Tue, 10 Mar 2026 10:00:00 GMT", read as Utc).
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Negate() const;
    TimeSpan Duration() const;  // the absolute value

    TimeSpan operator-() const { return Negate(); }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) {
        return a._ticks <=> b._ticks;
    }

    // "[-][d.]hh:mm:ss[.fffffff]", the platform's constant form.
    std::string ToString() const;

private:
    std::int64_t _ticks = 0;
};

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;  // MinValue, Unspecified
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    std::string ToString() const;
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;

    static DateTime Parse(std::string_view text, const Culture& culture = Culture::Current());
    static bool TryParse(std::string_view text, DateTime& result,
                         const Culture& culture = Culture::Current());
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               const Culture& culture = Culture::Current());
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              const Culture& culture = Culture::Current());

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a._ticks - b._ticks); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._ticks <=> b._ticks;
    }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int /*unchecked*/)
        : _ticks(ticks), _kind(kind) {}
    DateTime AddScaled(double value, std::int64_t ticksPerUnit) const;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// The round-trip text, so failing test expectations print readably.
std::ostream& operator<<(std::ostream& os, const DateTime& value);
std::ostream& operator<<(std::ostream& os, const TimeSpan& value);
std::ostream& operator<<(std::ostream& os, DateTimeKind kind);

// The device's wall clock, replaceable so tests can drive the date by hand.
class WallClock {
public:
    WallClock() = delete;

    static void SetUtcNow(std::function<DateTime()> source);
    static void Reset();  // back to std::chrono::system_clock
    static DateTime UtcNow();
};

}  // namespace engine
