// The program's event log as a user's run writes it: the analytics events the game logs, the game's
// own entries, the attribution calls and what the analytics SDK received, with the game's ad adapters
// serving on the SDK stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

// The program's report (standard output) of a run that must end with status 0.
std::string ReportOf(const std::string& arguments) {
    const apptest::ProgramRun run = apptest::RunProgram(arguments);
    EXPECT_EQ(run.Status, 0) << run.Out;
    return run.Out;
}

// A bow asset's Guid, by its name, as the content authors it.
std::string BowGuid(const std::string& name) {
    const auto file = std::filesystem::path(EMOJI_SHOOTER_ASSETS_DIR) / "data" / "weapons" / (name + ".json");
    return nlohmann::json::parse(testsupport::ReadText(file))["fields"]["Guid"].get<std::string>();
}

TEST(ProgramEvents, FiveLevelsLogTheLevelEventsOnceEachAndTheAnalyticsSdkReceivesWhatTheGameLogged) {
    testsupport::TempDir dir("emoji-shooter-events");
    const std::string play = "--fast --autoplay --levels 5 --seed 1 --offline";
    ASSERT_EQ(apptest::RunProgram(play + " --data-dir " + (dir.Path() / "a").string() + " --events " +
                                  (dir.Path() / "a.jsonl").string())
                  .Status,
              0);
    ASSERT_EQ(apptest::RunProgram(play + " --data-dir " + (dir.Path() / "b").string() + " --events " +
                                  (dir.Path() / "b.jsonl").string())
                  .Status,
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

TEST(ProgramEvents, ThirtyLevelsThroughThePanelsLogEveryCoinAndBowAsTheRecordKeepsThem) {
    testsupport::TempDir dir("emoji-shooter-events");
    // No ad fills, so every bow is bought with coins.
    const std::string play = "--fast --autoplay --levels 30 --seed 1 --offline --ads fill=0";
    const auto data = dir.Path() / "a";
    for (const char* run : {"a", "b"})
        ASSERT_EQ(apptest::RunProgram(play + " --data-dir " + (dir.Path() / run).string() + " --events " +
                                      (dir.Path() / (std::string(run) + ".jsonl")).string())
                      .Status,
                  0)
            << run;
    const std::string events = testsupport::ReadText(dir.Path() / "a.jsonl");
    EXPECT_TRUE(events == testsupport::ReadText(dir.Path() / "b.jsonl")) << "two fresh runs differ";

    std::int64_t coins = 0;
    int wins = 0;
    std::map<std::string, int> sources, hows;
    std::vector<std::string> unlocked;
    std::istringstream lines(events);
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line);
        const std::string name = entry.value("event", "");
        if (name == "level_won") ++wins;
        if (name == "coins") {
            coins += std::stoll(entry["delta"].get<std::string>());
            EXPECT_EQ(std::to_string(coins), entry["count"].get<std::string>()) << line;
            ++sources[entry["source"].get<std::string>()];
        }
        if (name == "bow_unlocked") {
            unlocked.push_back(BowGuid(entry["bow"].get<std::string>()));
            ++hows[entry["how"].get<std::string>()];
        }
    }
    EXPECT_EQ(wins, 30);
    EXPECT_EQ(sources["win"], 30);
    EXPECT_GE(sources["purchase"], 1) << "no bow was bought";
    EXPECT_EQ(static_cast<std::size_t>(sources["purchase"]), unlocked.size());

    const auto record = apptest::ReadSaved(data).Record;
    EXPECT_EQ(record["CurrencyData"]["Count"].get<std::int64_t>(), coins);
    std::vector<std::string> saved =
        record["WeaponStorageData"]["WeaponUnlockeds"].get<std::vector<std::string>>();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), BowGuid("bow_standard"));
    saved.erase(saved.begin());
    EXPECT_EQ(unlocked, saved);

    const std::string next =
        ReportOf("--fast --autoplay --levels 1 --seed 1 --offline --data-dir " + data.string());
    EXPECT_TRUE(next.starts_with("level 31  ") || next.find("\nlevel 31  ") != std::string::npos) << next;
    EXPECT_NE(next.find("summary: 1 levels won"), std::string::npos) << next;
}

}  // namespace
