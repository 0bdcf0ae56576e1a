#pragma once
// Pins the engine's current culture (and, for tests of the device's culture, the locale environment)
// for a test, and puts back what the process had when the object goes.
//
// - ScopedCulture(name) makes the named culture current; the culture current at its making comes back.
// - ScopedLocale sets or unsets LC_ALL and LANG for the test and forgets the current culture, so the
//   next engine::Culture::Current() reads the device again; at its end the variables and the culture
//   that was current at its making come back.
// - TwoCultures names the cultures that every culture-dependent test runs under: one whose decimal
//   separator is '.' and one whose decimal separator is ','.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace testsupport {

inline constexpr std::array<const char*, 2> TwoCultures = {"en-US", "de-DE"};

class ScopedCulture {
public:
    ScopedCulture() : _saved(engine::Culture::Current()) {}
    explicit ScopedCulture(std::string_view name) : ScopedCulture() { Use(name); }
    ~ScopedCulture() { engine::Culture::SetCurrent(_saved); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

    void Use(std::string_view name) { engine::Culture::SetCurrent(engine::Culture::Get(name)); }

private:
    engine::Culture _saved;
};

class ScopedLocale {
public:
    ScopedLocale() : _lcAll(Read("LC_ALL")), _lang(Read("LANG")) {}
    ~ScopedLocale() {
        Write("LC_ALL", _lcAll);
        Write("LANG", _lang);
        engine::Culture::SetCurrent(_culture);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // nullopt unsets the variable.
    void Use(std::optional<std::string> lcAll, std::optional<std::string> lang) {
        Write("LC_ALL", lcAll);
        Write("LANG", lang);
        engine::Culture::ResetCurrent();
    }

private:
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Write(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::optional<std::string> _lcAll;
    std::optional<std::string> _lang;
    engine::Culture _culture = engine::Culture::Current();
};

}  // namespace testsupport
