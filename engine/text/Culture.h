#pragma once
// Cultures and the culture-dependent number text: parsing and formatting.
//
// Contract:
// - Culture::Current() is the culture that number and date text use when the caller names none. It
//   starts as the device's culture: the first call (and the first call after ResetCurrent) reads the
//   process's locale setting, LC_ALL or, when that is unset or empty, LANG, as Device() does. After
//   that it changes only through SetCurrent (which copies the culture it is given) or ResetCurrent;
//   a later change of the environment is not seen. A test whose outcome depends on the culture sets
//   the culture itself.
// - Culture::Device() reads the locale setting now. A missing or empty setting, "C" and "POSIX" (with
//   or without an ".encoding") give the invariant culture; otherwise the setting is read as
//   language[_REGION][.encoding][@modifier] ("de_DE.UTF-8", "de_DE@euro", "en_US", "de") and looked
//   up with FindLocale. A setting that names no culture of the table gives the invariant culture and
//   writes one warning to the engine's log naming the setting.
// - Culture::FindLocale(locale) is that lookup without a fallback: nullptr for a locale the table
//   lacks (also for a known language with an unknown region, "de_CH"); "C", "POSIX" and "" give the
//   invariant culture.
// - Culture::Get(name) knows "" (invariant), "en-US", "de-DE", "fr-FR" and "vi-VN", case-insensitively,
//   also with '_' for '-'; a bare language name ("en", "de", "fr", "vi") gives that language's culture
//   of the table. Any other name throws ArgumentError. Texts (separators, signs, names) are UTF-8.
// - A reference returned by Current(), Device(), Invariant(), FindLocale() or Get() stays valid for the
//   whole run, also after a later SetCurrent (every culture that was ever current is kept).
// - The culture state is meant to be changed from one thread while no other thread reads it; the
//   first read of the device's culture is safe from any thread.
//
// Parsing follows the managed platform's standard parsers under a culture (the current one by
// default). Every parser takes either text or a pointer to text; a null pointer throws
// ArgumentNullError. White space below means the ASCII characters 0x09-0x0D and 0x20.
// - Int32 / Int64: [white space][sign]digits[white space], sign being the culture's PositiveSign or
//   NegativeSign. No decimal separator, group separator or exponent. Anything else (also empty
//   text) throws FormatError; a well-formed number outside the type's range throws OverflowError
//   (a malformed text reports FormatError even when its digits would also overflow).
// - Float: [white space][sign]digits-with-group-separators[decimal separator digits][e|E[sign]digits]
//   [white space]. Group separators count only after the first digit and before the decimal
//   separator. At least one digit is needed in the integer or fraction part. A plain space also
//   matches a separator that is a no-break space (U+00A0 or U+202F), as the platform does. The
//   result is the correctly rounded nearest float; a value too large for a float gives +/-infinity
//   (no OverflowError) and one too small gives a zero of the right sign. The trimmed texts
//   "Infinity", "-Infinity", "+Infinity", "NaN", "+NaN", "-NaN" (any letter case) are accepted.
//   Trailing NUL characters are ignored, as the platform does. Anything else throws FormatError.
// - Bool: "True" or "False" in any letter case, with surrounding white space (ASCII and the Unicode
//   spaces) and trailing NULs ignored; anything else (digits included) throws FormatError.
//
// Formatting:
// - Format::Float / Format::Double give the shortest text that parses back to the same value (the
//   platform's default float/double ToString): plain digits while the decimal exponent lies in
//   [-4, max(digits, 9 for float / 15 for double)), else scientific "d.dddE+XX" / "E-XX" with at
//   least two exponent digits. The culture's NegativeSign and DecimalSeparator are used; -0 gives
//   "-0"; infinities and NaN give "Infinity", "-Infinity", "NaN".
// - Format::Int gives the decimal digits with the culture's NegativeSign.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    std::string Name;  // "" for the invariant culture
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";
    std::string NegativeSign = "-";
    std::string PositiveSign = "+";
    std::string PositiveInfinitySymbol = "Infinity";
    std::string NegativeInfinitySymbol = "-Infinity";
    std::string NaNSymbol = "NaN";

    // Date and time text (used by engine::DateTime).
    std::string DateSeparator = "/";  // what '/' in a date pattern stands for
    std::string TimeSeparator = ":";  // what ':' in a date pattern stands for
    std::string ShortDatePattern = "MM/dd/yyyy";
    std::string LongDatePattern = "dddd, dd MMMM yyyy";
    std::string LongTimePattern = "HH:mm:ss";
    std::string ShortTimePattern = "HH:mm";
    std::string AMDesignator = "AM";
    std::string PMDesignator = "PM";
    std::array<std::string, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};  // Sunday first
    std::array<std::string, 7> AbbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 12> MonthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> AbbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Forgets the current culture, so that the next Current() reads the device's culture again.
    static void ResetCurrent();
    static const Culture& Device();
    static const Culture* FindLocale(std::string_view locale);
    static const Culture& Invariant();
    static const Culture& Get(std::string_view name);
};

class Parse {
public:
    Parse() = delete;

    static std::int32_t Int32(std::string_view text, const Culture& culture = Culture::Current());
    static std::int32_t Int32(const std::string* text, const Culture& culture = Culture::Current());
    static std::int64_t Int64(std::string_view text, const Culture& culture = Culture::Current());
    static std::int64_t Int64(const std::string* text, const Culture& culture = Culture::Current());
    static float Float(std::string_view text, const Culture& culture = Culture::Current());
    static float Float(const std::string* text, const Culture& culture = Culture::Current());
    static bool Bool(std::string_view text);
    static bool Bool(const std::string* text);
};

class Format {
public:
    Format() = delete;

    static std::string Float(float value, const Culture& culture = Culture::Current());
    static std::string Double(double value, const Culture& culture = Culture::Current());
    static std::string Int(std::int64_t value, const Culture& culture = Culture::Current());
};

}  // namespace engine
