#pragma once
// Pins the process's time zone for a test: Use(zone) sets TZ and re-reads it, and when the object goes the
// TZ the process had at its making (or its absence) is put back and re-read, so local times in later tests
// are not shifted.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class ScopedTimeZone {
public:
    ScopedTimeZone() {
        if (const char* tz = std::getenv("TZ")) _saved = tz;
    }
    ~ScopedTimeZone() {
        if (_saved) {
            ::setenv("TZ", _saved->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    void Use(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    std::optional<std::string> _saved;
};

}  // namespace testsupport
