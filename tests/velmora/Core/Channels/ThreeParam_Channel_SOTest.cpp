/*
 * Checks that a three-payload channel stores param1 to param3 before it calls its subscribers,
 * lets their exceptions out to the caller, and reads the same three fields from authored JSON.
 */
#include "velmora/Core/Channels/ThreeParam_Channel_SO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ThreeParam_Channel_SO, RaiseStoresThePayloadsThenCallsEachSubscriber) {
    ThreeParam_Channel_SO<int, std::string, bool> channel;
    channel.RaiseEvent(1, "one", true);
    EXPECT_EQ(channel.param1, 1);
    EXPECT_EQ(channel.param2, "one");
    EXPECT_TRUE(channel.param3);

    std::string seen;
    // Added twice, the listener runs twice, and each run appends 2, "two", F and the stored
    // param1. A store made after the calls would give "2twoF1;" here.
    const engine::Action<int, std::string, bool> listener = [&](int a, std::string b, bool c) {
        seen += std::to_string(a) + b + (c ? "T" : "F") + std::to_string(channel.param1) + ";";
    };
    channel.OnEventRaised += listener;
    channel.OnEventRaised += listener;
    channel.RaiseEvent(2, "two", false);
    EXPECT_EQ(seen, "2twoF2;2twoF2;");
}

TEST(ThreeParam_Channel_SO, AFailingSubscriberReachesThePublisher) {
    ThreeParam_Channel_SO<int, int, int> channel;
    channel.OnEventRaised += [](int, int, int) { throw std::out_of_range("bad"); };
    EXPECT_THROW(channel.RaiseEvent(1, 2, 3), std::out_of_range);
    EXPECT_EQ(channel.param3, 3);
}

TEST(ThreeParam_Channel_SO, ReadsAuthoredPayloads) {
    ThreeParam_Channel_SO<int, std::string, float> channel;
    // param2 is absent from the text, which is no error: it keeps its empty default.
    channel.ReadFields(nlohmann::ordered_json::parse(R"({"param1":4,"param3":0.5})"));
    EXPECT_EQ(channel.param1, 4);
    EXPECT_EQ(channel.param2, "");
    EXPECT_EQ(channel.param3, 0.5f);
}

}  // namespace
