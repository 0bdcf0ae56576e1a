// The program with the game's ad adapters and analytics wrappers on the SDK stand-ins: ads at the
// policy's points, no ad at all when nothing fills, and remote values that change the policy and the
// loading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using apptest::EventLines;
using apptest::Events;
using apptest::ProgramRun;
using apptest::RunProgram;

const std::string Play = "--fast --autoplay --seed 1 --offline";

double StartupTime(const std::vector<nlohmann::json>& lines, const std::string& step) {
    for (const auto& line : lines)
        if (line.value("startup", "") == step) return line["time"].get<double>();
    ADD_FAILURE() << "no startup step " << step;
    return -1;
}

TEST(ProgramAds, WithEveryLoadFilledInterstitialsShowAndTheirEventsMatchTheSavedCounter) {
    testsupport::TempDir dir("emoji-shooter-ads");
    const auto data = dir.Path() / "data";
    const ProgramRun run = RunProgram(Play + " --levels 30 --ads fill=1,fail=0,seed=1 --data-dir " +
                                      data.string() + " --events " + (dir.Path() / "e.jsonl").string());
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find("summary: 30 levels won"), std::string::npos) << run.Out;
    const auto lines = EventLines(dir.Path() / "e.jsonl");
    // Every five-fold claim is granted, and its rewarded ad caps the interstitial of the claim and
    // of the next level's start (one capping clock for both formats).
    const auto rewarded = Events(lines, "ads_reward_show");
    const auto shown = Events(lines, "ads_inter_show");
    EXPECT_GT(rewarded.size(), 10u);
    for (const auto& show : rewarded)
        EXPECT_TRUE(show["placement"] == "victory_x5_reward" || show["placement"] == "claim_bow")
            << show.dump();
    const apptest::Saved saved = apptest::ReadSaved(data);
    EXPECT_EQ(saved.InterWatchedCount, static_cast<int>(shown.size()));
    EXPECT_EQ(saved.RewardWatchedCount, static_cast<int>(rewarded.size()));
    EXPECT_TRUE(Events(lines, "ads_inter_fail").empty());
    EXPECT_TRUE(Events(lines, "ads_reward_fail").empty());
    // Every full-screen ad shown paid; the banner and the medium rectangle pay at their refreshes. The
    // mediation adapter's revenue passes the bridge's filter.
    EXPECT_GT(Events(lines, "ad_revenue_pain").size(), shown.size() + rewarded.size());
}

TEST(ProgramAds, WithNothingFilledThirtyLevelsAreWonWithoutAnAd) {
    testsupport::TempDir dir("emoji-shooter-ads");
    const auto data = dir.Path() / "data";
    const ProgramRun run = RunProgram(Play + " --levels 30 --ads fill=0 --data-dir " + data.string() +
                                      " --events " + (dir.Path() / "e.jsonl").string());
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find("summary: 30 levels won"), std::string::npos) << run.Out;
    const auto lines = EventLines(dir.Path() / "e.jsonl");
    EXPECT_EQ(Events(lines, "level_won").size(), 30u);
    for (const char* name : {"ads_inter_show", "ads_reward_show", "ads_inter_load", "ad_impression"})
        EXPECT_TRUE(Events(lines, name).empty()) << name;
    // Every load was tried and failed.
    EXPECT_FALSE(Events(lines, "ads_inter_fail").empty());
    for (const auto& line : lines)
        EXPECT_FALSE(line.contains("attribution") &&
                     line["attribution"].get<std::string>().ends_with("displayed"))
            << line.dump();
    const apptest::Saved saved = apptest::ReadSaved(data);
    EXPECT_EQ(saved.InterWatchedCount, 0);
    EXPECT_EQ(saved.RewardWatchedCount, 0);
    EXPECT_EQ(saved.Record["LevelData"]["CurrentLevel"], 31);
}

TEST(ProgramAds, RemoteValuesTurnOffTheStartInterstitialAndShortenTheLoadingScreen) {
    testsupport::TempDir dir("emoji-shooter-ads");
    const auto data = (dir.Path() / "data").string();
    const auto values = dir.Path() / "remote.json";
    testsupport::WriteText(
        values, R"({"drag_to_move_inter": "False", "min_loading_duration": "0", "inter_capping": "30"})");
    const std::string remote = " --remote-config " + values.string();
    const std::string ads = " --ads fill=1,fail=0,seed=1";
    auto events = [&](const char* name) { return (dir.Path() / name).string(); };

    // The mediation adapter's ready test is asked once by every interstitial request that reaches it.
    // With every five-fold claim granted, the only ones are the start of play's "drag_to_move".
    const auto readyAsked = [](const std::string& errors) {
        int asked = 0;
        for (auto at = errors.find("Max Inter Ready"); at != std::string::npos;
             at = errors.find("Max Inter Ready", at + 1))
            ++asked;
        return asked;
    };
    const ProgramRun first =
        RunProgram(Play + " --levels 30" + ads + remote + " --data-dir " + data + " --events " + events("a"),
                   dir.Path() / "a.err");
    ASSERT_EQ(first.Status, 0) << first.Out;
    const auto played = EventLines(events("a"));
    for (const auto& show : Events(played, "ads_inter_show")) EXPECT_NE(show["placement"], "drag_to_move");
    EXPECT_EQ(readyAsked(testsupport::ReadText(dir.Path() / "a.err")), 0);
    const ProgramRun defaults =
        RunProgram(Play + " --levels 30" + ads + " --data-dir " + (dir.Path() / "defaults").string(),
                   dir.Path() / "d.err");
    ASSERT_EQ(defaults.Status, 0) << defaults.Out;
    EXPECT_GT(readyAsked(testsupport::ReadText(dir.Path() / "d.err")), 20);

    // A returning player's loading screen ends 1 s after the start-up gate opens (its bar's last fill)
    // instead of at the 4 s minimum.
    const ProgramRun again =
        RunProgram(Play + " --levels 1" + ads + remote + " --data-dir " + data + " --events " + events("b"));
    ASSERT_EQ(again.Status, 0) << again.Out;
    const auto shortened = EventLines(events("b"));
    const double gate = StartupTime(shortened, "gate_open");
    EXPECT_NEAR(StartupTime(shortened, "loading_closed"), gate + 1.0, 1.5 / 120);
    EXPECT_LT(gate + 1.0, 3.9);

    const ProgramRun plain =
        RunProgram(Play + " --levels 1" + ads + " --data-dir " + data + " --events " + events("c"));
    ASSERT_EQ(plain.Status, 0) << plain.Out;
    const auto kept = EventLines(events("c"));
    EXPECT_NEAR(StartupTime(kept, "gate_open"), gate, 1e-9);
    EXPECT_GE(StartupTime(kept, "loading_closed"), 4.0);
}

TEST(ProgramAds, MalformedAdsOrRemoteValuesAreRefusedWithStatus2BeforeAnythingIsWritten) {
    testsupport::TempDir dir("emoji-shooter-ads");
    const auto data = dir.Path() / "data";
    const auto values = dir.Path() / "remote.json";
    struct Case {
        std::string arguments;
        std::string remote;  // the file's text, when the case writes one
        std::string named;
    };
    const std::vector<Case> cases = {
        {"--ads fill=2", "", "outside [0, 1]"},
        {"--ads volume=1", "", "unknown key 'volume'"},
        {"--ads seed=x", "", "seed 'x'"},
        {"--remote-config " + values.string(), "[1]", "not a JSON object"},
        {"--remote-config " + values.string(), R"({"inter_capping": 30})", "\"inter_capping\" is number"},
        {"--remote-config " + values.string(), "{", "not JSON"},
        {"--remote-config " + (dir.Path() / "none.json").string(), "", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + " " + c.remote);
        if (!c.remote.empty()) testsupport::WriteText(values, c.remote);
        const std::string command = std::string(EMOJI_SHOOTER_PROGRAM) + " " + Play + " --levels 1 " +
                                    c.arguments + " --data-dir " + data.string() + " 2>&1";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = ::pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(data)) << "nothing written";
    }
}

}  // namespace
