/*
 * Represents points in time and durations as 64-bit counts of 100-nanosecond ticks, and turns them
 * into text and back. Calendar values are computed from the tick count by plain arithmetic, while
 * the local zone is asked of the C library at each conversion. Formatting and parsing share a
 * path: Expand resolves a standard letter to a pattern and Tokenize cuts it into tokens, which
 * FormatTokens writes out, or which MatchTokens reads into a Fields record that BuildResult checks
 * and turns into a DateTime. Now, Today and dates left incomplete in a text draw on WallClock,
 * whose replaceable source sits behind a mutex.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Equals DateToTicks(1970, 1, 1): 719162 days of 864,000,000,000 ticks. Zone lookups subtract it
// to get time_t seconds and SystemUtcNow adds it, so it must stay in step with DateToTicks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00
constexpr std::int64_t kMaxOffsetSeconds = 14 * 3600;              // the widest offset a text may carry
// Days of the year that lie before each month, January at index 0. The thirteenth entry is the
// length of the year: it gives December its length in DaysInMonth and stops the month search in
// SplitDate.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Does no range check, unlike DateTime::IsLeapYear, which throws outside 1 to 9999.
bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Counts the days since 0001-01-01, with leap days of the full years before this one as y/4 -
// y/100 + y/400. The arguments must already be valid, because month indexes the table unchecked.
// For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179 days.
std::int64_t DateToTicks(int year, int month, int day) {
    const int* table = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t y = year - 1;
    const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
    return days * kTicksPerDay;
}

struct DateParts {
    int Year;
    int Month;
    int Day;
    int DayOfYear;
};

// Inverse of DateToTicks: peels off cycles of 400, 100, 4 and 1 years, leaving the zero-based day
// of the year in n. The ticks must not be negative, since the divisions truncate toward zero.
DateParts SplitDate(std::int64_t ticks) {
    std::int64_t n = ticks / kTicksPerDay;
    const std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The fourth century of a 400-year cycle is one day longer than 36524, so the cycle's last day
    // divides to 4. For 2000-12-31, n is 146096 and 146096 / 36524 = 4; without the correction the
    // date would land in the next year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // Same edge for the last day of a leap year: day 1460 of a four-year group gives 1460 / 365 =
    // 4, yet it still belongs to the fourth year, as its day 365 counted from zero.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.Year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.DayOfYear = static_cast<int>(n + 1);
    // The fourth year of a group is a leap year, except when it closes a century (y4 is 24); then
    // it is one only in the last century of the 400-year cycle. So 1900 fails this test and 2000
    // passes.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* table = leap ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    while (n >= table[m]) ++m;
    parts.Month = m;
    parts.Day = static_cast<int>(n - table[m - 1] + 1);
    return parts;
}

// Rounds toward negative infinity where plain division truncates toward zero. One tick before 1970
// must fall in second -1, not in second 0; b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Conversions between UTC and local time use this to saturate at the ends of the range:
// 0001-01-01T00:00 UTC in a zone west of Greenwich becomes the minimum value instead of an error.
std::int64_t Clamp(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// ---- the local zone -------------------------------------------------------------------------

struct ZoneInfo {
    // Positive east of Greenwich, so local time is UTC plus this value.
    std::int64_t OffsetSeconds;
    bool IsDst;
};

// The local zone's offset at a UTC instant given in ticks (which may lie a little outside the
// DateTime range).
ZoneInfo ZoneAtUtc(std::int64_t utcTicks) {
    ::tzset();  // picks up a changed TZ; cheap when it did not change
    // The zone database works in whole seconds, so the part of a second is dropped, rounding down
    // also for instants before 1970.
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    std::tm tm{};
    // An instant that the C library cannot break down is treated as UTC without daylight saving,
    // so callers get no error.
    if (::localtime_r(&seconds, &tm) == nullptr) return {0, false};
    return {static_cast<std::int64_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

// The offset that maps the local time `localTicks` to UTC. Transitions are assumed to be more
// than a day apart, which holds for every real zone.
std::int64_t OffsetForLocal(std::int64_t localTicks) {
    // Probing a day to either side yields the offsets on both sides of a nearby transition.
    // Treating a local time as if it were UTC is off by far less than a day, so the probes still
    // fall on the proper sides.
    const ZoneInfo before = ZoneAtUtc(localTicks - kTicksPerDay);
    const ZoneInfo after = ZoneAtUtc(localTicks + kTicksPerDay);
    // Each candidate offset is tested by a round trip: convert the local time with it, then see
    // whether the zone really has that offset at the resulting instant.
    const ZoneInfo atBefore = ZoneAtUtc(localTicks - before.OffsetSeconds * kTicksPerSecond);
    const ZoneInfo atAfter = ZoneAtUtc(localTicks - after.OffsetSeconds * kTicksPerSecond);
    const bool beforeValid = atBefore.OffsetSeconds == before.OffsetSeconds;
    const bool afterValid = atAfter.OffsetSeconds == after.OffsetSeconds;
    // With a change from +02:00 to +01:00 at 01:00 UTC, local 02:30 is either 00:30 UTC or 01:30
    // UTC, and both round trips hold. The equal-offset test keeps ordinary days out of this
    // branch.
    if (beforeValid && afterValid && before.OffsetSeconds != after.OffsetSeconds) {
        // The clock was set back: this local time occurs twice; take the standard-time one.
        if (!atBefore.IsDst && atAfter.IsDst) return before.OffsetSeconds;
        // Covers the usual case, where the earlier reading is daylight time, and also a zone
        // change in which the daylight flag does not tell the two readings apart.
        return after.OffsetSeconds;
    }
    // If neither candidate holds, the local time was skipped. With +01:00 changing to +02:00 at
    // 01:00 UTC, 02:30 is read at +01:00 as 01:30 UTC, which shows as 03:30 once converted back.
    if (beforeValid) return before.OffsetSeconds;
    if (afterValid) return after.OffsetSeconds;
    // The clock was set forward over this local time: read it with the offset in force before.
    return before.OffsetSeconds;
}

// Not clamped: close to the ends of the range the result can be negative or above MaxTicks, and
// the caller has to deal with that.
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    return localTicks - OffsetForLocal(localTicks) * kTicksPerSecond;
}

// ---- rounding of fractional amounts ----------------------------------------------------------

// value * ticksPerUnit rounded to the nearest tick; nullopt when it does not fit 64 bits.
bool ScaledTicks(double value, std::int64_t ticksPerUnit, std::int64_t& out) {
    // Whole units and the remainder are scaled separately, so that the whole part is multiplied
    // exactly in integers. For 1.5 seconds: 1 * 10,000,000 + llround(0.5 * 10,000,000) =
    // 15,000,000. Failure is reported by returning false, and then out must not be used.
    const double integral = std::trunc(value);
    const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / ticksPerUnit);
    // Written as a negated comparison so that NaN, for which each comparison is false, is rejected
    // along with infinities and large values. The test must come before the cast, which is
    // undefined for a double outside the integer's range.
    if (!(std::fabs(integral) <= limit)) return false;
    const std::int64_t whole = static_cast<std::int64_t>(integral) * ticksPerUnit;
    const std::int64_t fraction = std::llround((value - integral) * static_cast<double>(ticksPerUnit));
    // Close to the limit the whole part can fit while adding the fraction does not.
    if (__builtin_add_overflow(whole, fraction, &out)) return false;
    return true;
}

// NaN is sorted out first because it raises ArgumentError, while an infinity or a finite value
// that is too large raises OverflowError.
TimeSpan SpanFrom(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value))
        throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
    std::int64_t ticks = 0;
    if (!ScaledTicks(value, ticksPerUnit, ticks))
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(ticks);
}

[[noreturn]] void ThrowUnrepresentable() {
    throw ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
}

// ---- patterns ---------------------------------------------------------------------------------

struct Token {
    char Letter = 0;  // 0: literal text; ':' and '/': the culture's separators; else a pattern letter
    int Count = 0;
    std::string Literal;
    // MatchTokens needs this to tell 'Z' in quotes, which marks the text as UTC, from a bare Z,
    // which is plain text.
    bool Quoted = false;
};

// Letters outside this list, such as T or Z, stand for themselves in a pattern. A letter added
// here also needs a case in both FormatTokens and MatchTokens: the first would silently write
// nothing for it and the second would refuse the text.
bool IsPatternLetter(char c) {
    switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'H':
        case 'K':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
        case 'z':
            return true;
        default:
            return false;
    }
}

[[noreturn]] void ThrowBadFormat() {
    throw FormatError("Input string was not in a correct format.");
}

void AppendLiteral(std::vector<Token>& tokens, std::string_view text, bool quoted) {
    // Unquoted characters arrive one at a time and are joined into one token. A quoted piece keeps
    // its own token, because MatchTokens compares whole literals with "GMT", "Z" and "." to give
    // them a meaning.
    if (!tokens.empty() && tokens.back().Letter == 0 && tokens.back().Quoted == quoted && !quoted) {
        tokens.back().Literal += text;
        return;
    }
    Token t;
    t.Literal = std::string(text);
    t.Quoted = quoted;
    tokens.push_back(std::move(t));
}

// Turns a pattern into runs of equal letters, separators and literal text: "dd/MM" becomes d with
// count 2, '/', and M with count 2. Throws FormatError for a pattern that is malformed; an unknown
// letter is not an error but literal text.
std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (IsPatternLetter(c)) {
            std::size_t j = i;
            while (j < format.size() && format[j] == c) ++j;
            int count = static_cast<int>(j - i);
            // A tick is a ten-millionth of a second, so there are no more than seven fraction
            // digits to write or read.
            if ((c == 'f' || c == 'F') && count > 7) ThrowBadFormat();
            if (c == 'K') {
                // The number of K letters has no meaning as a width, so each one becomes a
                // separate token.
                for (int k = 0; k < count; ++k) tokens.push_back(Token{'K', 1, {}, false});
            } else {
                tokens.push_back(Token{c, count, {}, false});
            }
            i = j;
        } else if (c == ':' || c == '/') {
            tokens.push_back(Token{c, 1, {}, false});
            ++i;
        } else if (c == '\'' || c == '"') {
            std::string literal;
            std::size_t j = i + 1;
            bool closed = false;
            while (j < format.size()) {
                // Inside quotes a backslash takes the next character literally, even the closing
                // quote. A backslash that ends the pattern is stored as itself, and the missing
                // quote is then reported below.
                if (format[j] == '\\' && j + 1 < format.size()) {
                    literal.push_back(format[j + 1]);
                    j += 2;
                } else if (format[j] == c) {
                    closed = true;
                    ++j;
                    break;
                } else {
                    literal.push_back(format[j++]);
                }
            }
            if (!closed) ThrowBadFormat();
            AppendLiteral(tokens, literal, true);
            i = j;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) ThrowBadFormat();
            AppendLiteral(tokens, format.substr(i + 1, 1), false);
            i += 2;
        } else if (c == '%') {
            // "%d" is the one-letter piece d, not the standard pattern "d".
            if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat();
            // Only the percent sign is skipped; the character after it goes through the loop like
            // any other.
            ++i;
        } else {
            AppendLiteral(tokens, format.substr(i, 1), false);
            ++i;
        }
    }
    return tokens;
}

// The separators in these patterns are quoted so that they stay '-' and ':' under any culture; an
// unquoted ':' would be replaced by the culture's TimeSeparator.
constexpr std::string_view kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view kUniversalPattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

struct Pattern {
    std::string Text;
    // Not owned: it points at the caller's culture or at the invariant one, so a Pattern must not
    // outlive the culture it was made from.
    const engine::Culture* Rules;
    bool ToUtc = false;  // a Local value is converted to UTC before it is written
};

// A single character is taken as a standard pattern and throws FormatError when it is unknown;
// longer text is used as it stands. That is why a lone custom letter needs the percent form, as in
// "%d".
Pattern Expand(std::string_view format, const Culture& culture) {
    if (format.empty()) format = "G";
    if (format.size() != 1) return {std::string(format), &culture, false};
    // The o, s, u and r patterns pair their text with the invariant culture, so that month and day
    // names do not vary with the device.
    const Culture& invariant = Culture::Invariant();
    switch (format[0]) {
        case 'd':
            return {culture.ShortDatePattern, &culture, false};
        case 't':
            return {culture.ShortTimePattern, &culture, false};
        case 'T':
            return {culture.LongTimePattern, &culture, false};
        case 'D':
            return {culture.LongDatePattern, &culture, false};
        case 'f':
            return {culture.LongDatePattern + " " + culture.ShortTimePattern, &culture, false};
        case 'F':
            return {culture.LongDatePattern + " " + culture.LongTimePattern, &culture, false};
        case 'g':
            return {culture.ShortDatePattern + " " + culture.ShortTimePattern, &culture, false};
        case 'G':
            return {culture.ShortDatePattern + " " + culture.LongTimePattern, &culture, false};
        case 'o':
        case 'O':
            return {std::string(kRoundTripPattern), &invariant, false};
        case 's':
            return {std::string(kSortablePattern), &invariant, false};
        case 'u':
            return {std::string(kUniversalPattern), &invariant, true};
        case 'r':
        case 'R':
            return {std::string(kRfc1123Pattern), &invariant, true};
        default:
            ThrowBadFormat();
    }
}

// The width is a minimum: a longer number is written in full, so 2024 with width 3 stays "2024".
// Callers pass values that are not negative, as zeros would otherwise land before the minus sign.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// First character (UTF-8 sequence) of a text.
std::string_view FirstChar(std::string_view text) {
    if (text.empty()) return text;
    std::size_t len = 1;
    while (len < text.size() && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80) ++len;
    return text.substr(0, len);
}

// One letter gives "+5", two give "+05" and three give "+05:30" for 19800 seconds. Parts that are
// not shown are cut off, not rounded; BuildResult relies on the same cut of seconds when it
// recognizes the device's own offset.
void AppendOffset(std::string& out, std::int64_t offsetSeconds, int count) {
    out.push_back(offsetSeconds < 0 ? '-' : '+');
    const std::int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    const std::int64_t hours = magnitude / 3600;
    const std::int64_t minutes = magnitude % 3600 / 60;
    if (count == 1) {
        out += std::to_string(hours);
    } else {
        AppendPadded(out, hours, 2);
        if (count >= 3) {
            out.push_back(':');
            AppendPadded(out, minutes, 2);
        }
    }
}

// Writes the value's own clock reading as it is; any conversion to UTC must already have been done
// by the caller, as ToString does.
std::string FormatTokens(const DateTime& value, const std::vector<Token>& tokens, const Culture& culture) {
    std::string out;
    const std::int64_t ticks = value.Ticks();
    const DateParts date = SplitDate(ticks);
    const int hour = value.Hour();
    // Left as a lambda so that the zone is looked up only when a z or K piece needs it. It must
    // not be used for a Utc value, whose ticks are not local time.
    auto localOffset = [&]() -> std::int64_t { return (ticks - LocalToUtcTicks(ticks)) / kTicksPerSecond; };
    for (const Token& t : tokens) {
        switch (t.Letter) {
            case 0:
                out += t.Literal;
                break;
            case ':':
                out += culture.TimeSeparator;
                break;
            case '/':
                out += culture.DateSeparator;
                break;
            case 'y':
                // One or two letters give the year within its century: 2005 is "5" with y and "05"
                // with yy. From three letters on, the full year is padded to the letter count, so
                // yyyyy gives "02005".
                if (t.Count <= 2) {
                    AppendPadded(out, date.Year % 100, t.Count);
                } else {
                    AppendPadded(out, date.Year, t.Count);
                }
                break;
            case 'M':
                if (t.Count <= 2) {
                    AppendPadded(out, date.Month, t.Count);
                } else if (t.Count == 3) {
                    out += culture.AbbreviatedMonthNames[static_cast<std::size_t>(date.Month - 1)];
                } else {
                    out += culture.MonthNames[static_cast<std::size_t>(date.Month - 1)];
                }
                break;
            case 'd':
                if (t.Count <= 2) {
                    AppendPadded(out, date.Day, t.Count);
                } else if (t.Count == 3) {
                    out += culture.AbbreviatedDayNames[static_cast<std::size_t>(value.DayOfWeek())];
                } else {
                    out += culture.DayNames[static_cast<std::size_t>(value.DayOfWeek())];
                }
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int h12 = hour % 12 == 0 ? 12 : hour % 12;
                AppendPadded(out, h12, t.Count >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                AppendPadded(out, hour, t.Count >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendPadded(out, value.Minute(), t.Count >= 2 ? 2 : 1);
                break;
            case 's':
                AppendPadded(out, value.Second(), t.Count >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                std::int64_t fraction = ticks % kTicksPerSecond;
                // Fraction digits are cut, not rounded, so a time is never shown later than it is:
                // 1234567 ticks with fff is divided by ten four times and gives 123.
                for (int k = t.Count; k < 7; ++k) fraction /= 10;
                std::string digits;
                AppendPadded(digits, fraction, t.Count);
                if (t.Letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // Nothing left to write: the separator that led into the fraction goes too.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = hour < 12 ? culture.AMDesignator : culture.PMDesignator;
                out += t.Count == 1 ? std::string(FirstChar(designator)) : designator;
                break;
            }
            case 'z':
                // A value of unspecified kind is treated as local here, whereas K writes nothing
                // for it.
                AppendOffset(out, value.Kind() == DateTimeKind::Utc ? 0 : localOffset(),
                             t.Count >= 3 ? 3 : t.Count);
                break;
            case 'K':
                if (value.Kind() == DateTimeKind::Utc) {
                    out.push_back('Z');
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, localOffset(), 3);
                }
                break;
            case 'g':
                out += "A.D.";
                break;
            default:
                break;
        }
    }
    return out;
}

// ---- parsing ----------------------------------------------------------------------------------

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds ASCII letters only. Bytes of multi-byte UTF-8 characters pass unchanged, so accented
// letters in names must match in case.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoreCase(std::string_view text, std::size_t pos, std::string_view word) {
    // pos must not exceed the text's length, or the unsigned subtraction would wrap. An empty word
    // counts as no match, so an empty AM designator does not claim every text.
    if (word.empty() || text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[pos + i]) != Lower(word[i])) return false;
    }
    return true;
}

// Holds what the text said, before any defaults or range checks. -1 means that a field was not
// given; an offset has its own flag because zero and negative values are valid offsets.
struct Fields {
    int Year = -1;
    int Month = -1;
    int Day = -1;
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    std::int64_t Fraction = -1;  // ticks
    int WeekDay = -1;
    int Meridiem = -1;  // 0 AM, 1 PM
    bool Utc = false;
    bool HasOffset = false;
    std::int64_t OffsetSeconds = 0;
};

// A field given twice must agree with itself.
template <typename T>
bool SetField(T& field, T value) {
    // "dd/MM/yyyy dd" accepts "05/03/2024 05" and refuses "05/03/2024 06".
    if (field != -1 && field != value) return false;
    field = value;
    return true;
}

// Takes as many digits as it can, up to maxDigits. The position and the value are changed only on
// success.
bool ReadDigits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    std::size_t i = pos;
    int result = 0;
    int count = 0;
    while (count < maxDigits && i < text.size() && IsDigit(text[i])) {
        const int digit = text[i] - '0';
        // A long piece ("yyyyyyyyyy") may bring more digits than an int holds: no field is that large.
        if (result > (std::numeric_limits<int>::max() - digit) / 10) return false;
        result = result * 10 + digit;
        ++i;
        ++count;
    }
    if (count < minDigits) return false;
    value = result;
    pos = i;
    return true;
}

// Reads a field of a pattern piece of `count` letters: one letter takes one or two digits, more
// letters exactly that many.
bool ReadField(std::string_view text, std::size_t& pos, int count, int& value) {
    // With one letter "7" and "12" both fit, while "dd" refuses "7". Adjoining one-letter pieces
    // are greedy: in "Md" the text "123" is month 12 and day 3.
    return count == 1 ? ReadDigits(text, pos, 1, 2, value) : ReadDigits(text, pos, count, count, value);
}

// Reads "+h", "+hh" (count 1 and 2), "+hh:mm" / "+hhmm" (count 3) or, for K (count 0), any of
// them. The range of the offset is checked once the local time is known (see BuildResult).
bool ReadOffset(std::string_view text, std::size_t& pos, int count, std::int64_t& offsetSeconds) {
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    const bool negative = text[pos] == '-';
    std::size_t i = pos + 1;
    int hours = 0;
    int minutes = 0;
    if (count == 1 || count == 2) {
        if (!ReadField(text, i, count, hours)) return false;
    } else {
        if (!ReadDigits(text, i, 1, 2, hours)) return false;
        const bool colon = i < text.size() && text[i] == ':';
        if (colon) ++i;
        // For K, a digit directly after the hours starts the minutes, so "+0530" is 5 hours 30
        // minutes. "+530" fails, since the hours take "53" and the minutes then lack a second
        // digit.
        const bool minutesGiven = colon || (i < text.size() && IsDigit(text[i]));
        if (minutesGiven || count == 3) {
            if (!ReadDigits(text, i, 2, 2, minutes)) return false;
        }
    }
    if (minutes >= 60) return false;
    offsetSeconds = (negative ? -1 : 1) * (static_cast<std::int64_t>(hours) * 3600 + minutes * 60);
    pos = i;
    return true;
}

template <std::size_t N>
bool ReadName(std::string_view text, std::size_t& pos, const std::array<std::string, N>& names, int& index) {
    // The longest matching name wins, so a name that begins with another, such as "M10" beside
    // "M1", is not cut short. Starting at length zero also passes over empty names, and among
    // names of equal length the first is kept.
    std::size_t best = 0;
    int found = -1;
    for (std::size_t k = 0; k < N; ++k) {
        if (names[k].size() > best && StartsWithIgnoreCase(text, pos, names[k])) {
            best = names[k].size();
            found = static_cast<int>(k);
        }
    }
    if (found < 0) return false;
    index = found;
    pos += best;
    return true;
}

// Walks the text and the tokens together without ever going back. Fields are only collected here;
// a month of 13 passes and is refused later by BuildResult. The text must be used up to its last
// character, so trailing text makes the match fail.
bool MatchTokens(std::string_view text, const std::vector<Token>& tokens, const Culture& culture, Fields& f) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        int v = 0;
        switch (t.Letter) {
            case 0: {
                if (text.substr(pos, t.Literal.size()) == t.Literal) {
                    pos += t.Literal.size();
                    // Besides Z in a K piece, these literals are what makes the result a Utc
                    // value; text written with the u and r patterns reads back as UTC through
                    // them.
                    if (t.Literal == "GMT" || (t.Quoted && t.Literal == "Z")) f.Utc = true;
                    break;
                }
                // ".FFF" with the '.' absent: the whole optional fraction is absent.
                if (t.Literal == "." && k + 1 < tokens.size() && tokens[k + 1].Letter == 'F') {
                    // Steps over the F token as well. When the '.' is present but no digit follows
                    // it, the F piece reads zero digits and the fraction is zero.
                    ++k;
                    break;
                }
                return false;
            }
            case ':':
            case '/': {
                const std::string& sep = t.Letter == ':' ? culture.TimeSeparator : culture.DateSeparator;
                if (text.substr(pos, sep.size()) != sep) return false;
                pos += sep.size();
                break;
            }
            case 'y':
                if (t.Count <= 2) {
                    if (!ReadField(text, pos, t.Count, v)) return false;
                    // Two-digit years belong to the years 2000 to 2099: "99" is read as 2099.
                    v += 2000;
                } else if (!ReadField(text, pos, t.Count, v)) {
                    return false;
                }
                if (!SetField(f.Year, v)) return false;
                break;
            case 'M':
                if (t.Count <= 2) {
                    if (!ReadField(text, pos, t.Count, v)) return false;
                } else if (!ReadName(text, pos,
                                     t.Count == 3 ? culture.AbbreviatedMonthNames : culture.MonthNames, v)) {
                    return false;
                } else {
                    // ReadName counts from zero, while the month field counts from one like the
                    // numeric form. Weekday indexes stay zero-based with Sunday first, as
                    // DateTime::DayOfWeek yields them.
                    ++v;
                }
                if (!SetField(f.Month, v)) return false;
                break;
            case 'd':
                if (t.Count <= 2) {
                    if (!ReadField(text, pos, t.Count, v) || !SetField(f.Day, v)) return false;
                } else {
                    if (!ReadName(text, pos, t.Count == 3 ? culture.AbbreviatedDayNames : culture.DayNames,
                                  v)) {
                        return false;
                    }
                    if (!SetField(f.WeekDay, v)) return false;
                }
                break;
            case 'h':
            case 'H':
                // Both letters fill the same field, so "HH" together with "hh" must agree on the
                // number. Whether the hour suits a 12-hour clock is examined only when a
                // designator was read.
                if (!ReadField(text, pos, t.Count >= 2 ? 2 : 1, v) || !SetField(f.Hour, v)) return false;
                break;
            case 'm':
                if (!ReadField(text, pos, t.Count >= 2 ? 2 : 1, v) || !SetField(f.Minute, v)) return false;
                break;
            case 's':
                if (!ReadField(text, pos, t.Count >= 2 ? 2 : 1, v) || !SetField(f.Second, v)) return false;
                break;
            case 'f':
            case 'F': {
                int digits = 0;
                std::int64_t fraction = 0;
                while (digits < t.Count && pos < text.size() && IsDigit(text[pos])) {
                    fraction = fraction * 10 + (text[pos] - '0');
                    ++pos;
                    ++digits;
                }
                if (t.Letter == 'f' && digits != t.Count) return false;
                // Scales what was read to ticks: "25" becomes 2,500,000, a quarter of a second.
                for (int d = digits; d < 7; ++d) fraction *= 10;
                if (!SetField(f.Fraction, fraction)) return false;
                break;
            }
            case 't': {
                int meridiem = -1;
                // AM is tried first, so if both designators start with the same character, a
                // single t is read as AM.
                for (int m = 0; m < 2 && meridiem < 0; ++m) {
                    const std::string& designator = m == 0 ? culture.AMDesignator : culture.PMDesignator;
                    const std::string_view word =
                        t.Count == 1 ? FirstChar(designator) : std::string_view(designator);
                    if (StartsWithIgnoreCase(text, pos, word)) {
                        meridiem = m;
                        pos += word.size();
                    }
                }
                if (meridiem < 0 || !SetField(f.Meridiem, meridiem)) return false;
                break;
            }
            case 'z': {
                std::int64_t offset = 0;
                if (!ReadOffset(text, pos, t.Count >= 3 ? 3 : t.Count, offset)) return false;
                f.HasOffset = true;
                f.OffsetSeconds = offset;
                break;
            }
            case 'K':
                // K may match nothing at all. Then neither flag is set and the result has an
                // unspecified kind.
                if (pos < text.size() && text[pos] == 'Z') {
                    ++pos;
                    f.Utc = true;
                } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
                    std::int64_t offset = 0;
                    if (!ReadOffset(text, pos, 0, offset)) return false;
                    f.HasOffset = true;
                    f.OffsetSeconds = offset;
                }
                break;
            case 'g':
                if (text.substr(pos, 4) == "A.D.") {
                    pos += 4;
                } else if (text.substr(pos, 2) == "AD") {
                    pos += 2;
                } else {
                    return false;
                }
                break;
            default:
                return false;
        }
    }
    return pos == text.size();
}

// Applies defaults, checks ranges and settles the kind. Bad input is reported as false, and result
// is assigned only on the paths that return true.
bool BuildResult(const Fields& in, DateTime& result) {
    Fields f = in;
    if (f.Year == -1 || f.Month == -1 || f.Day == -1) {
        // A text with only a time gets today's date. If just part of the date is given, the
        // missing year is the current one and a missing month or day is 1, so "March 2024" means
        // 2024-03-01.
        if (f.Year == -1 && f.Month == -1 && f.Day == -1) {
            const DateTime today = DateTime::Today();
            f.Year = today.Year();
            f.Month = today.Month();
            f.Day = today.Day();
        } else {
            if (f.Year == -1) f.Year = DateTime::Today().Year();
            if (f.Month == -1) f.Month = 1;
            if (f.Day == -1) f.Day = 1;
        }
    }
    int hour = f.Hour == -1 ? 0 : f.Hour;
    if (f.Meridiem != -1) {
        // 12 AM becomes hour 0, 12 PM stays 12 and 1 PM becomes 13. Hour 13 together with a
        // designator is refused.
        if (hour > 12) return false;
        if (f.Meridiem == 0 && hour == 12) hour = 0;
        if (f.Meridiem == 1 && hour < 12) hour += 12;
    }
    const int minute = f.Minute == -1 ? 0 : f.Minute;
    const int second = f.Second == -1 ? 0 : f.Second;
    // The order matters: year and month are tested before DaysInMonth is called, because that call
    // throws for values outside its range instead of returning false.
    if (f.Year < 1 || f.Year > 9999 || f.Month < 1 || f.Month > 12 || f.Day < 1 ||
        f.Day > DateTime::DaysInMonth(f.Year, f.Month) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    std::int64_t ticks = DateToTicks(f.Year, f.Month, f.Day) + hour * TimeSpan::TicksPerHour +
                         minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond +
                         (f.Fraction == -1 ? 0 : f.Fraction);
    const DateTime plain(ticks);
    // A weekday in the text must fit the date: "Mon, 01 Jan 2024" passes and "Tue, 01 Jan 2024"
    // does not.
    if (f.WeekDay != -1 && static_cast<int>(plain.DayOfWeek()) != f.WeekDay) return false;
    if (f.HasOffset) {
        // The device's own offset for this local time, as the writer gives it (whole minutes, cut
        // toward zero): the text is this device's local time and reads back unchanged. That keeps
        // a time in a spring-forward gap and a zone offset with seconds as they were written.
        const std::int64_t own = OffsetForLocal(ticks);
        // A zone offset of 1172 seconds is written as "+00:19", that is 1140 seconds, and has to
        // be compared in that cut form.
        const std::int64_t ownWritten = (own < 0 ? -1 : 1) * ((own < 0 ? -own : own) / 60 * 60);
        if (f.OffsetSeconds == ownWritten) {
            result = DateTime(ticks, DateTimeKind::Local);
            return true;
        }
        // This limit comes after the comparison with the device's own offset, so a wider offset is
        // still accepted when it is the one this device would write.
        if (f.OffsetSeconds > kMaxOffsetSeconds || f.OffsetSeconds < -kMaxOffsetSeconds) return false;
        // The instant may lie just outside the range while its local time does not.
        const std::int64_t utc = ticks - f.OffsetSeconds * kTicksPerSecond;
        // Any other offset fixes an instant, which is then expressed in device time: 12:00 at
        // +02:00 is 10:00 UTC and so 11:00 on a device at +01:00. The result is a Local value and
        // the offset from the text is not kept.
        const std::int64_t local = utc + ZoneAtUtc(utc).OffsetSeconds * kTicksPerSecond;
        if (local < 0 || local > DateTime::MaxTicks) return false;
        result = DateTime(local, DateTimeKind::Local);
    } else if (f.Utc) {
        result = DateTime(ticks, DateTimeKind::Utc);
    } else {
        result = plain;
    }
    return true;
}

// Throws FormatError for a malformed pattern but returns false for a text that does not fit; the
// Try methods depend on telling these two apart.
bool TryParseWith(std::string_view text, const Pattern& pattern, DateTime& result) {
    const std::vector<Token> tokens = Tokenize(pattern.Text);
    Fields fields;
    if (!MatchTokens(text, tokens, *pattern.Rules, fields)) return false;
    return BuildResult(fields, result);
}

[[noreturn]] void ThrowNotADate(std::string_view text) {
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

// Strips ASCII white space only. TryParse uses it, while the exact parsers take the text with its
// surrounding spaces.
std::string_view TrimWhite(std::string_view text) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

// ---- the wall clock ---------------------------------------------------------------------------

struct ClockState {
    std::mutex Mutex;
    // Null means the system clock. Shared ownership lets UtcNow keep using a source that another
    // thread has just replaced.
    std::shared_ptr<const std::function<DateTime()>> Source;
};

ClockState& WallClockState() {
    // Created on first use, so the clock also works when it is read during the initialization of
    // other static objects.
    static ClockState state;
    return state;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(kUnixEpochTicks + since.count(), DateTimeKind::Utc);
}

}  // namespace

// ---- TimeSpan ---------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // 128-bit arithmetic holds any combination of int arguments, so one range check at the end is
    // enough. Components may differ in sign: 1 hour and -30 minutes make 30 minutes.
    const __int128 ms = (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                         static_cast<__int128>(minutes) * 60 + seconds) *
                            1000 +
                        milliseconds;
    const __int128 ticks = ms * TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN)
        throw ArgumentOutOfRangeError("TimeSpan overflowed because the duration is too long.");
    _ticks = static_cast<std::int64_t>(ticks);
}

// These factories go through SpanFrom, so fractions are rounded to the nearest tick: FromDays(0.5)
// is exactly twelve hours.
TimeSpan TimeSpan::FromDays(double days) {
    return SpanFrom(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanFrom(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanFrom(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanFrom(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanFrom(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::Negate() const {
    // The minimum 64-bit value has no positive counterpart. Duration passes through here and
    // therefore throws for it too.
    if (_ticks == INT64_MIN)
        throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const {
    return _ticks < 0 ? Negate() : *this;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t ticks = 0;
    // Signed overflow is undefined behavior, so the checked builtin detects it before a wrong sum
    // can be used.
    if (__builtin_add_overflow(a._ticks, b._ticks, &ticks)) {
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(ticks);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &ticks)) {
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(ticks);
}

// Writes [-][days.]hh:mm:ss[.fffffff]. One day, two hours, three minutes and 4.5 seconds give
// "1.02:03:04.5000000"; the days and the fraction are left out when zero, and the fraction
// otherwise has all seven digits.
std::string TimeSpan::ToString() const {
    std::string out;
    // Negating in unsigned arithmetic gives the right magnitude even for the minimum value, which
    // cannot be negated as a signed number.
    std::uint64_t magnitude =
        _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    if (_ticks < 0) out.push_back('-');
    const std::uint64_t days = magnitude / TicksPerDay;
    magnitude %= TicksPerDay;
    if (days != 0) out += std::to_string(days) + ".";
    const auto part = [&](std::uint64_t value, int width) {
        AppendPadded(out, static_cast<std::int64_t>(value), width);
    };
    part(magnitude / TicksPerHour, 2);
    out.push_back(':');
    part(magnitude % TicksPerHour / TicksPerMinute, 2);
    out.push_back(':');
    part(magnitude % TicksPerMinute / TicksPerSecond, 2);
    if (magnitude % TicksPerSecond != 0) {
        out.push_back('.');
        part(magnitude % TicksPerSecond, 7);
    }
    return out;
}

// ---- DateTime ---------------------------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeError(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The short-circuit order keeps DaysInMonth from being called with a bad year or month, so
    // each bad date gets this one message. 60 is not accepted as a second.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeError(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeError(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeError("Millisecond must be between 0 and 999.");
    }
    _ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

// Built on WallClock::UtcNow, so a source set there also governs Now and Today, and through Today
// the dates that parsing fills in.
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("Year must be between 1 and 9999.");
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    // Must precede the table access below. IsLeapYear then rejects a bad year. February of a leap
    // year is 60 - 31 = 29.
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("Month must be between one and twelve.");
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

// Each of these getters repeats the full calendar split; code that needs several parts of one
// value calls SplitDate once, as FormatTokens and AddMonths do.
int DateTime::Year() const {
    return SplitDate(_ticks).Year;
}
int DateTime::Month() const {
    return SplitDate(_ticks).Month;
}
int DateTime::Day() const {
    return SplitDate(_ticks).Day;
}
int DateTime::DayOfYear() const {
    return SplitDate(_ticks).DayOfYear;
}

// Sunday is 0. For 1970-01-01, (719162 + 1) % 7 = 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % kTicksPerDay, _kind, 0);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // The minimum span cannot be negated. The subtraction would leave the range in any case, so
    // the same error applies.
    if (span.Ticks() == INT64_MIN) ThrowUnrepresentable();
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left on either side instead of adding first, so that a huge argument
    // cannot overflow the sum.
    if (ticks > MaxTicks - _ticks || ticks < -_ticks) ThrowUnrepresentable();
    return DateTime(_ticks + ticks, _kind, 0);
}

DateTime DateTime::AddScaled(double value, std::int64_t ticksPerUnit) const {
    std::int64_t ticks = 0;
    // NaN, infinities and amounts that do not fit 64 bits all end in the same out-of-range error,
    // unlike in the TimeSpan factories.
    if (!std::isfinite(value) || !ScaledTicks(value, ticksPerUnit, ticks)) ThrowUnrepresentable();
    return AddTicks(ticks);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddScaled(milliseconds, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddScaled(seconds, kTicksPerSecond);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddScaled(minutes, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double hours) const {
    return AddScaled(hours, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(days, kTicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    // The limit spans ten thousand years, more than the whole range, and keeps the integer sums
    // below from overflowing.
    if (months < -120000 || months > 120000) ThrowUnrepresentable();
    const DateParts d = SplitDate(_ticks);
    const int index = d.Month - 1 + months;
    int year = d.Year;
    int month = 0;
    if (index >= 0) {
        month = index % 12 + 1;
        year += index / 12;
    } else {
        // Integer division truncates toward zero, so negative indexes need their own formulas.
        // January 2024 minus one month has index -1: month 12 + 0 = 12, and the year changes by
        // -12 / 12 = -1, giving December 2023.
        month = 12 + (index + 1) % 12;
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) ThrowUnrepresentable();
    // The day is cut to the length of the target month: January 31 plus one month is February 28
    // or 29. Adding a month and taking it away again may thus not restore the date.
    const int day = std::min(d.Day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + _ticks % kTicksPerDay, _kind, 0);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the limit that AddMonths accepts. February 29 plus one year gives
    // February 28.
    if (years < -10000 || years > 10000) ThrowUnrepresentable();
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    // Only a Local value is returned unchanged; one of unspecified kind is taken to be UTC and
    // shifted.
    if (_kind == DateTimeKind::Local) return *this;
    const std::int64_t local = _ticks + ZoneAtUtc(_ticks).OffsetSeconds * kTicksPerSecond;
    return DateTime(Clamp(local), DateTimeKind::Local, 0);
}

DateTime DateTime::ToUniversalTime() const {
    // Here an unspecified kind is taken to be local time, the opposite of ToLocalTime. Applying
    // both to such a value therefore does not cancel out.
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(LocalToUtcTicks(_ticks)), DateTimeKind::Utc, 0);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    const Pattern pattern = Expand(format, culture);
    // Only a Local value is converted for the u and r patterns. One of unspecified kind is written
    // with its own clock reading, although the text then ends in Z or GMT.
    const DateTime value = (pattern.ToUtc && _kind == DateTimeKind::Local) ? ToUniversalTime() : *this;
    return FormatTokens(value, Tokenize(pattern.Text), *pattern.Rules);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                             const Culture& culture) {
    // An empty format is refused here, while ToString takes it to mean "G". On failure result
    // keeps its earlier value.
    if (format.empty()) return false;
    try {
        return TryParseWith(text, Expand(format, culture), result);
    } catch (const FormatError&) {
        return false;  // the pattern itself is malformed
    }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, const Culture& culture) {
    // A malformed pattern and a text that does not match both throw FormatError, with different
    // messages.
    if (format.empty()) ThrowBadFormat();
    DateTime result;
    if (!TryParseWith(text, Expand(format, culture), result)) ThrowNotADate(text);
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, const Culture& culture) {
    const std::string_view trimmed = TrimWhite(text);
    const std::string shortDate = culture.ShortDatePattern;
    // The first form that fits the whole text wins. "2024-03-05 10:20:30" fails the first at the
    // 'T' and matches the second, giving an unspecified kind. The fixed year-first forms come
    // ahead of the culture's own, and these texts are not passed through Expand, so a one-letter
    // culture pattern counts as a custom piece.
    const Pattern patterns[] = {
        {"yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", &culture, false},
        {"yyyy'-'MM'-'dd' 'HH':'mm':'ss.FFFFFFFK", &culture, false},
        {"yyyy'-'MM'-'dd", &culture, false},
        {shortDate + " " + culture.LongTimePattern, &culture, false},
        {shortDate + " " + culture.ShortTimePattern, &culture, false},
        {shortDate, &culture, false},
        {std::string(kRfc1123Pattern), &Culture::Invariant(), false},
    };
    for (const Pattern& p : patterns) {
        try {
            if (TryParseWith(trimmed, p, result)) return true;
        } catch (const FormatError&) {
            // A culture with a malformed pattern simply offers no form here.
        }
    }
    return false;
}

DateTime DateTime::Parse(std::string_view text, const Culture& culture) {
    DateTime result;
    if (!TryParse(text, result, culture)) ThrowNotADate(text);
    return result;
}

std::ostream& operator<<(std::ostream& os, const DateTime& value) {
    // Uses the invariant culture so that the output does not depend on the current one. The kind
    // is appended because an unspecified value shows no zone in the text itself:
    // "2024-01-02T03:04:05 (Unspecified)".
    return os << value.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", Culture::Invariant()) << " ("
              << value.Kind() << ")";
}

std::ostream& operator<<(std::ostream& os, const TimeSpan& value) {
    return os << value.ToString();
}

std::ostream& operator<<(std::ostream& os, DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return os << "Utc";
        case DateTimeKind::Local:
            return os << "Local";
        default:
            return os << "Unspecified";
    }
}

// ---- WallClock --------------------------------------------------------------------------------

void WallClock::SetUtcNow(std::function<DateTime()> source) {
    // An empty function becomes a null source, which brings back the system clock. The wrapper is
    // allocated before the lock is taken, to keep the locked section short.
    auto shared = source ? std::make_shared<const std::function<DateTime()>>(std::move(source)) : nullptr;
    ClockState& state = WallClockState();
    std::lock_guard<std::mutex> lock(state.Mutex);
    state.Source = std::move(shared);
}

void WallClock::Reset() {
    SetUtcNow(nullptr);
}

DateTime WallClock::UtcNow() {
    std::shared_ptr<const std::function<DateTime()>> source;
    {
        ClockState& state = WallClockState();
        std::lock_guard<std::mutex> lock(state.Mutex);
        // Copied under the lock but called after it is released: the source may then call
        // SetUtcNow itself without a deadlock, and the copy keeps it alive if it is replaced
        // during the call.
        source = state.Source;
    }
    if (!source) return SystemUtcNow();
    const DateTime value = (*source)();
    // A Local value from the source is converted to UTC; one of unspecified kind is taken as UTC
    // already and only relabeled.
    return DateTime::SpecifyKind(value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value,
                                 DateTimeKind::Utc);
}

}  // namespace engine
