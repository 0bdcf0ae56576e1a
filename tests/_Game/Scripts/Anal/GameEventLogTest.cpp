/*
 * Follows the game event log through its ways of working: entries kept in memory, entries handed
 * to a sink, and the fresh start that a new world brings. The simulated clock is stepped by hand,
 * so the JSON text can be compared in full, times included.
 */
#include "_Game/Scripts/Anal/GameEventLog.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace game {
namespace {

TEST(GameEventLogTest, EntriesAreWrittenAsJsonLinesWithTheirGameTime) {
    testsupport::TestWorld world;
    // Six steps of 0.25 s give 1.5 and a seventh gives 1.75; quarters add up exactly in binary.
    world.StepFrames(6, 0.25);
    GameEventLog::Add("target_ticked", {{"target", "0"}, {"emoji", "emoji_cool"}});
    world.StepFrames(1, 0.25);
    GameEventLog::Add("level_won", {{"level", "4"}});
    GameEventLog::Add("emoji_hit", {{"emoji", "say \"hi\""}});
    EXPECT_EQ(GameEventLog::ToJsonLines(),
              "{\"time\":1.5,\"event\":\"target_ticked\",\"target\":\"0\",\"emoji\":\"emoji_cool\"}\n"
              "{\"time\":1.75,\"event\":\"level_won\",\"level\":\"4\"}\n"
              "{\"time\":1.75,\"event\":\"emoji_hit\",\"emoji\":\"say \\\"hi\\\"\"}\n");
    GameEventLog::Clear();
    EXPECT_EQ(GameEventLog::ToJsonLines(), "");
}

TEST(GameEventLogTest, WithASinkEachEntryGoesOutAsItComesAndNothingIsKept) {
    testsupport::TestWorld world;
    world.StepFrames(3, 0.1);
    std::string written;
    GameEventLog::SetSink(
        [&](const GameEventLogEntry& entry) { written += GameEventLog::ToJsonLine(entry); });
    GameEventLog::Add("target_ticked", {{"target", "0"}});
    // Adding 0.1 three times as doubles gives 0.30000000000000004, and a fourth time gives 0.4.
    // The time is written unrounded.
    EXPECT_EQ(written, "{\"time\":0.30000000000000004,\"event\":\"target_ticked\",\"target\":\"0\"}\n");
    world.StepFrames(1, 0.1);
    GameEventLog::Add("level_won", {{"level", "2"}});
    EXPECT_EQ(written.substr(written.find('\n') + 1),
              "{\"time\":0.4,\"event\":\"level_won\",\"level\":\"2\"}\n");
    EXPECT_TRUE(GameEventLog::Entries().empty());
    // An empty sink returns the log to keeping its entries.
    GameEventLog::SetSink({});
    GameEventLog::Add("kept");
    ASSERT_EQ(GameEventLog::Entries().size(), 1u);
}

TEST(GameEventLogTest, ANewWorldStartsWithNoEntryAndNoSink) {
    // Declared outside the first world because the sink refers to it. It stays at 1 after the
    // second world's entry, which shows that the old sink is gone.
    int sunk = 0;
    {
        testsupport::TestWorld world;
        GameEventLog::Add("kept");
        GameEventLog::SetSink([&sunk](const GameEventLogEntry&) { ++sunk; });
        GameEventLog::Add("sunk");
        ASSERT_EQ(sunk, 1);
    }
    EXPECT_TRUE(GameEventLog::Entries().empty());  // no World: nothing
    testsupport::TestWorld next;
    EXPECT_TRUE(GameEventLog::Entries().empty());
    GameEventLog::Add("new");
    EXPECT_EQ(sunk, 1);
    ASSERT_EQ(GameEventLog::Entries().size(), 1u);
    EXPECT_EQ(GameEventLog::Entries()[0].Event, "new");
}

}  // namespace
}  // namespace game
