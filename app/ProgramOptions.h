#pragma once
// The program's command line, read with CLI11.
//
// Rules:
// - Counts (--frames, --levels) are plain decimal integers of 0 or more and the seed a plain decimal
//   integer within 32 bits, an optional minus sign before it: no exponent, no base prefix, no sign
//   other than that minus, no spaces. A duration (--seconds) is a finite decimal of 0 or more with an
//   optional fraction ("10", "2.5"), no exponent. A value out of its range is refused, never cut.
// - --time-server takes HOST:PORT, or [ADDRESS]:PORT for an IPv6 address (the brackets are not part of
//   the host); the port is 1 to 65535. An unbracketed host holding a ':' is refused as ambiguous.
// - --data-dir, --assets-dir, --events, --input and --record refuse an empty value.
// - --offline excludes --time-server, and --autoplay excludes --input. An option given twice, an
//   unknown option or a stray argument is refused.
// - Limits: --frames and --seconds each end the run, whichever comes first. When none of --frames,
//   --seconds, --levels and --input is given, the run lasts 10 s of the program's time
//   (DefaultSeconds); otherwise there is no time limit unless --seconds sets one.
// - Parse never throws for bad input: it gives Outcome::Error with one line saying what is wrong, or
//   Outcome::Help with the help text (every option with its default) for -h/--help.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct TimeServer {
    std::string Host;
    std::uint16_t Port = 0;
};

struct ProgramOptions {
    static constexpr double DefaultSeconds = 10;

    std::optional<long long> Frames;
    std::optional<double> Seconds;
    std::optional<int> Levels;
    bool Autoplay = false;
    bool Fast = false;
    bool Offline = false;
    std::optional<std::int32_t> Seed;
    std::optional<TimeServer> Server;
    std::filesystem::path Events;
    std::filesystem::path Input;
    std::filesystem::path Record;
    std::filesystem::path DataDir;
    std::filesystem::path AssetsDir;

    // The run's time limit in seconds of the program's time, if it has one (see the rules above).
    std::optional<double> TimeLimit() const;

    enum class Outcome { Run, Help, Error };
    struct Result;
    // args excludes the program's name; assetsDefault is the --assets-dir used when none is given.
    static Result Parse(const std::vector<std::string>& args, const std::filesystem::path& assetsDefault);
};

struct ProgramOptions::Result {
    Outcome Kind = Outcome::Error;
    // The help text for Help; one line naming what is wrong for Error.
    std::string Text;
    ProgramOptions Options;
};

}  // namespace app
