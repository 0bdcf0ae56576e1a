// The soak: the player stand-in plays many levels on a fresh data folder while the ad stand-ins fill
// 70 % of their loads and fail 20 % of their shows, so ads are shown, refused (not loaded, capped) and
// fail at random; the run is never stuck and what its log, its summary and its saved records say
// agrees. The hundred-level version runs with the other program tests; the thousand-level one is
// labelled long and runs on its own (ctest -L long); the sanitizer build runs neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using apptest::Events;

constexpr int CoinsPerWin = 100;

std::string SoakArguments(int levels, const std::filesystem::path& data, const std::filesystem::path& log) {
    return "--fast --autoplay --levels " + std::to_string(levels) +
           " --seed 7 --offline --ads fill=0.7,fail=0.2,seed=7 --data-dir " + data.string() + " --events " +
           log.string();
}

void ExpectSoakAgrees(int levels, const apptest::ProgramRun& run, const std::filesystem::path& data,
                      const std::filesystem::path& log) {
    ASSERT_EQ(run.Status, 0) << run.Out.substr(run.Out.size() > 4000 ? run.Out.size() - 4000 : 0);
    EXPECT_NE(run.Out.find("summary: " + std::to_string(levels) + " levels won"), std::string::npos);
    int won = 0;
    for (std::size_t at = run.Out.find("  won\n"); at != std::string::npos;
         at = run.Out.find("  won\n", at + 1))
        ++won;
    EXPECT_EQ(won, levels);
    EXPECT_EQ(run.Out.find("  left\n"), std::string::npos) << "no level was left before it was won";

    const auto lines = apptest::EventLines(log);
    const auto wins = Events(lines, "level_won");
    EXPECT_EQ(static_cast<int>(wins.size()), levels);
    EXPECT_EQ(static_cast<int>(Events(lines, "g_game_end").size()), levels);
    const apptest::Saved saved = apptest::ReadSaved(data);
    EXPECT_EQ(saved.Record["LevelData"]["CurrentLevel"], levels + 1);
    // Every change of the coins is logged: the deltas chain from 0 to the saved count, and every win
    // paid its coins.
    long long coins = 0;
    int paidWins = 0;
    for (const auto& entry : Events(lines, "coins")) {
        coins += std::stoll(entry["delta"].get<std::string>());
        EXPECT_EQ(std::to_string(coins), entry["count"].get<std::string>()) << entry.dump();
        if (entry["source"] == "win") {
            ++paidWins;
            EXPECT_EQ(entry["delta"], std::to_string(CoinsPerWin)) << entry.dump();
        }
    }
    EXPECT_EQ(saved.Record["CurrencyData"]["Count"].get<long long>(), coins);
    EXPECT_EQ(paidWins, levels);
    // Every bow won is logged, and the record holds the standard bow and those.
    const auto bows = Events(lines, "bow_unlocked");
    EXPECT_EQ(saved.Record["WeaponStorageData"]["WeaponUnlockeds"].size(), bows.size() + 1);

    const auto interShown = Events(lines, "ads_inter_show");
    const auto rewardShown = Events(lines, "ads_reward_show");
    EXPECT_EQ(saved.InterWatchedCount, static_cast<int>(interShown.size()));
    EXPECT_EQ(saved.RewardWatchedCount, static_cast<int>(rewardShown.size()));
    // Shown, and failing: display failures and failed loads both report a "_fail" event. The two
    // formats share one capping clock, so a five-fold claim's rewarded ad usually caps the claim's
    // interstitial that follows.
    EXPECT_GT(interShown.size() + rewardShown.size(), static_cast<std::size_t>(levels / 4));
    EXPECT_GT(Events(lines, "ads_inter_fail").size() + Events(lines, "ads_reward_fail").size(),
              static_cast<std::size_t>(levels / 20));
    // The analytics SDK received every one of them.
    int delivered = 0;
    for (const auto& line : lines)
        if (line.value("analytics_sdk", "") == "ads_inter_show" ||
            line.value("analytics_sdk", "") == "ads_reward_show")
            ++delivered;
    EXPECT_EQ(delivered, static_cast<int>(interShown.size() + rewardShown.size()));
}

TEST(ProgramSoak, AHundredLevelsUnderRandomAdFailuresAgreeAndTwoRunsWriteTheSameLog) {
    testsupport::TempDir dir("emoji-shooter-soak");
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const auto data = dir.Path() / name;
        const auto log = dir.Path() / (std::string(name) + ".jsonl");
        const apptest::ProgramRun run = apptest::RunProgram(SoakArguments(100, data, log));
        ExpectSoakAgrees(100, run, data, log);
    }
    EXPECT_TRUE(testsupport::ReadText(dir.Path() / "a.jsonl") ==
                testsupport::ReadText(dir.Path() / "b.jsonl"))
        << "the same event log, byte for byte";
}

TEST(ProgramSoak, AThousandLevelsUnderRandomAdFailuresAgree) {
    testsupport::TempDir dir("emoji-shooter-soak");
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "events.jsonl";
    ExpectSoakAgrees(1000, apptest::RunProgram(SoakArguments(1000, data, log)), data, log);
}

}  // namespace
