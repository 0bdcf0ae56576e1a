#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::ProgramOptions;
using Outcome = ProgramOptions::Outcome;

ProgramOptions::Result Parse(const std::vector<std::string>& args) {
    return ProgramOptions::Parse(args, "/src/assets");
}

TEST(ProgramOptions, GoodValuesAreTakenAsGiven) {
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
    EXPECT_EQ(Parse({"--seed", "-2147483648"}).Options.Seed, -2147483647 - 1);
    EXPECT_EQ(Parse({"--seconds", "0"}).Options.Seconds, 0.0);
}

TEST(ProgramOptions, BadValuesAreRefusedWithALineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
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
        for (const std::string& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const auto r = Parse(c.args);
        EXPECT_EQ(r.Kind, Outcome::Error);
        EXPECT_NE(r.Text.find(c.named), std::string::npos) << r.Text;
        EXPECT_EQ(r.Text.find('\n'), std::string::npos) << r.Text;
    }
}

TEST(ProgramOptions, FramesAndSecondsEachLimitTheRunAndTheDefaultTenSecondsOnlyWithoutAnyEnd) {
    struct Case {
        std::vector<std::string> args;
        std::optional<double> limit;
    };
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
        for (const char* option :
             {"--frames", "--seconds", "--levels", "--autoplay", "--input", "--record", "--events", "--fast",
              "--seed", "--offline", "--time-server", "--data-dir", "--assets-dir"}) {
            const auto at = r.Text.find(std::string("  ") + option + " ");
            ASSERT_NE(at, std::string::npos) << option;
            // The option's description runs to the next option's line; it names the default.
            const auto next = r.Text.find("\n  --", at + 1);
            EXPECT_NE(r.Text.substr(at, next - at).find("default"), std::string::npos) << option;
        }
        EXPECT_NE(r.Text.find("/src/assets"), std::string::npos);
        std::istringstream lines(r.Text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
    }
}

}  // namespace
