/*
 * Turns the command line into checked options, then hands them to the engine's shared settings.
 * Parse collects the values as text, and its validators call the same small parsers that later
 * convert them, so a text that is accepted can also be converted. Bad input comes back as a result
 * kind or an error text, not as an exception. ReadRemoteConfig loads a map of texts of the kind
 * that Apply takes. Apply is the step that changes state outside the options, and within it the
 * seeds must be written before the ad SDKs are reseeded.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MobileAdsSdk.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace app {

namespace {

// Empty text fails too, which is what makes a lone minus, "5." and ".5" invalid in the parsers
// below.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A plain decimal integer in [min, max]: digits, a leading minus only when min is negative.
std::optional<long long> Whole(std::string_view text, long long min, long long max) {
    // The minus is dropped for the digit test only; from_chars below reads the full text, sign
    // included. When min is 0, "-0" keeps its minus here and is refused.
    const std::string_view digits = min < 0 && text.starts_with('-') ? text.substr(1) : text;
    if (!AllDigits(digits)) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too long for long long sets error, so it is refused and never wraps. Leading zeros
    // are fine: "007" gives 7.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// A finite decimal of 0 or more: digits with an optional fraction, no sign, no exponent.
std::optional<double> Decimal(std::string_view text) {
    // Without a point, dot is npos and substr returns the whole text.
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (!AllDigits(whole) || (dot != std::string_view::npos && !AllDigits(fraction))) return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Digits beyond the range of a double set error, so a huge number is refused, not turned into
    // infinity.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits the host from the port. The host is not looked up and its spelling is not checked.
std::optional<TimeServer> ParseServer(std::string_view text) {
    TimeServer server;
    std::string_view port;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        // A close of 1 means empty brackets. When the bracket ends the text, substr gives an empty
        // view, which differs from ":" and is refused. For "[::1]:13" close is 4, so the host is
        // the 3 characters from 1 and the port starts at 6.
        if (close == std::string_view::npos || close == 1 || text.substr(close + 1, 1) != ":")
            return std::nullopt;
        server.Host = std::string(text.substr(1, close - 1));
        port = text.substr(close + 2);
    } else {
        const auto colon = text.find(':');
        // A second colon suggests an IPv6 address without brackets, where the port could not be
        // told from the address.
        if (colon == std::string_view::npos || colon == 0 ||
            text.find(':', colon + 1) != std::string_view::npos)
            return std::nullopt;
        server.Host = std::string(text.substr(0, colon));
        port = text.substr(colon + 1);
    }
    // An empty port fails here as well, and the range makes the cast to 16 bits exact.
    const auto number = Whole(port, 1, 65535);
    if (!number) return std::nullopt;
    server.Port = static_cast<std::uint16_t>(*number);
    return server;
}

// A plain decimal whole number from 0 to 2^64 - 1.
std::optional<std::uint64_t> Unsigned(std::string_view text) {
    if (!AllDigits(text)) return std::nullopt;
    // Whole cannot serve here, because its long long ends at 2^63 - 1 and a seed may use all 64
    // bits.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The limits are captured by value because the validator outlives this call. To CLI11 an empty
// return means the value is accepted, and other text is the error.
CLI::Validator WholeCheck(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            if (Whole(value, min, max)) return {};
            return "'" + value + "' is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max) + " in plain decimal digits";
        },
        "");
}

// The empty last argument keeps the validator from adding a description to the help, where the
// option's type name already shows the form.
const CLI::Validator DecimalCheck(
    [](std::string& value) -> std::string {
        if (Decimal(value)) return {};
        return "'" + value + "' is not a finite decimal number of 0 or more (digits, an optional fraction)";
    },
    "");

const CLI::Validator ServerCheck(
    [](std::string& value) -> std::string {
        if (ParseServer(value)) return {};
        return "'" + value + "' is not HOST:PORT or [IPV6-ADDRESS]:PORT with a port from 1 to 65535";
    },
    "");

const CLI::Validator AdsCheck(
    [](std::string& value) -> std::string {
        // This run is for the error text; the settings it builds are dropped and built again once
        // parsing has succeeded.
        std::string error;
        return AdsSettings::Parse(value, error) ? std::string() : error;
    },
    "");

// ProgramOptions::Parse reads an empty text as an option not given, so an empty path typed by the
// user has to be refused here.
const CLI::Validator NotEmpty(
    [](std::string& value) -> std::string { return value.empty() ? "needs a path, not an empty text" : ""; },
    "");

// The first is also given to CLI11 as its column width, so the two layouts agree; descriptions get
// the remaining 74 characters.
constexpr std::size_t NameColumn = 26;
constexpr std::size_t HelpWidth = 100;

// The description laid out in lines that fit the help's width (CLI11 indents each later line to the
// description column).
std::string Wrap(const std::string& text) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word: a line of 70 characters still takes a word of 3,
        // making 74, but not one of 4. A word longer than the limit is kept whole on a line of its
        // own.
        if (!line.empty() && line.size() + 1 + word.size() > HelpWidth - NameColumn) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

}  // namespace

// Reads the pairs from left to right and stops at the first bad one, with its message in error.
// Order is free, and a key left out keeps its default: "seed=7,fill=0.5" leaves Fail alone. On
// success error is not touched.
std::optional<AdsSettings> AdsSettings::Parse(std::string_view text, std::string& error) {
    AdsSettings settings;
    if (text.empty()) {
        error = "needs KEY=VALUE pairs separated by commas (keys fill, fail, seed)";
        return std::nullopt;
    }
    bool fill = false, fail = false, seed = false;
    std::size_t start = 0;
    // The test is <= so that a trailing comma is noticed: after "fill=1," start is 7, equal to the
    // size, and the empty item found there is refused as not KEY=VALUE.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        start = end + 1;
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            error = "'" + std::string(item) + "' is not KEY=VALUE (keys fill, fail, seed)";
            return std::nullopt;
        }
        const std::string key(item.substr(0, equals));
        const std::string_view value = item.substr(equals + 1);
        // One lookup serves two checks: null means an unknown key, and a flag already set means a
        // repeated one, which is refused so that neither value silently wins.
        bool* given = key == "fill" ? &fill : key == "fail" ? &fail : key == "seed" ? &seed : nullptr;
        if (!given) {
            error = "unknown key '" + key + "' (keys fill, fail, seed)";
            return std::nullopt;
        }
        if (*given) {
            error = "the key '" + key + "' is given twice";
            return std::nullopt;
        }
        *given = true;
        if (key == "seed") {
            // Seed stays empty when the key is absent, which lets Apply fall back to another
            // source.
            settings.Seed = Unsigned(value);
            if (!settings.Seed) {
                error = "seed '" + std::string(value) +
                        "' is not a whole number from 0 to 18446744073709551615 in plain decimal digits";
                return std::nullopt;
            }
            continue;
        }
        const std::optional<double> rate = Decimal(value);
        if (!rate) {
            error =
                key + " '" + std::string(value) + "' is not a decimal number (digits, an optional fraction)";
            return std::nullopt;
        }
        // Decimal has already refused a sign, so only the upper end is left to test.
        if (*rate > 1) {
            error = key + " '" + std::string(value) + "' is outside [0, 1]";
            return std::nullopt;
        }
        (key == "fill" ? settings.Fill : settings.Fail) = *rate;
        if (end == text.size()) break;
    }
    return settings;
}

// Checks the file in stages, each failure giving a message that starts with the option and the
// path.
bool ProgramOptions::ReadRemoteConfig(const std::filesystem::path& file,
                                      std::map<std::string, std::string>& values, std::string& error) {
    const std::string name = "--remote-config " + file.string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it passes the read test and is left
    // to the JSON parser.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = name + ": cannot be read";
        return false;
    }
    nlohmann::ordered_json json;
    try {
        json = engine::Json::Parse(text.str());
    } catch (const std::exception& e) {
        error = name + ": not JSON: " + e.what();
        return false;
    }
    if (!json.is_object()) {
        error = name + ": not a JSON object of key to text";
        return false;
    }
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : json.items()) {
        // Nothing is converted: {"a": "1"} is taken, while {"a": 1} is refused with its type
        // named.
        if (!value.is_string()) {
            error = name + ": the value of \"" + key + "\" is " + value.type_name() + ", not a text";
            return false;
        }
        read[key] = value.get<std::string>();
    }
    // Replaced in one go after the last entry has passed, so a bad entry late in the file leaves
    // the caller's map as it was.
    values = std::move(read);
    return true;
}

// A given --seconds holds beside any other limit. The default applies only when no other option
// ends the run, and --frames 0 counts as given because presence is tested, not the value.
std::optional<double> ProgramOptions::TimeLimit() const {
    if (Seconds) return Seconds;
    if (!Frames && !Levels && Input.empty()) return DefaultSeconds;
    return std::nullopt;
}

// Declares the options, lets CLI11 parse and check them, then converts the texts. Help and Error
// results carry text to show; only a Run result has its options completely filled in.
ProgramOptions::Result ProgramOptions::Parse(const std::vector<std::string>& args,
                                             const std::filesystem::path& assetsDefault) {
    CLI::App cli("Runs the game headless.", "emoji-shooter");
    cli.get_formatter()->column_width(NameColumn);
    // Bound as text so that the checks see what was typed; CLI11's own number conversion would
    // also take spellings such as hexadecimal. A text still empty after parsing means the option
    // was not given.
    std::string frames, seconds, levels, seed, server, events, input, record, dataDir, assetsDir, ads,
        remoteConfig;
    Result result;
    // A reference, so the flags bound to it below are written straight into the result that is
    // returned.
    ProgramOptions& o = result.Options;

    cli.add_option("--frames", frames, "run N frames, then quit (default: no frame limit)")
        ->type_name("N")
        ->check(WholeCheck(0, std::numeric_limits<long long>::max()));
    cli.add_option("--seconds", seconds,
                   "run S seconds of the program's time, then quit; with --frames the run ends at "
                   "whichever comes first (default: 10, or no limit when --frames, --levels or "
                   "--input is given)")
        ->type_name("S")
        ->check(DecimalCheck);
    cli.add_option("--levels", levels, "quit once N levels are won (default: no level limit)")
        ->type_name("N")
        ->check(WholeCheck(0, std::numeric_limits<std::int32_t>::max()));
    // With overriding disabled, --autoplay=false is an error and not a way to switch the flag off.
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", o.Autoplay,
                     "a player stand-in plays the levels through the touch feed (default: off)")
            ->disable_flag_override();
    CLI::Option* inputOption =
        cli.add_option("--input", input,
                       "replay the recorded touches of FILE (JSON lines, see app/TouchReplay.h); the run "
                       "ends 5 s of game time after the last one, and not before the recorded run ended "
                       "(default: none)")
            ->type_name("FILE")
            ->check(NotEmpty);
    // Both supply the run's touches, so giving the two together is a parse error.
    autoplay->excludes(inputOption);
    cli.add_option("--record", record,
                   "write the run's touches to FILE in the format --input reads (default: none)")
        ->type_name("FILE")
        ->check(NotEmpty);
    cli.add_option("--events", events,
                   "write the game's events to FILE as JSON lines as they happen (default: none)")
        ->type_name("FILE")
        ->check(NotEmpty);
    cli.add_flag("--fast", o.Fast,
                 "step frames of 1/120 s without waiting for the clock; the program's time is the "
                 "stepped time (default: off, frames paced in real time)")
        ->disable_flag_override();
    cli.add_option("--seed", seed, "seed every random draw with the whole number S (default: a random seed)")
        ->type_name("S")
        ->check(
            WholeCheck(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    CLI::Option* offline =
        cli.add_flag("--offline", o.Offline,
                     "the trusted clock takes the device clock at once, with no connection (default: off)")
            ->disable_flag_override();
    CLI::Option* serverOption =
        cli.add_option("--time-server", server,
                       "ask this Daytime server for the internet time; [ADDRESS]:PORT for IPv6 "
                       "(default: the framework's public time server)")
            ->type_name("HOST:PORT")
            ->check(ServerCheck);
    // An offline run makes no connection, so a server named beside it could not be used.
    offline->excludes(serverOption);
    cli.add_option("--data-dir", dataDir,
                   "keep saved data in DIR (default: $EMOJI_SHOOTER_DATA_DIR, else "
                   "$XDG_DATA_HOME/emoji-shooter, else ~/.local/share/emoji-shooter)")
        ->type_name("DIR")
        ->check(NotEmpty);
    cli.add_option("--assets-dir", assetsDir,
                   "read the authored content from DIR (default: " + assetsDefault.string() + ")")
        ->type_name("DIR")
        ->check(NotEmpty);

    cli.add_option("--ads", ads,
                   "set the ad stand-ins: fill F (share of loads that get an ad, 0 to 1), fail P (share "
                   "of shows that fail to display, 0 to 1), seed S (whole number their draws start "
                   "from); each key optional (default: fill=1,fail=0, seed from --seed, else random)")
        ->type_name("fill=F,fail=P,seed=S")
        ->check(AdsCheck);
    cli.add_option("--remote-config", remoteConfig,
                   "the remote values the game fetches: FILE holds a JSON object of key to text "
                   "(default: none, the game keeps its defaults)")
        ->type_name("FILE")
        ->check(NotEmpty);

    // Has to follow the last option declared, or later ones would print unwrapped. The help option
    // that CLI11 adds itself is covered too.
    for (CLI::Option* option : cli.get_options()) option->description(Wrap(option->get_description()));

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CLI11 reports a request for help by throwing as well. CallForHelp derives from ParseError,
    // so its handler must come first or --help would end as an error.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.Kind = Outcome::Help;
        result.Text = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.Kind = Outcome::Error;
        result.Text = e.what();
        return result;
    }

    // Every value has passed its check, so each conversion below succeeds.
    if (!frames.empty()) o.Frames = Whole(frames, 0, std::numeric_limits<long long>::max());
    if (!seconds.empty()) o.Seconds = Decimal(seconds);
    // The dereference relies on WholeCheck having used these same limits. If one range is changed
    // without the other, an accepted text could give an empty optional here; the same holds for
    // the seed below.
    if (!levels.empty())
        o.Levels = static_cast<int>(*Whole(levels, 0, std::numeric_limits<std::int32_t>::max()));
    if (!seed.empty())
        o.Seed = static_cast<std::int32_t>(
            *Whole(seed, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (!server.empty()) o.Server = ParseServer(server);
    o.Events = events;
    o.Input = input;
    o.Record = record;
    o.DataDir = dataDir;
    // Without --ads the default settings stay, including an empty Seed.
    if (!ads.empty()) {
        std::string error;
        o.Ads = *AdsSettings::Parse(ads, error);
    }
    o.RemoteConfig = remoteConfig;
    o.AssetsDir = assetsDir.empty() ? assetsDefault : std::filesystem::path(assetsDir);
    result.Kind = Outcome::Run;
    return result;
}

// Options that were not given leave the random state, the clock mode and the time server alone,
// but the ad and analytics settings are written on every call.
void ProgramOptions::Apply(const std::map<std::string, std::string>& remoteValues) const {
    if (Seed) engine::Random::InitState(*Seed);
    if (Offline) velmora::DateTimeExtensions::SetOffline(true);
    if (Server) velmora::DateTimeExtensions::SetDaytimeServer(Server->Host, Server->Port);
    // The two ad stand-ins draw from sequences of their own, so one's draws never follow the other's.
    std::uint64_t seed = 0;
    // The first source present wins, so an ads seed can vary the ads while --seed keeps the
    // engine's draws fixed. The 32-bit cast stops a negative seed from spreading its sign into the
    // upper half: -1 gives 4294967295. With neither, two random draws are joined to fill 64 bits.
    if (Ads.Seed)
        seed = *Ads.Seed;
    else if (Seed)
        seed = static_cast<std::uint32_t>(*Seed);
    else
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::AdMediationSettings& mediation = engine::AdMediationSdk::Settings();
    mediation.FillRate = Ads.Fill;
    mediation.DisplayFailureRate = Ads.Fail;
    mediation.Seed = seed;
    // Reseed takes no argument, so the seed must be in the settings before this call.
    engine::AdMediationSdk::Reseed();
    engine::MobileAdsSettings& mobile = engine::MobileAdsSdk::Settings();
    mobile.FillRate = Ads.Fill;
    mobile.DisplayFailureRate = Ads.Fail;
    // Flipping fixed bits gives a value different from the mediation seed whatever that seed is,
    // and the same one again on a repeated run.
    mobile.Seed = seed ^ 0x9e3779b97f4a7c15ULL;
    engine::MobileAdsSdk::Reseed();
    // A copy is changed and handed back, so the other analytics settings are kept. Values is
    // replaced, not merged, and an empty map clears it.
    engine::AnalyticsSdkSettings analytics = engine::AnalyticsSdk::Settings();
    analytics.Values = remoteValues;
    engine::AnalyticsSdk::Configure(analytics);
}

}  // namespace app
