/*
 * Exercises a two-payload channel whose event is optional and is made on demand, either by the
 * OnEventRaised() reader or by RaiseEvent itself. A raise stores param1 and param2, runs the
 * handlers, and writes one Info log line at the end, so a throwing handler leaves the payloads
 * stored but no line. ReadFields fills the payloads and can also attach listeners, each named by
 * an asset and one of its registered methods.
 */
#include "velmora/Core/Channels/TwoParam_Channel_SO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(TwoParam_Channel_SO, RaiseOnAnAssetWithoutEventCreatesOneKeepsThePayloadsAndLogs) {
    TwoParam_Channel_SO<int, std::string> channel;
    ASSERT_FALSE(channel.onEventRaised.has_value());
    // The capture has to exist before the raise, since the log line is written during that call.
    engine::LogCapture log;
    channel.RaiseEvent(3, "three");
    EXPECT_TRUE(channel.onEventRaised.has_value());
    EXPECT_EQ(channel.param1, 3);
    EXPECT_EQ(channel.param2, "three");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Info);
    EXPECT_EQ(log.Entries()[0].Text, "InVokeTwoParam False");
}

TEST(TwoParam_Channel_SO, ReadingTheEventNeverYieldsAnAbsentOneAndWritingReplacesIt) {
    TwoParam_Channel_SO<int, int> channel;
    std::vector<int> seen;
    channel.OnEventRaised().Add([&seen](int a, int b) { seen.push_back(a * 10 + b); });
    EXPECT_TRUE(channel.onEventRaised.has_value());
    EXPECT_EQ(channel.OnEventRaised().Count(), 1u);

    engine::LogCapture log;
    channel.RaiseEvent(1, 2);
    // Writing swaps the whole event, so the handler added above goes with the old one. The first
    // raise records 1 * 10 + 2 = 12; the second would have added 34. Both raises still log, hence
    // the count of 2.
    channel.OnEventRaised(engine::Event<int, int>());
    channel.RaiseEvent(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{12}));
    EXPECT_EQ(log.Count(engine::LogKind::Info), 2u);
}

TEST(TwoParam_Channel_SO, HandlersSeeThePayloadsStoredAndAFailureSkipsTheLogLine) {
    TwoParam_Channel_SO<float, bool> channel;
    float stored = 0;
    // This handler comes before the failing one, so it still runs and finds param1 already set to
    // 0.5.
    channel.OnEventRaised().Add([&](float, bool) { stored = channel.param1; });
    channel.OnEventRaised().Add([](float, bool fail) {
        if (fail) throw std::runtime_error("handler failed");
    });
    engine::LogCapture log;
    EXPECT_THROW(channel.RaiseEvent(0.5f, true), std::runtime_error);
    EXPECT_EQ(stored, 0.5f);
    EXPECT_TRUE(channel.param2);
    EXPECT_FALSE(log.Contains("InVokeTwoParam"));
}

TEST(TwoParam_Channel_SO, ReadsAuthoredPayloads) {
    TwoParam_Channel_SO<int, std::string> channel;
    channel.ReadFields(nlohmann::ordered_json::parse(R"({"param1":7,"param2":"seven"})"));
    EXPECT_EQ(channel.param1, 7);
    EXPECT_EQ(channel.param2, "seven");
    // param1 is valid here; the number given for param2, where text is needed, makes the whole
    // read fail.
    EXPECT_THROW(channel.ReadFields(nlohmann::ordered_json::parse(R"({"param1":8,"param2":8})")),
                 engine::JsonError);
    EXPECT_EQ(channel.param1, 7);  // nothing is stored from a file with a bad field
}

}  // namespace

namespace {

// A listener target that lives in the asset database, with a method whose parameters match the
// channel's payload types.
struct Scoreboard : engine::DataAsset {
    void Post(int points, std::string who) { Lines.push_back(who + " " + std::to_string(points)); }
    std::vector<std::string> Lines;
};

TEST(TwoParam_Channel_SO, AuthoredListenersJoinTheEventAtLoad) {
    // The method and the asset are both in place before ReadFields, because listeners are resolved
    // while the fields are read: the unknown asset further down fails in ReadFields, not at a
    // raise.
    engine::AssetMethods<int, std::string>::Register<Scoreboard>("Post", &Scoreboard::Post);
    auto board = engine::AssetDatabase::Create<Scoreboard>("two-param-scoreboard");
    TwoParam_Channel_SO<int, std::string> channel;
    channel.ReadFields(nlohmann::ordered_json::parse(
        R"({"param1": 1, "onEventRaised": [{"asset": "two-param-scoreboard", "method": "Post"}]})"));
    ASSERT_TRUE(channel.onEventRaised.has_value());
    channel.RaiseEvent(5, "ana");
    EXPECT_EQ(board->Lines, (std::vector<std::string>{"ana 5"}));

    TwoParam_Channel_SO<int, std::string> bad;
    try {
        bad.ReadFields(
            nlohmann::ordered_json::parse(R"({"onEventRaised": [{"asset": "nobody", "method": "Post"}]})"));
        ADD_FAILURE();
    } catch (const engine::JsonError& e) {
        // The path in the message includes the list index, so an author can find the faulty entry
        // among several.
        EXPECT_NE(std::string(e.what()).find("onEventRaised[0].asset"), std::string::npos) << e.what();
    }
    // The database is shared by the whole process, so the scoreboard is dropped here to keep it
    // out of other tests.
    engine::AssetDatabase::Clear();
}

}  // namespace
