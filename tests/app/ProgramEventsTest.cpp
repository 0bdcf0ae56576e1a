// The program's event log as a user's run writes it: the analytics events the game logs, the game's
// own entries and the attribution calls, with no ad network bound.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

int RunProgram(const std::string& arguments) {
    const std::string command = std::string(EMOJI_SHOOTER_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramEvents, FiveLevelsLogTheLevelEventsOnceEachAndNoAdOrAttributionEntries) {
    testsupport::TempDir dir("emoji-shooter-events");
    const std::string play = "--fast --autoplay --levels 5 --seed 1 --offline";
    ASSERT_EQ(RunProgram(play + " --data-dir " + (dir.Path() / "a").string() + " --events " +
                         (dir.Path() / "a.jsonl").string()),
              0);
    ASSERT_EQ(RunProgram(play + " --data-dir " + (dir.Path() / "b").string() + " --events " +
                         (dir.Path() / "b.jsonl").string()),
              0);
    const std::string events = testsupport::ReadText(dir.Path() / "a.jsonl");
    EXPECT_EQ(events, testsupport::ReadText(dir.Path() / "b.jsonl"));

    // The analytics and win entries, in order; nothing from an ad format or the attribution SDK.
    std::vector<std::string> seen;
    std::istringstream lines(events);
    double lastTime = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line);
        ASSERT_TRUE(entry.contains("time")) << line;
        EXPECT_GE(entry["time"].get<double>(), lastTime) << line;
        lastTime = entry["time"].get<double>();
        EXPECT_FALSE(entry.contains("attribution")) << line;
        const std::string name = entry.value("event", "");
        EXPECT_FALSE(name.starts_with("ads_") || name.starts_with("ad_")) << line;
        if (name == "checkpoint_level" || name == "g_game_start" || name == "level_won")
            seen.push_back(name + " " + entry["level"].get<std::string>());
        if (name == "g_game_end")
            seen.push_back(name + " " + entry["level"].get<std::string>() + " " +
                           entry["result"].get<std::string>());
    }
    std::vector<std::string> expected;
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        expected.insert(expected.end(), {"checkpoint_level " + n, "g_game_start " + n,
                                         "g_game_end " + n + " win", "level_won " + n});
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
