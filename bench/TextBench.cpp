// Text benchmarks: number parsing under the current culture and the JSON date-time text, each beside
// the plain library call it is built on (the floor). Run with build/test/engine_bench.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/data/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTimeJson.h"

namespace {

// Pins the zone for a benchmark and puts the process's back after it.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~Zone() {
        if (_saved.empty()) {
            ::unsetenv("TZ");
        } else {
            ::setenv("TZ", _saved.c_str(), 1);
        }
        ::tzset();
    }

private:
    std::string _saved;
};

// Floor: the standard library's float reading of the same digits.
void FloorFromChars(benchmark::State& state) {
    const std::string text = "1234.5";
    for (auto _ : state) {
        float value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(FloorFromChars);

void ParseFloatUnderTheCurrentCulture(benchmark::State& state) {
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    const std::string text = "1.234,5";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Parse::Float(text));
    engine::Culture::SetCurrent(engine::Culture::Invariant());
}
BENCHMARK(ParseFloatUnderTheCurrentCulture);

// Floor: one conversion of an instant to the local zone's fields.
void FloorLocaltime(benchmark::State& state) {
    const Zone zone("America/New_York");
    std::time_t t = 1'780'000'000;
    for (auto _ : state) {
        std::tm tm{};
        ::tzset();
        benchmark::DoNotOptimize(::localtime_r(&t, &tm));
        ++t;
    }
}
BENCHMARK(FloorLocaltime);

void JsonReadLocalDateTime(benchmark::State& state) {
    const Zone zone("America/New_York");
    const std::string text = "\"2026-07-01T08:00:00.25-04:00\"";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::FromText<engine::DateTime>(text));
}
BENCHMARK(JsonReadLocalDateTime);

void JsonReadForeignDateTime(benchmark::State& state) {
    const Zone zone("America/New_York");
    const std::string text = "\"2026-07-01T19:00:00.25+07:00\"";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::FromText<engine::DateTime>(text));
}
BENCHMARK(JsonReadForeignDateTime);

void JsonWriteLocalDateTime(benchmark::State& state) {
    const Zone zone("America/New_York");
    const engine::DateTime value(2026, 7, 1, 8, 0, 0, 250, engine::DateTimeKind::Local);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::ToText(value));
}
BENCHMARK(JsonWriteLocalDateTime);

}  // namespace
