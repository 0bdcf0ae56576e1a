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
// - --ads KEY=VALUE[,KEY=VALUE...] sets the ad SDK stand-ins (engine/sdk/MobileAdsSdk.h,
//   AdMediationSdk.h), every key optional, each at most once, no spaces: "fill" the share of loads that
//   get an ad and "fail" the share of shows that fail to display, each a decimal from 0 to 1 (as
//   --seconds writes it); "seed" a plain decimal whole number from 0 to 2^64 - 1 from which both
//   stand-ins draw (each its own sequence). Defaults, also without --ads: fill 1 (every load gets an ad,
//   so the game shows ads at its policy's points as it would with a healthy network), fail 0, and the
//   seed --seed gives (its value as an unsigned 32-bit number), else a random one; so a run with --fast
//   and --seed is the same every time, ads included.
// - --remote-config FILE names a JSON object of key to text: the values the remote-configuration
//   stand-in (engine/sdk/AnalyticsSdk.h) serves when the game fetches them. Without it the stand-in
//   serves no value and the game keeps its defaults. The file is read by ReadRemoteConfig before
//   anything is written: a file that cannot be read, text that is not JSON, JSON that is not an object
//   or a value that is not a text is refused with a message naming the file and what is wrong
//   (status 2).
// - Parse never throws for bad input: it gives Outcome::Error with one line saying what is wrong, or
//   Outcome::Help with the help text (every option with its default) for -h/--help.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct TimeServer {
    std::string Host;
    std::uint16_t Port = 0;
};

// The ad stand-ins' settings that --ads gives (see the rules above).
struct AdsSettings {
    static constexpr double DefaultFill = 1;
    static constexpr double DefaultFail = 0;

    double Fill = DefaultFill;
    double Fail = DefaultFail;
    // Empty: --seed's value, else a random seed.
    std::optional<std::uint64_t> Seed;

    // Reads an --ads value; empty with a message in error when it is malformed.
    static std::optional<AdsSettings> Parse(std::string_view text, std::string& error);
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
    AdsSettings Ads;
    std::filesystem::path RemoteConfig;

    // The run's time limit in seconds of the program's time, if it has one (see the rules above).
    std::optional<double> TimeLimit() const;

    enum class Outcome { Run, Help, Error };
    struct Result;
    // args excludes the program's name; assetsDefault is the --assets-dir used when none is given.
    static Result Parse(const std::vector<std::string>& args, const std::filesystem::path& assetsDefault);
    // Sets what the options say on the engine and the SDK stand-ins, right after the program's World is
    // made: --seed's random state, --offline and --time-server, the ad stand-ins' fill and failure
    // rates and seed (--ads), and the remote values the analytics stand-in serves (--remote-config).
    void Apply(const std::map<std::string, std::string>& remoteValues) const;
    // Reads the --remote-config file into values; false with one line in error naming the file and what
    // is wrong.
    static bool ReadRemoteConfig(const std::filesystem::path& file,
                                 std::map<std::string, std::string>& values, std::string& error);
};

struct ProgramOptions::Result {
    Outcome Kind = Outcome::Error;
    // The help text for Help; one line naming what is wrong for Error.
    std::string Text;
    ProgramOptions Options;
};

}  // namespace app
