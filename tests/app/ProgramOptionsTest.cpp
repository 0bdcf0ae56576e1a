/*
 * Pins down the command line's grammar and the remote values file. Parse turns an argument list
 * into a result whose Kind says run, help or error, with Text carrying the help or the single
 * error line and Options the values; ReadRemoteConfig reads its file in a separate call, into the
 * caller's map. Refusals are checked by a fragment of their text, so the wording around it may
 * change.
 */
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using app::ProgramOptions;
using Outcome = ProgramOptions::Outcome;

// Fixes the default assets folder, so that tests can tell it from one given with --assets-dir and
// find it in the help text.
ProgramOptions::Result Parse(const std::vector<std::string>& args) {
    return ProgramOptions::Parse(args, "/src/assets");
}

TEST(ProgramOptions, GoodValuesAreTakenAsGiven) {
    // The seed shows that a value may begin with a dash without being taken for an option, and the
    // brackets around ::1 are removed from the host.
    const auto r = Parse({"--frames",     "600",     "--seconds", "2.5",        "--levels",      "30",
                          "--seed",       "-7",      "--fast",    "--autoplay", "--time-server", "[::1]:13",
                          "--events",     "e.jsonl", "--record",  "r.jsonl",    "--data-dir",    "d",
                          "--assets-dir", "a"});
    ASSERT_EQ(r.Kind, Outcome::Run) << r.Text;
    const ProgramOptions& o = r.Options;
    EXPECT_EQ(o.Frames, 600);
    EXPECT_EQ(o.Seconds, 2.5);
    EXPECT_EQ(o.Levels, 30);
    EXPECT_EQ(o.Seed, -7);
    EXPECT_TRUE(o.Fast);
    EXPECT_TRUE(o.Autoplay);
    EXPECT_FALSE(o.Offline);
    ASSERT_TRUE(o.Server);
    EXPECT_EQ(o.Server->Host, "::1");
    EXPECT_EQ(o.Server->Port, 13);
    EXPECT_EQ(o.Events, "e.jsonl");
    EXPECT_EQ(o.Record, "r.jsonl");
    EXPECT_EQ(o.DataDir, "d");
    EXPECT_EQ(o.AssetsDir, "a");

    const auto plain = Parse({"--time-server", "time.example:13", "--seed", "2147483647", "--frames=0"});
    ASSERT_EQ(plain.Kind, Outcome::Run) << plain.Text;
    EXPECT_EQ(plain.Options.Server->Host, "time.example");
    EXPECT_EQ(plain.Options.Seed, 2147483647);
    EXPECT_EQ(plain.Options.Frames, 0);
    EXPECT_EQ(plain.Options.AssetsDir, "/src/assets");
    // 2147483648 does not fit a 32-bit int, so the smallest value is written as a subtraction.
    EXPECT_EQ(Parse({"--seed", "-2147483648"}).Options.Seed, -2147483647 - 1);
    EXPECT_EQ(Parse({"--seconds", "0"}).Options.Seconds, 0.0);
}

TEST(ProgramOptions, BadValuesAreRefusedWithALineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Numbers must be plain decimals: no exponent, hex, plus sign or surrounding space. Limits are
    // tried just past the end: 2147483648 for a 32-bit int, 65536 for a port, and 400 nines,
    // beyond a double's range of about 1.8e308. ::1:13 is refused because without brackets the
    // port cannot be told from the address. Options that contradict each other, or one given
    // twice, are errors too; the last one does not win.
    const std::vector<Case> cases = {
        {{"--frames", "1e3"}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        {{"--frames", " 5"}, "--frames"},
        {{"--frames", "5 "}, "--frames"},
        {{"--frames", "+5"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames", ""}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--levels", "2147483648"}, "--levels"},
        {{"--levels", "1.0"}, "--levels"},
        {{"--seed", "2147483648"}, "--seed"},
        {{"--seed", "1e2"}, "--seed"},
        {{"--seed", "--5"}, "--seed"},
        {{"--seconds", "1e3"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "1,5"}, "--seconds"},
        {{"--seconds", "."}, "--seconds"},
        {{"--seconds", std::string(400, '9')}, "--seconds"},
        {{"--time-server", "host"}, "--time-server"},
        {{"--time-server", ":13"}, "--time-server"},
        {{"--time-server", "::1:13"}, "--time-server"},
        {{"--time-server", "[::1]"}, "--time-server"},
        {{"--time-server", "[]:13"}, "--time-server"},
        {{"--time-server", "host:0"}, "--time-server"},
        {{"--time-server", "host:65536"}, "--time-server"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--events", ""}, "--events"},
        {{"--input", ""}, "--input"},
        {{"--record", ""}, "--record"},
        {{"--assets-dir", ""}, "--assets-dir"},
        {{"--offline", "--time-server", "host:13"}, "--offline"},
        {{"--autoplay", "--input", "touches.jsonl"}, "--autoplay"},
        {{"--frames", "1", "--frames", "2"}, "--frames"},
        {{"--fast=false"}, "fast"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Brackets make empty arguments and stray spaces visible in the trace: --frames with " 5"
        // reads [--frames][ 5].
        for (const std::string& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const auto r = Parse(c.args);
        EXPECT_EQ(r.Kind, Outcome::Error);
        EXPECT_NE(r.Text.find(c.named), std::string::npos) << r.Text;
        EXPECT_EQ(r.Text.find('\n'), std::string::npos) << r.Text;
    }
}

TEST(ProgramOptions, AdsTakesEachKeyOptionallyAndDefaultsToEveryLoadFilledAndNoFailure) {
    struct Case {
        std::string value;
        double fill;
        double fail;
        std::optional<std::uint64_t> seed;
    };
    // A missing key keeps its default: fail=1 alone leaves fill at 1, and fill=1.0 leaves fail at
    // 0. 18446744073709551615 is the largest 64-bit unsigned value, so the seed must not pass
    // through a signed or floating type on its way.
    const std::vector<Case> cases = {
        {"fill=0.7,fail=0.2,seed=7", 0.7, 0.2, 7},
        {"seed=18446744073709551615,fill=0", 0, 0, 18446744073709551615ULL},
        {"fail=1", 1, 1, std::nullopt},
        {"fill=1.0", 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto r = Parse({"--ads", c.value});
        ASSERT_EQ(r.Kind, Outcome::Run) << r.Text;
        EXPECT_EQ(r.Options.Ads.Fill, c.fill);
        EXPECT_EQ(r.Options.Ads.Fail, c.fail);
        EXPECT_EQ(r.Options.Ads.Seed, c.seed);
    }
    const auto none = Parse({});
    EXPECT_EQ(none.Options.Ads.Fill, app::AdsSettings::DefaultFill);
    EXPECT_EQ(none.Options.Ads.Fail, app::AdsSettings::DefaultFail);
    EXPECT_EQ(app::AdsSettings::DefaultFill, 1.0);
    EXPECT_EQ(app::AdsSettings::DefaultFail, 0.0);
    EXPECT_FALSE(none.Options.Ads.Seed);
    EXPECT_EQ(Parse({"--remote-config", "values.json"}).Options.RemoteConfig, "values.json");
}

TEST(ProgramOptions, AMalformedAdsValueIsRefusedNamingWhatIsWrong) {
    struct Case {
        std::string value;
        std::string named;
    };
    // The value is split at commas before a piece is read, so fill=0,5 becomes fill=0 and 5, and
    // the second piece is reported; a trailing comma leaves an empty piece. Keys are not trimmed,
    // hence 'fill ' with its space is unknown. A minus sign already fails as a decimal, so -0.1
    // gets a different message from 1.5, which is a decimal but out of range.
    const std::vector<Case> cases = {
        {"", "KEY=VALUE"},
        {"fill", "'fill' is not KEY=VALUE"},
        {"fill=0.5,", "'' is not KEY=VALUE"},
        {"colour=red", "unknown key 'colour'"},
        {"fill=1,fill=0", "'fill' is given twice"},
        {"fill=1.5", "outside [0, 1]"},
        {"fail=2", "outside [0, 1]"},
        {"fill=-0.1", "not a decimal"},
        {"fill=5e-1", "not a decimal"},
        {"fail=", "not a decimal"},
        {"fill=0,5", "'5' is not KEY=VALUE"},
        {"seed=-1", "seed '-1'"},
        {"seed=18446744073709551616", "seed '18446744073709551616'"},
        {"seed=0x10", "seed '0x10'"},
        {"fill =1", "unknown key 'fill '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto r = Parse({"--ads", c.value});
        EXPECT_EQ(r.Kind, Outcome::Error);
        EXPECT_NE(r.Text.find("--ads"), std::string::npos) << r.Text;
        EXPECT_NE(r.Text.find(c.named), std::string::npos) << r.Text;
        EXPECT_EQ(r.Text.find('\n'), std::string::npos) << r.Text;
    }
    EXPECT_EQ(Parse({"--remote-config", ""}).Kind, Outcome::Error);
}

TEST(ProgramOptions, TheRemoteConfigFileIsAJsonObjectOfKeyToText) {
    testsupport::TempDir dir("program-options");
    const auto file = dir.Path() / "remote.json";
    // An empty text is a valid value and must be kept, not dropped like a missing key.
    testsupport::WriteText(file, R"({"inter_capping": "30", "drag_to_move_inter": "False", "empty": ""})");
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(ProgramOptions::ReadRemoteConfig(file, values, error)) << error;
    EXPECT_EQ(values, (std::map<std::string, std::string>{
                          {"drag_to_move_inter", "False"}, {"empty", ""}, {"inter_capping", "30"}}));

    struct Case {
        std::string text;
        std::string named;
    };
    // An unclosed object is a syntax error, while ["a"] and "30" parse but have the wrong shape.
    // Values are not converted: the number 30 is refused though the text "30" is fine. One bad
    // value refuses the whole file, as the null b does beside the good a.
    const std::vector<Case> cases = {
        {"", "not JSON"},
        {"{\"a\": \"1\"", "not JSON"},
        {"[\"a\"]", "not a JSON object of key to text"},
        {"\"30\"", "not a JSON object of key to text"},
        {R"({"inter_capping": 30})", "the value of \"inter_capping\" is number, not a text"},
        {R"({"a": "1", "b": null})", "the value of \"b\" is null, not a text"},
        {R"({"a": {"b": "1"}})", "the value of \"a\" is object, not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::WriteText(file, c.text);
        // A known entry goes in before each read, so the last check can show that a failed read
        // leaves the caller's map untouched, with neither the entry cleared nor half of the file
        // added.
        values = {{"kept", "1"}};
        EXPECT_FALSE(ProgramOptions::ReadRemoteConfig(file, values, error));
        EXPECT_NE(error.find("--remote-config " + file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(values, (std::map<std::string, std::string>{{"kept", "1"}})) << "left as it was";
    }
    EXPECT_FALSE(ProgramOptions::ReadRemoteConfig(dir.Path() / "missing.json", values, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(ProgramOptions::ReadRemoteConfig(dir.Path(), values, error)) << "a folder";
}

TEST(ProgramOptions, FramesAndSecondsEachLimitTheRunAndTheDefaultTenSecondsOnlyWithoutAnyEnd) {
    struct Case {
        std::vector<std::string> args;
        std::optional<double> limit;
    };
    // The default applies only when nothing else would end the run: frames, levels or an input
    // file each switch it off. An explicit --seconds holds beside frames or levels, so 600 frames
    // with 4 seconds gives a limit of 4. --fast and --autoplay end nothing and keep the default.
    const std::vector<Case> cases = {
        {{}, ProgramOptions::DefaultSeconds},
        {{"--fast", "--autoplay"}, ProgramOptions::DefaultSeconds},
        {{"--frames", "600"}, std::nullopt},
        {{"--levels", "3"}, std::nullopt},
        {{"--input", "touches.jsonl"}, std::nullopt},
        {{"--seconds", "4"}, 4.0},
        {{"--frames", "600", "--seconds", "4"}, 4.0},
        {{"--levels", "3", "--seconds", "4"}, 4.0},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        ASSERT_EQ(r.Kind, Outcome::Run) << r.Text;
        EXPECT_EQ(r.Options.TimeLimit(), c.limit) << c.args.size();
    }
    EXPECT_EQ(Parse({"--frames", "600", "--seconds", "4"}).Options.Frames, 600) << "both stay in force";
}

TEST(ProgramOptions, HelpListsEveryOptionWithItsDefault) {
    for (const char* flag : {"--help", "-h"}) {
        const auto r = Parse({"--frames", "5", flag});
        ASSERT_EQ(r.Kind, Outcome::Help);
        for (const char* option : {"--frames", "--seconds", "--levels", "--autoplay", "--input", "--record",
                                   "--events", "--fast", "--seed", "--offline", "--time-server", "--data-dir",
                                   "--assets-dir", "--ads", "--remote-config"}) {
            // The two leading spaces and the trailing one pick the option's own entry over a
            // mention within another description or a longer name.
            const auto at = r.Text.find(std::string("  ") + option + " ");
            ASSERT_NE(at, std::string::npos) << option;
            // The option's description runs to the next option's line; it names the default.
            const auto next = r.Text.find("\n  --", at + 1);
            // After the last option no next line is found; npos minus at is still no less than the
            // length left, so substr runs to the end of the text.
            EXPECT_NE(r.Text.substr(at, next - at).find("default"), std::string::npos) << option;
        }
        EXPECT_NE(r.Text.find("/src/assets"), std::string::npos);
        std::istringstream lines(r.Text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
    }
}

}  // namespace
