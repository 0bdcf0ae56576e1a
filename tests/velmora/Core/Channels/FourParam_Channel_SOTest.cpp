/*
 * Checks a channel with four typed payloads: a raise stores all four before calling subscribers,
 * and a bad authored field is refused without changing the others.
 */
#include "velmora/Core/Channels/FourParam_Channel_SO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/data/Json.h"

namespace {

TEST(FourParam_Channel_SO, RaiseStoresThePayloadsThenCallsEachSubscriber) {
    FourParam_Channel_SO<int, int, std::string, double> channel;
    channel.RaiseEvent(1, 2, "x", 0.5);
    EXPECT_EQ(channel.param1, 1);
    EXPECT_EQ(channel.param2, 2);
    EXPECT_EQ(channel.param3, "x");
    EXPECT_EQ(channel.param4, 0.5);

    std::string seen;
    channel.OnEventRaised += [&](int a, int b, std::string c, double d) {
        // Comparing d with the channel's own field proves the payload was stored before the call:
        // 3 + 4 gives "7", then "y", then "1" for true.
        seen = std::to_string(a + b) + c + std::to_string(d == channel.param4);
    };
    channel.RaiseEvent(3, 4, "y", 2.0);
    EXPECT_EQ(seen, "7y1");
}

TEST(FourParam_Channel_SO, AFailingSubscriberReachesThePublisher) {
    FourParam_Channel_SO<int, int, int, int> channel;
    channel.OnEventRaised += [](int, int, int, int) { throw std::runtime_error("bad"); };
    EXPECT_THROW(channel.RaiseEvent(1, 2, 3, 4), std::runtime_error);
    // The payloads stay stored although the subscriber threw.
    EXPECT_EQ(channel.param4, 4);
}

TEST(FourParam_Channel_SO, ABadAuthoredPayloadIsRefusedNamingItsField) {
    FourParam_Channel_SO<int, int, int, bool> channel;
    try {
        channel.ReadFields(nlohmann::ordered_json::parse(R"({"param1":1,"param4":1})"));
        ADD_FAILURE() << "a number was accepted as a bool";
    } catch (const engine::JsonError& e) {
        EXPECT_EQ(e.Path(), "param4");
    }
    // param1 was valid and comes first, yet it stays 0, so a refused payload is not applied in
    // part.
    EXPECT_EQ(channel.param1, 0);
}

}  // namespace
