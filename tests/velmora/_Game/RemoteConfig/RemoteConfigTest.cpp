/*
 * Checks the static hub that passes a remote-config map to its listeners. A hand-over calls them
 * in the order they were added, each with the caller's own map, and also writes a trace and sets a
 * flag. Nothing is replayed to a listener added later, and the flag and the listeners last only as
 * long as the current World.
 */
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::RemoteConfig;
using velmora::RemoteConfigData;
using velmora::SuperDataType;

class RemoteConfigTest : public ::testing::Test {
protected:
    // Every map a listener heard, by address (the hub hands the caller's map itself).
    std::vector<const RemoteConfigData*> heard;
    engine::Action<const RemoteConfigData&> listener{
        [this](const RemoteConfigData& d) { heard.push_back(&d); }};
    // Declared last, so it is destroyed first, while the listener and the vector it writes to
    // still exist.
    std::unique_ptr<testsupport::TestWorld> world = std::make_unique<testsupport::TestWorld>();
};

TEST_F(RemoteConfigTest, AnEmptyMapIsHandedOverAndSetsTheFlag) {
    RemoteConfig::ReceiveConfigEvent().Add(listener);
    EXPECT_FALSE(RemoteConfig::IsReceiveRemoteConfig());
    const RemoteConfigData empty;
    RemoteConfig::InvokeReceiveData(empty);
    EXPECT_TRUE(RemoteConfig::IsReceiveRemoteConfig());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], &empty);
}

TEST_F(RemoteConfigTest, TwoHandOversReachEveryListenerTwiceAndALateListenerOnlyTheNext) {
    RemoteConfig::ReceiveConfigEvent().Add(listener);
    RemoteConfigData data{{"inter_capping", SuperDataType("30")}};
    // TakeTraces is asked for because the check below reads a Trace entry.
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    RemoteConfig::InvokeReceiveData(data);
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Trace, R"(Remote config data received {"inter_capping":"30"})"));
    int late = 0;
    RemoteConfig::ReceiveConfigEvent().Add(
        engine::Action<const RemoteConfigData&>([&](const RemoteConfigData&) { ++late; }));
    EXPECT_EQ(late, 0);
    RemoteConfig::InvokeReceiveData(data);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(RemoteConfig::IsReceiveRemoteConfig());
}

TEST_F(RemoteConfigTest, AMapWhoseTraceCannotBeWrittenStillReachesItsListeners) {
    RemoteConfig::ReceiveConfigEvent().Add(listener);
    // The bytes 0xff and 0xfe cannot occur in UTF-8, so this map has no valid JSON text. The
    // failed trace is logged as one exception and the dispatch goes on.
    const RemoteConfigData data{{"min_loading_duration", SuperDataType(std::string("\xff\xfe"))},
                                {"none", SuperDataType(nullptr)}};
    engine::LogCapture log;
    RemoteConfig::InvokeReceiveData(data);
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], &data);
    EXPECT_TRUE(RemoteConfig::IsReceiveRemoteConfig());
}

TEST_F(RemoteConfigTest, AFailingListenerStopsTheDispatchAndReachesTheCaller) {
    RemoteConfig::ReceiveConfigEvent().Add(engine::Action<const RemoteConfigData&>(
        [](const RemoteConfigData&) { throw std::runtime_error("bad"); }));
    // Added after the throwing listener, so an empty list shows that the dispatch stopped before
    // reaching this one.
    RemoteConfig::ReceiveConfigEvent().Add(listener);
    EXPECT_THROW(RemoteConfig::InvokeReceiveData({}), std::runtime_error);
    EXPECT_TRUE(heard.empty());
}

TEST_F(RemoteConfigTest, ANewWorldStartsWithoutListenersOrTheFlag) {
    RemoteConfig::ReceiveConfigEvent().Add(listener);
    RemoteConfig::InvokeReceiveData({});
    // Resetting first ends the old World before the new one is built; a plain assignment would
    // build the new one while the old still existed.
    world.reset();
    world = std::make_unique<testsupport::TestWorld>();
    EXPECT_FALSE(RemoteConfig::IsReceiveRemoteConfig());
    EXPECT_EQ(RemoteConfig::ReceiveConfigEvent().Count(), 0u);
}

}  // namespace
