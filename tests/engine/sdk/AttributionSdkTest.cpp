/*
 * Drives AttributionSdk through its static functions and checks what it keeps and announces.
 * SendEvent and LogAdRevenue each add one AttributionCall to Calls() and raise Received, unless
 * ThrowOn has named the call, in which case they do neither. Each test builds a TestWorld first,
 * because the call list and the names to throw on belong to the current world and start empty with
 * a new one.
 */
#include "engine/sdk/AttributionSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

using engine::AttributionCall;
using engine::AttributionSdk;

TEST(AttributionSdkTest, RecordsAndAnnouncesCallsInOrder) {
    testsupport::TestWorld world;
    std::vector<std::string> heard;
    AttributionSdk::Received().Add([&heard](const AttributionCall& call) { heard.push_back(call.Name); });

    AttributionSdk::SendEvent("first", {});
    AttributionSdk::LogAdRevenue({"net", engine::MediationNetwork::AdMediationSdk, "USD", 0.5},
                                 {{"z", "1"}, {"a", ""}, {"z", "2"}});
    AttributionSdk::SendEvent("second", {{"k", "v"}});

    const auto& calls = AttributionSdk::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].CallKind, AttributionCall::Kind::Event);
    EXPECT_EQ(calls[0].Name, "first");
    EXPECT_TRUE(calls[0].Values.empty());
    EXPECT_EQ(calls[1].CallKind, AttributionCall::Kind::Revenue);
    EXPECT_EQ(calls[1].Name, AttributionSdk::RevenueCallName);
    EXPECT_EQ(calls[1].Revenue.MonetizationNetwork, "net");
    // Pins the enumerator's number, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(calls[1].Revenue.Mediation), 3);
    EXPECT_EQ(calls[1].Revenue.CurrencyCode, "USD");
    EXPECT_EQ(calls[1].Revenue.Revenue, 0.5);
    // The map as given: its order, a repeated key and an empty text kept.
    EXPECT_EQ(calls[1].Values, (engine::AttributionTextMap{{"z", "1"}, {"a", ""}, {"z", "2"}}));
    EXPECT_EQ(calls[2].Values, (engine::AttributionTextMap{{"k", "v"}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "ad_revenue", "second"}));
}

TEST(AttributionSdkTest, ThrowsOnANamedCallWithoutRecordingIt) {
    testsupport::TestWorld world;
    int heard = 0;
    AttributionSdk::Received().Add([&heard](const AttributionCall&) { ++heard; });
    AttributionSdk::ThrowOn("bad");
    // Names add up: "bad" stays armed. A revenue call has no name of its own, so RevenueCallName
    // is the key that makes it throw.
    AttributionSdk::ThrowOn(AttributionSdk::RevenueCallName);

    EXPECT_THROW(AttributionSdk::SendEvent("bad", {}), engine::AttributionSdkError);
    EXPECT_THROW(AttributionSdk::LogAdRevenue({}, {}), engine::AttributionSdkError);
    AttributionSdk::SendEvent("good", {});
    ASSERT_EQ(AttributionSdk::Calls().size(), 1u);
    EXPECT_EQ(AttributionSdk::Calls()[0].Name, "good");
    // Only "good" was announced; the two throwing calls did not reach the handler.
    EXPECT_EQ(heard, 1);
}

TEST(AttributionSdkTest, AHandlerMayCallAgain) {
    testsupport::TestWorld world;
    std::vector<std::string> heard;
    AttributionSdk::Received().Add([&heard](const AttributionCall& call) {
        heard.push_back(call.Name);
        // The name check ends the recursion, since "inner" comes back through this same handler.
        if (call.Name == "outer") AttributionSdk::SendEvent("inner", {});
    });
    AttributionSdk::SendEvent("outer", {{"k", "v"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
    ASSERT_EQ(AttributionSdk::Calls().size(), 2u);
    // The nested call was appended while "outer" was still being announced, and the first entry
    // must survive that intact.
    EXPECT_EQ(AttributionSdk::Calls()[0].Values, (engine::AttributionTextMap{{"k", "v"}}));
}

TEST(AttributionSdkTest, ANewWorldHasReceivedNothingAndThrowsOnNothing) {
    {
        testsupport::TestWorld world;
        AttributionSdk::ThrowOn("e");
        AttributionSdk::SendEvent("other", {});
    }
    testsupport::TestWorld world;
    EXPECT_TRUE(AttributionSdk::Calls().empty());
    AttributionSdk::SendEvent("e", {});
    EXPECT_EQ(AttributionSdk::Calls().size(), 1u);
}

}  // namespace
