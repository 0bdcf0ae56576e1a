// The program as a user runs it: the built emoji-shooter, on fresh data folders.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempDir.h"

namespace {

struct ProgramRun {
    int Status = -1;
    std::string Out;
};

ProgramRun Program(const std::string& arguments) {
    const std::string command = std::string(EMOJI_SHOOTER_PROGRAM) + " " + arguments + " 2>&1";
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

const std::string Play = "--fast --autoplay --seed 1 --offline";

TEST(Program, AutoplayWinsTheLevelsTheSameWayTwiceAndASecondRunGoesOn) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto first = dir.Path() / "first", second = dir.Path() / "second";
    const ProgramRun a = Program(Play + " --levels 3 --data-dir " + first.string() + " --events " +
                                 (dir.Path() / "a.jsonl").string());
    ASSERT_EQ(a.Status, 0) << a.Out;
    EXPECT_EQ(Count(a.Out, " won\n"), 3) << a.Out;
    EXPECT_NE(a.Out.find("level 1  level_1  "), std::string::npos) << a.Out;
    EXPECT_NE(a.Out.find("summary: 3 levels won"), std::string::npos) << a.Out;

    const ProgramRun b = Program(Play + " --levels 3 --data-dir " + second.string() + " --events " +
                                 (dir.Path() / "b.jsonl").string());
    ASSERT_EQ(b.Status, 0) << b.Out;
    const std::string events = Read(dir.Path() / "a.jsonl");
    EXPECT_EQ(events, Read(dir.Path() / "b.jsonl"));
    EXPECT_EQ(Count(events, "\"event\":\"g_game_end\",\"level\":\"3\",\"result\":\"win\""), 1);
    for (const char* kind : {"checkpoint_level", "g_game_start", "emoji_hit", "couple_made", "target_ticked"})
        EXPECT_NE(events.find(std::string("\"event\":\"") + kind + "\""), std::string::npos) << kind;

    // The records were saved on the way out: the same folder starts at the next level.
    const ProgramRun c = Program(Play + " --levels 1 --data-dir " + first.string());
    ASSERT_EQ(c.Status, 0) << c.Out;
    EXPECT_NE(c.Out.find("level 4  "), std::string::npos) << c.Out;
    EXPECT_EQ(c.Out.find("level 1  "), std::string::npos) << c.Out;
}

// The time options are given before the program's World exists and are set on it right after it is
// made: the record's run opens at the time the named Daytime server gives; offline, at device time.
TEST(Program, TheTimeOptionsReachTheWorldThatPlays) {
    testsupport::TempDir dir("emoji-shooter-program");
    testsupport::ScopedTimeZone zone;
    zone.Use("UTC");  // the program inherits it: the served time is local 2026-12-18
    {
        enginetest::ThreadedServer daytime([](enginetest::Socket& s) {
            s.SendAll("\n61392 26-12-18 08:46:23 00 0 0 812.3 UTC(NIST) * \n");
        });
        const ProgramRun run =
            Program("--fast --seed 1 --frames 30 --time-server 127.0.0.1:" + std::to_string(daytime.Port()) +
                    " --data-dir " + (dir.Path() / "a").string());
        ASSERT_EQ(run.Status, 0) << run.Out;
    }
    EXPECT_NE(Read(dir.Path() / "a" / "prefs.json").find("2026-12-18"), std::string::npos);
    const ProgramRun offline =
        Program("--fast --seed 1 --frames 30 --offline --data-dir " + (dir.Path() / "b").string());
    ASSERT_EQ(offline.Status, 0) << offline.Out;
    const std::string record = Read(dir.Path() / "b" / "prefs.json");
    EXPECT_NE(record.find("OpenDateTime"), std::string::npos) << record;
    EXPECT_EQ(record.find("2026-12-18"), std::string::npos) << record;
}

// The report's line for each level, in order: "level N  TEMPLATE  ...  RESULT".
std::vector<std::string> LevelLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("level ")) lines.push_back(line);
    return lines;
}

// Every authored level, played through the touch feed by the stand-in, is won, whatever the seed
// draws (stops, approaches, reactions); a run that stalls on a level ends in status 1.
class ProgramCampaign : public testing::TestWithParam<int> {};

TEST_P(ProgramCampaign, TheStandInWinsEveryLevelAndTheNextRunGoesOnFromLevel31) {
    testsupport::TempDir dir("emoji-shooter-campaign");
    const std::string seed = " --seed " + std::to_string(GetParam());
    const auto data = dir.Path() / "data";
    const ProgramRun run = Program("--fast --autoplay --offline --levels 30" + seed + " --data-dir " +
                                   data.string() + " --events " + (dir.Path() / "events.jsonl").string());
    ASSERT_EQ(run.Status, 0) << run.Out;
    const std::vector<std::string> lines = LevelLines(run.Out);
    ASSERT_EQ(lines.size(), 30u) << run.Out;
    for (int level = 1; level <= 30; ++level) {
        const std::string& line = lines[static_cast<std::size_t>(level - 1)];
        const std::string number = std::to_string(level);
        EXPECT_TRUE(line.starts_with("level " + number + "  level_" + number + "  ")) << line;
        EXPECT_TRUE(line.ends_with("  won")) << line;
    }
    EXPECT_NE(run.Out.find("summary: 30 levels won"), std::string::npos) << run.Out;
    const std::string events = Read(dir.Path() / "events.jsonl");
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(Count(events, "\"event\":\"g_game_end\",\"level\":\"" + std::to_string(level) +
                                    "\",\"result\":\"win\""),
                  1)
            << level;

    const ProgramRun next =
        Program("--fast --autoplay --offline --levels 1" + seed + " --data-dir " + data.string());
    ASSERT_EQ(next.Status, 0) << next.Out;
    const std::vector<std::string> after = LevelLines(next.Out);
    ASSERT_EQ(after.size(), 1u) << next.Out;
    EXPECT_TRUE(after[0].starts_with("level 31  ")) << after[0];
    EXPECT_TRUE(after[0].ends_with("  won")) << after[0];
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramCampaign, testing::Range(1, 6));

TEST(Program, TwoAutoplayRunsOfAllLevelsWithOneSeedWriteTheSameEventLog) {
    testsupport::TempDir dir("emoji-shooter-campaign");
    for (const char* name : {"a", "b"}) {
        const ProgramRun run = Program("--fast --autoplay --offline --levels 30 --seed 3 --data-dir " +
                                       (dir.Path() / name).string() + " --events " +
                                       (dir.Path() / (std::string(name) + ".jsonl")).string());
        ASSERT_EQ(run.Status, 0) << run.Out;
    }
    const std::string events = Read(dir.Path() / "a.jsonl");
    EXPECT_EQ(Count(events, "\"result\":\"win\""), 30);
    EXPECT_TRUE(events == Read(dir.Path() / "b.jsonl"));
}

TEST(Program, ARunWithoutProgressStopsWithAMessageAndSavesItsRecords) {
    testsupport::TempDir dir("emoji-shooter-program");
    // No input: nothing is ever ticked, and --levels sets no time limit.
    const ProgramRun run = Program("--fast --seed 1 --offline --levels 1 --data-dir " + dir.Path().string());
    EXPECT_EQ(run.Status, 1) << run.Out;
    EXPECT_NE(run.Out.find("no progress (no target ticked, no level won) for 120 s of game time"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("level 1  level_1  "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("unfinished"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("App quit"), std::string::npos) << run.Out;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json"));
}

TEST(Program, ASignalEndsTheRunThroughTheQuitPathSoTheLevelsWonAreKept) {
    testsupport::TempDir dir("emoji-shooter-program");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string folder = dir.Path().string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::execl(EMOJI_SHOOTER_PROGRAM, EMOJI_SHOOTER_PROGRAM, "--fast", "--autoplay", "--seed", "1",
                "--offline", "--levels", "1000000", "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // Read until the first level is reported won, then stop the program as a user's Ctrl-C would.
    std::string text;
    char buffer[1024];
    bool signalled = false;
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (!signalled && text.find(" won\n") != std::string::npos) {
            ::kill(child, SIGINT);
            signalled = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(signalled) << text;
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT) << text;
    EXPECT_NE(text.find("summary: "), std::string::npos) << text;
    // The save record went out with the quit: it names a level past the first.
    const std::string prefs = Read(dir.Path() / "prefs.json");
    EXPECT_EQ(prefs.find("\\\"CurrentLevel\\\":1}"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\\\"CurrentLevel\\\":"), std::string::npos) << prefs;
}

TEST(Program, BadOptionsAreRefused) {
    for (const char* arguments : {"--levels -1", "--levels x", "--events"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Program(arguments).Status, 2);
    }
}

}  // namespace
