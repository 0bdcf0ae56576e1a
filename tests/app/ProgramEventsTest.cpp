// The program's event log as a user's run writes it: the analytics events the game logs, the game's
// own entries, the attribution calls and what the analytics SDK received, with the game's ad adapters
// serving on the SDK stand-ins.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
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

TEST(ProgramEvents, FiveLevelsLogTheLevelEventsOnceEachAndTheAnalyticsSdkReceivesWhatTheGameLogged) {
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

    std::vector<nlohmann::json> entries;
    std::istringstream lines(events);
    double lastTime = 0;
    for (std::string line; std::getline(lines, line);) {
        entries.push_back(nlohmann::json::parse(line));
        const auto& entry = entries.back();
        ASSERT_TRUE(entry.contains("time")) << line;
        EXPECT_GE(entry["time"].get<double>(), lastTime) << line;
        lastTime = entry["time"].get<double>();
    }

    // The level entries, in order.
    std::vector<std::string> seen;
    for (const auto& entry : entries) {
        const std::string name = entry.value("event", "");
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

    // The analytics back end binds early and runs in production, so the analytics SDK receives every
    // event the game logged, in the same order, with the same parameters (the bridge's are texts and
    // the revenue's "value" a number), each no earlier than the game logged it.
    std::vector<nlohmann::json> logged, received;
    for (const auto& entry : entries) {
        if (entry.contains("analytics_sdk")) received.push_back(entry);
    }
    std::vector<std::string> analyticsNames;
    for (const auto& entry : received) analyticsNames.push_back(entry["analytics_sdk"].get<std::string>());
    for (const auto& entry : entries) {
        const std::string name = entry.value("event", "");
        if (std::find(analyticsNames.begin(), analyticsNames.end(), name) != analyticsNames.end())
            logged.push_back(entry);
    }
    ASSERT_EQ(logged.size(), received.size());
    ASSERT_GE(received.size(), 20u);
    for (std::size_t i = 0; i < logged.size(); ++i) {
        SCOPED_TRACE(received[i].dump());
        EXPECT_EQ(logged[i]["event"], received[i]["analytics_sdk"]);
        nlohmann::json parameters = logged[i];
        parameters.erase("time");
        parameters.erase("event");
        EXPECT_EQ(parameters, received[i]["parameters"]);
        EXPECT_GE(received[i]["received"].get<double>(), logged[i]["time"].get<double>() - 1e-9);
    }
    // The ad adapters serve: the game's revenue reaches the attribution SDK too.
    EXPECT_NE(events.find("\"attribution\":\"ad_revenue\""), std::string::npos);
}

}  // namespace
