/*
 * Turns text into integers, floats and booleans and numbers back into text, and keeps one current
 * culture for the process. Cultures are fixed static objects, or copies made by SetCurrent, and
 * are handed out by reference. Parsing walks the bytes past white space, sign, digits and trailing
 * NULs, then converts; formatting takes the shortest digits that round-trip and lays them out with
 * the culture's symbols. The current culture is changeable shared state: an atomic pointer lets
 * readers skip the mutex that writers hold.
 */
#include "engine/text/Culture.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <list>
#include <mutex>
#include <optional>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The default member values of Culture are the invariant culture. The makers below start from the
// same defaults, so a changed default reaches each culture that does not set that member.
Culture MakeInvariant() {
    return Culture{};
}

Culture MakeEnUs() {
    Culture c;
    c.Name = "en-US";
    c.ShortDatePattern = "M/d/yyyy";
    c.LongDatePattern = "dddd, MMMM d, yyyy";
    c.LongTimePattern = "h:mm:ss tt";
    c.ShortTimePattern = "h:mm tt";
    return c;
}

// Day names run from Sunday and month names from January, in this and the other tables, so an
// entry's position carries its meaning.
Culture MakeDeDe() {
    Culture c;
    c.Name = "de-DE";
    c.DecimalSeparator = ",";
    c.GroupSeparator = ".";
    c.DateSeparator = ".";
    c.ShortDatePattern = "dd.MM.yyyy";
    c.LongDatePattern = "dddd, d. MMMM yyyy";
    c.DayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    c.AbbreviatedDayNames = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    c.MonthNames = {"Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Entries differ in length and may equal the full name, as "Mai" and "Juni" do, so they cannot
    // be cut from MonthNames.
    c.AbbreviatedMonthNames = {"Jan.", "Feb.", "M\u00e4rz", "Apr.", "Mai",  "Juni",
                               "Juli", "Aug.", "Sept.",     "Okt.", "Nov.", "Dez."};
    return c;
}

Culture MakeFrFr() {
    Culture c;
    c.Name = "fr-FR";
    c.DecimalSeparator = ",";
    // Three bytes in UTF-8, so a separator's length must be taken from the string and not assumed
    // to be one.
    c.GroupSeparator = "\u202f";  // narrow no-break space
    c.ShortDatePattern = "dd/MM/yyyy";
    c.LongDatePattern = "dddd d MMMM yyyy";
    c.DayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    c.AbbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    c.MonthNames = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                    "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};
    c.AbbreviatedMonthNames = {"janv.", "f\u00e9vr.", "mars",  "avr.", "mai",  "juin",
                               "juil.", "ao\u00fbt",  "sept.", "oct.", "nov.", "d\u00e9c."};
    return c;
}

Culture MakeViVn() {
    Culture c;
    c.Name = "vi-VN";
    c.DecimalSeparator = ",";
    c.GroupSeparator = ".";
    c.ShortDatePattern = "dd/MM/yyyy";
    c.LongDatePattern = "dddd, d MMMM, yyyy";
    c.AMDesignator = "SA";
    c.PMDesignator = "CH";
    c.DayNames = {"Ch\u1ee7 Nh\u1eadt", "Th\u1ee9 Hai",      "Th\u1ee9 Ba",      "Th\u1ee9 T\u01b0",
                  "Th\u1ee9 N\u0103m",  "Th\u1ee9 S\u00e1u", "Th\u1ee9 B\u1ea3y"};
    c.AbbreviatedDayNames = {"CN", "Th 2", "Th 3", "Th 4", "Th 5", "Th 6", "Th 7"};
    c.MonthNames = {"Th\u00e1ng 1", "Th\u00e1ng 2",  "Th\u00e1ng 3",  "Th\u00e1ng 4",
                    "Th\u00e1ng 5", "Th\u00e1ng 6",  "Th\u00e1ng 7",  "Th\u00e1ng 8",
                    "Th\u00e1ng 9", "Th\u00e1ng 10", "Th\u00e1ng 11", "Th\u00e1ng 12"};
    c.AbbreviatedMonthNames = {"Thg 1", "Thg 2", "Thg 3", "Thg 4",  "Thg 5",  "Thg 6",
                               "Thg 7", "Thg 8", "Thg 9", "Thg 10", "Thg 11", "Thg 12"};
    return c;
}

// A function-local static is built on first use, safely across threads, so other static
// initializers may already call this.
const Culture& InvariantCulture() {
    static const Culture culture = MakeInvariant();
    return culture;
}

// Every culture that was ever made current stays alive, so references handed out by Current()
// never dangle.
struct CurrentState {
    // Guards Kept and the changes to Current; the quick path of Culture::Current reads the pointer
    // without it.
    std::mutex Mutex;
    // A list, because its nodes stay where they are as it grows; a vector would move the cultures
    // and break pointers into it.
    std::list<Culture> Kept;
    std::atomic<const Culture*> Current{nullptr};  // nullptr: the device's culture is not read yet
};

CurrentState& State() {
    static CurrentState state;
    return state;
}

// Folds only the ASCII letters, independent of the C locale. Bytes of multi-byte characters must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Culture names compare without regard to ASCII letter case, and '_' (as locales write it) stands for '-'.
bool EqualsCultureName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Local copies give the one-character views below something to point at after '_' is
        // replaced. "DE_de" thus equals "de-DE".
        const char x = a[i] == '_' ? '-' : a[i];
        const char y = b[i] == '_' ? '-' : b[i];
        if (!EqualsIgnoreCase(std::string_view(&x, 1), std::string_view(&y, 1))) return false;
    }
    return true;
}

// The language part of a culture name ("de" of "de-DE").
std::string_view LanguageOf(const Culture& culture) {
    // The result points into culture.Name and must not outlive it. Without a hyphen, find gives
    // npos and the whole name is returned.
    const std::string_view name = culture.Name;
    return name.substr(0, name.find('-'));
}

// Every named culture; the first one of each language is that language's culture.
const std::array<Culture, 4>& Table() {
    // FindLocale and Get return the first match, so the order decides which culture a bare
    // language gets. Keep the array size in step with the list: with too few makers the rest would
    // be default cultures that look-ups also compare.
    static const std::array<Culture, 4> table = {MakeEnUs(), MakeDeDe(), MakeFrFr(), MakeViVn()};
    return table;
}

// Space, tab, line feed, vertical tab, form feed and carriage return. Numbers accept only these as
// padding; the wider Unicode set is used by Parse::Bool.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the separator matched at text[pos], or 0. A plain space stands in for a no-break space
// separator, because people (and keyboards) type the one for the other.
std::size_t MatchSeparator(std::string_view text, std::size_t pos, std::string_view sep) {
    // Callers may pass the end of the text as pos, where text[pos] below could not be read. An
    // empty separator counts as absent.
    if (sep.empty() || pos >= text.size()) return 0;
    if (text.substr(pos, sep.size()) == sep) return sep.size();
    // The result counts bytes of the text, not of the separator: for fr-FR the space in "1 234"
    // gives 1, though the separator itself is 3 bytes long.
    if ((sep == "\u00a0" || sep == "\u202f") && text[pos] == ' ') return 1;
    return 0;
}

// Byte length of the Unicode white space character starting at text[pos], or 0.
std::size_t UnicodeSpaceAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    if (IsWhite(text[pos])) return 1;
    static constexpr std::string_view kSpaces[] = {
        "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
        "\u2007", "\u2008", "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    for (std::string_view s : kSpaces) {
        if (text.substr(pos, s.size()) == s) return s.size();
    }
    return 0;
}

// Tries each length up to 3, the longest UTF-8 form among the spaces above. The match must be
// exactly len bytes long, so that it ends at end.
std::size_t UnicodeSpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t len = 1; len <= 3 && len <= end; ++len) {
        if (UnicodeSpaceAt(text, end - len) == len) return len;
    }
    return 0;
}

// Trailing NULs are tolerated after a number, as on the platform the framework was written for.
std::size_t SkipTrailingNuls(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == '\0') ++pos;
    return pos;
}

// Being noreturn lets ParseFloatText end in this call without returning a value.
[[noreturn]] void ThrowFormat() {
    throw FormatError("Input string was not in a correct format.");
}

// Moves p past leading white space and one sign of the culture; true when the sign was negative.
bool SkipLeadingSpaceAndSign(std::string_view text, const Culture& culture, std::size_t& p) {
    while (p < text.size() && IsWhite(text[p])) ++p;
    // At most one sign is taken, and no white space after it: in "- 5" the caller meets a space
    // where it needs a digit and rejects the text.
    if (std::size_t len = MatchSeparator(text, p, culture.PositiveSign)) {
        p += len;
        return false;
    }
    if (std::size_t len = MatchSeparator(text, p, culture.NegativeSign)) {
        p += len;
        return true;
    }
    return false;
}

// Accumulates an unsigned magnitude and applies the sign last. Group separators, fractions and
// exponents are format errors. White space may follow the digits, then NULs, but not white space
// after a NUL.
std::int64_t ParseInteger(std::string_view text, const Culture& culture, std::uint64_t maxPositive,
                          const char* typeName) {
    const std::size_t n = text.size();
    std::size_t p = 0;
    const bool negative = SkipLeadingSpaceAndSign(text, culture, p);
    if (p >= n || !IsDigit(text[p])) ThrowFormat();
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // Two's complement reaches one further below zero: for Int32 the limit is 2147483648 with a
    // minus and 2147483647 without.
    const std::uint64_t limit = negative ? maxPositive + 1 : maxPositive;
    while (p < n && IsDigit(text[p])) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[p] - '0');
        if (!overflow) {
            // Tests magnitude * 10 + digit > limit without computing a product that could wrap.
            // With limit 2147483647 and magnitude 214748364, digit 7 gives a bound of 214748364
            // and passes; digit 8 gives 214748363 and overflows.
            if (magnitude > (limit - digit) / 10) {
                overflow = true;
            } else {
                magnitude = magnitude * 10 + digit;
            }
        }
        // Digits are still consumed after an overflow, so the check for leftover text can run
        // first.
        ++p;
    }
    while (p < n && IsWhite(text[p])) ++p;
    p = SkipTrailingNuls(text, p);
    // A malformed text is a format failure even when its digits would also overflow.
    if (p != n) ThrowFormat();
    if (overflow)
        throw OverflowError(std::string("Value was either too large or too small for ") + typeName + ".");
    if (negative) {
        // The smallest value is built as -max - 1, because for Int64 its magnitude does not fit
        // the signed type and could not be cast and negated.
        return magnitude == maxPositive + 1 ? -static_cast<std::int64_t>(maxPositive) - 1
                                            : -static_cast<std::int64_t>(magnitude);
    }
    return static_cast<std::int64_t>(magnitude);
}

// Gives nullopt when the text is not a number, which lets ParseFloatText try the symbols. A number
// out of range is no failure: it becomes infinity or zero with its sign.
std::optional<float> TryParseFloatNumber(std::string_view text, const Culture& culture) {
    const std::size_t n = text.size();
    std::size_t p = 0;
    const bool negative = SkipLeadingSpaceAndSign(text, culture, p);

    // value = digits * 10^exponent10, digits without leading zeros.
    std::string digits;
    // Example for de-DE: "1.234,50" collects digits "123450" with exponent10 -2; dropping the
    // trailing zero below leaves 12345 * 10^-1, which is 1234.5.
    std::int64_t exponent10 = 0;
    bool anyDigit = false;
    bool inFraction = false;
    while (p < n) {
        const char c = text[p];
        if (IsDigit(c)) {
            anyDigit = true;
            // Leading zeros are not stored, yet in the fraction they still lower the exponent:
            // "0,05" in de-DE becomes digits "5" with exponent10 -2.
            if (!digits.empty() || c != '0') digits.push_back(c);
            if (inFraction) --exponent10;
            ++p;
        } else if (std::size_t dlen = inFraction ? 0 : MatchSeparator(text, p, culture.DecimalSeparator)) {
            // From here on neither separator matches, so a second one ends the number and the text
            // is rejected as leftover.
            inFraction = true;
            p += dlen;
        } else if (std::size_t glen =
                       (anyDigit && !inFraction) ? MatchSeparator(text, p, culture.GroupSeparator) : 0) {
            // Group sizes are not checked: with de-DE, "1.5" reads as 15. The decimal separator is
            // tried first and wins if both are the same.
            p += glen;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;

    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
        // Looks ahead with q and moves p only once an exponent digit is found.
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (std::size_t len = MatchSeparator(text, q, culture.PositiveSign)) {
            q += len;
        } else if (std::size_t nlen = MatchSeparator(text, q, culture.NegativeSign)) {
            q += nlen;
            negativeExponent = true;
        }
        if (q < n && IsDigit(text[q])) {
            std::int64_t exponent = 0;
            while (q < n && IsDigit(text[q])) {
                // Saturate: anything this large is already far outside the float range.
                if (exponent < 100000000) exponent = exponent * 10 + (text[q] - '0');
                ++q;
            }
            exponent10 += negativeExponent ? -exponent : exponent;
            p = q;
        }
        // Without digits the 'e' is not part of the number, and the text fails below.
    }
    while (p < n && IsWhite(text[p])) ++p;
    p = SkipTrailingNuls(text, p);
    if (p != n) return std::nullopt;

    // Zero keeps its sign, so a negative zero written by FormatGeneral reads back as negative
    // zero.
    const float zero = negative ? -0.0f : 0.0f;
    const float infinity =
        negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent10;
    }
    // Must come before the range checks, which assume a non-zero first digit; a zero with a huge
    // exponent is still zero.
    if (digits.empty()) return zero;
    const auto count = static_cast<std::int64_t>(digits.size());
    // The value lies in [10^(exponent10 + count - 1), 10^(exponent10 + count)).
    if (exponent10 + count - 1 > 38) return infinity;
    // Such a value is below 10^-47, far under half the smallest float (about 1.4 * 10^-45), so it
    // rounds to zero.
    if (exponent10 + count < -46) return zero;
    // Appends the exponent to form plain text such as "12345e-1", which from_chars reads without
    // regard to any locale.
    digits.push_back('e');
    digits += std::to_string(exponent10);
    float value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports overflow and underflow with the same code, so the size decides. 3.5e38
    // has exponent10 37 and two digits; 39 > 0 gives infinity.
    if (result.ec == std::errc::result_out_of_range) return exponent10 + count > 0 ? infinity : zero;
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

// Strips white space and NULs in any mix from both ends, which is looser than the number path,
// where NULs may only trail.
std::string_view TrimWhite(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && (IsWhite(text[b]) || text[b] == '\0')) ++b;
    while (e > b && (IsWhite(text[e - 1]) || text[e - 1] == '\0')) --e;
    return text.substr(b, e - b);
}

float ParseFloatText(std::string_view text, const Culture& culture) {
    if (auto value = TryParseFloatNumber(text, culture)) return *value;
    const std::string_view t = TrimWhite(text);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Symbols ignore ASCII case only. They are compared whole, so any extra text beside them
    // fails.
    if (EqualsIgnoreCase(t, culture.PositiveInfinitySymbol)) return inf;
    if (EqualsIgnoreCase(t, culture.NegativeInfinitySymbol)) return -inf;
    if (EqualsIgnoreCase(t, culture.NaNSymbol)) return nan;
    const std::string_view plus = culture.PositiveSign;
    const std::string_view minus = culture.NegativeSign;
    // A signed NaN is accepted, and a plus before infinity. Negative infinity has its own symbol,
    // already compared above, so the minus branch handles just NaN.
    if (!plus.empty() && t.substr(0, plus.size()) == plus) {
        const std::string_view rest = t.substr(plus.size());
        if (EqualsIgnoreCase(rest, culture.PositiveInfinitySymbol)) return inf;
        if (EqualsIgnoreCase(rest, culture.NaNSymbol)) return nan;
    } else if (!minus.empty() && t.substr(0, minus.size()) == minus) {
        if (EqualsIgnoreCase(t.substr(minus.size()), culture.NaNSymbol)) return nan;
    }
    ThrowFormat();
}

[[noreturn]] void ThrowNull() {
    throw ArgumentNullError("Value cannot be null. (Parameter 's')");
}

// Shortest round-trip digits of a finite, non-zero magnitude: value = 0.digits * 10^scale.
template <typename T>
void ShortestDigits(T magnitude, std::string& digits, int& scale) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The printed exponent belongs to d.ddd, while scale belongs to 0.ddd, hence the added 1:
    // 1234.5 prints as "1.2345e+03", giving digits "12345" and scale 4.
    scale = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
}

// Stays a template so that a float gets the digits that identify it as a float: 0.1f yields "1",
// whereas widened to double it would yield 0.10000000149011612.
template <typename T>
std::string FormatGeneral(T value, int minPrecision, const Culture& culture) {
    if (std::isnan(value)) return culture.NaNSymbol;
    if (std::isinf(value)) return value > 0 ? culture.PositiveInfinitySymbol : culture.NegativeInfinitySymbol;
    std::string out;
    // signbit also catches negative zero, which a comparison with 0 would miss.
    if (std::signbit(value)) out += culture.NegativeSign;
    // ShortestDigits requires a non-zero value, so zero leaves here.
    if (value == 0) return out + "0";
    std::string digits;
    int scale = 0;
    ShortestDigits(std::fabs(value), digits, scale);
    // minPrecision does not round or pad; it only sets how many integer digits are written before
    // switching to scientific form.
    const int maxDigits = std::max(static_cast<int>(digits.size()), minPrecision);
    int position = scale;
    bool scientific = false;
    // For a float, 100000000 has scale 9 and stays plain, while 1000000000 has scale 10 and turns
    // scientific. At the small end 0.0001 (scale -3) stays plain and 0.00001 (scale -4) does not.
    if (position > maxDigits || position < -3) {
        position = 1;
        scientific = true;
    }
    std::size_t next = 0;
    if (position > 0) {
        // Zeros fill up once the digits run out: digits "1" with scale 3 gives "100".
        for (; position > 0; --position) out.push_back(next < digits.size() ? digits[next++] : '0');
    } else {
        out.push_back('0');
    }
    // A negative position is the number of zeros between the separator and the first digit: 0.05
    // has digits "5" and scale -1, giving one zero and then the 5.
    if (next < digits.size() || position < 0) {
        out += culture.DecimalSeparator;
        for (; position < 0; ++position) out.push_back('0');
        out.append(digits, next, std::string::npos);
    }
    if (scientific) {
        // One digit stands before the separator, so the exponent is one less than scale.
        int exponent = scale - 1;
        out.push_back('E');
        if (exponent < 0) {
            out += culture.NegativeSign;
            exponent = -exponent;
        } else {
            out += culture.PositiveSign;
        }
        std::string e = std::to_string(exponent);
        // At least two exponent digits are written, so 5 becomes "05"; longer exponents keep their
        // length.
        if (e.size() < 2) e.insert(0, 2 - e.size(), '0');
        out += e;
    }
    return out;
}

}  // namespace

// The first call reads the device's culture and publishes it; later calls return after one atomic
// load. The device's culture is a static object, so its address may be stored without a copy.
const Culture& Culture::Current() {
    CurrentState& state = State();
    if (const Culture* current = state.Current.load(std::memory_order_acquire)) return *current;
    // Read outside the lock: reading the device may log, and the log must not run under our lock.
    const Culture& device = Device();
    std::lock_guard<std::mutex> lock(state.Mutex);
    const Culture* expected = nullptr;
    // Another thread may have read it (or set one) meanwhile: its choice stands.
    state.Current.compare_exchange_strong(expected, &device, std::memory_order_acq_rel);
    // Still under the lock, so ResetCurrent cannot put nullptr back between the exchange and this
    // load.
    return *state.Current.load(std::memory_order_acquire);
}

// Stores a copy, so later changes to the caller's object have no effect. Each call adds a kept
// entry, even for a culture set before.
void Culture::SetCurrent(const Culture& culture) {
    CurrentState& state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    state.Kept.push_back(culture);
    // The release store pairs with the acquire load in Current, so a reader that sees the pointer
    // also sees the finished copy.
    state.Current.store(&state.Kept.back(), std::memory_order_release);
}

// The next call of Current reads the device again. Kept is left alone, because references to its
// cultures may still be in use.
void Culture::ResetCurrent() {
    CurrentState& state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    state.Current.store(nullptr, std::memory_order_release);
}

const Culture& Culture::Device() {
    std::string_view setting;
    // LC_ALL comes before LANG, and an empty variable counts as unset. With neither set, setting
    // stays empty and FindLocale gives the invariant culture without a warning.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            setting = value;
            break;
        }
    }
    if (const Culture* culture = FindLocale(setting)) return *culture;
    Log::Warning("The device's locale \"" + std::string(setting) +
                 "\" names no known culture; number and date text use the invariant culture.");
    return InvariantCulture();
}

const Culture* Culture::FindLocale(std::string_view locale) {
    // language[_REGION][.encoding][@modifier]: the encoding and the modifier say nothing about the
    // number and date conventions.
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return &InvariantCulture();
    for (const Culture& c : Table()) {
        // "de_DE.UTF-8" is cut to "de_DE" and matches de-DE, as does plain "de". Another region
        // such as "de_AT" matches neither test and yields nullptr.
        if (EqualsCultureName(name, c.Name) || EqualsIgnoreCase(name, LanguageOf(c))) return &c;
    }
    return nullptr;
}

const Culture& Culture::Invariant() {
    return InvariantCulture();
}

// Stricter than FindLocale: encodings, modifiers, "C" and "POSIX" are not understood, and an
// unknown name throws.
const Culture& Culture::Get(std::string_view name) {
    if (name.empty()) return InvariantCulture();
    for (const Culture& c : Table()) {
        if (EqualsCultureName(name, c.Name) || EqualsIgnoreCase(name, LanguageOf(c))) return c;
    }
    throw ArgumentError("Culture is not supported: '" + std::string(name) + "'.");
}

std::int32_t Parse::Int32(std::string_view text, const Culture& culture) {
    // The cast loses nothing, because ParseInteger has already held the value to the Int32 range.
    return static_cast<std::int32_t>(ParseInteger(
        text, culture, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()), "an Int32"));
}

// The pointer overloads tell a missing text, an ArgumentNullError, from an empty one, which is a
// FormatError.
std::int32_t Parse::Int32(const std::string* text, const Culture& culture) {
    if (text == nullptr) ThrowNull();
    return Int32(std::string_view(*text), culture);
}

std::int64_t Parse::Int64(std::string_view text, const Culture& culture) {
    return ParseInteger(text, culture, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
                        "an Int64");
}

std::int64_t Parse::Int64(const std::string* text, const Culture& culture) {
    if (text == nullptr) ThrowNull();
    return Int64(std::string_view(*text), culture);
}

float Parse::Float(std::string_view text, const Culture& culture) {
    return ParseFloatText(text, culture);
}

float Parse::Float(const std::string* text, const Culture& culture) {
    if (text == nullptr) ThrowNull();
    return ParseFloatText(*text, culture);
}

// Takes True or False in any ASCII case, independent of culture, after trimming Unicode white
// space and NULs in any mix from both ends.
bool Parse::Bool(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e) {
        if (text[b] == '\0') {
            ++b;
        } else if (std::size_t len = UnicodeSpaceAt(text.substr(0, e), b)) {
            b += len;
        } else {
            break;
        }
    }
    while (e > b) {
        if (text[e - 1] == '\0') {
            // The bound on b keeps the trim from running past the start already found.
            --e;
        } else if (std::size_t len = UnicodeSpaceBefore(text.substr(0, e), e); len != 0 && e - len >= b) {
            e -= len;
        } else {
            break;
        }
    }
    const std::string_view t = text.substr(b, e - b);
    if (EqualsIgnoreCase(t, "True")) return true;
    if (EqualsIgnoreCase(t, "False")) return false;
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

bool Parse::Bool(const std::string* text) {
    if (text == nullptr) ThrowNull();
    return Bool(std::string_view(*text));
}

std::string Format::Float(float value, const Culture& culture) {
    // Nine digits is enough to tell any two floats apart; here it is the threshold for scientific
    // form, not a digit count.
    return FormatGeneral(value, 9, culture);
}

std::string Format::Double(double value, const Culture& culture) {
    // A double may need up to 17 digits; FormatGeneral then raises the threshold to that count, so
    // none are dropped.
    return FormatGeneral(value, 15, culture);
}

// Writes no group separators, so ParseInteger can read the result back with the same culture.
std::string Format::Int(std::int64_t value, const Culture& culture) {
    if (value >= 0) return std::to_string(value);
    // The magnitude of the smallest value does not fit the signed type.
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
    return culture.NegativeSign + std::to_string(magnitude);
}

}  // namespace engine
