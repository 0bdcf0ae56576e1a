/*
 * Checks how the network state is polled and turned into a static flag, an event and a log line.
 * Each test sets the reachability by hand, lets Internet::Ins() create the component, which polls
 * at once, and steps the world for later polls. An event or log line is expected only when the
 * flag changes, and the flag starts out true.
 */
#include "velmora/Core/Internet/Internet.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using engine::NetworkReachability;
using velmora::Internet;

class InternetTest : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    // The reachability belongs to the engine and outlives a world, so it is reset both before and
    // after a test; otherwise one test's lost network would be the next one's start.
    static void Restore() {
        engine::Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Reads the flag from inside the handler, which shows that it already holds the new value when
    // the event is raised.
    void CountChanges() {
        Internet::OnInternetStateChange.Add([this] { seenAtRaise.push_back(Internet::IsAvaiable); });
    }

    engine::World world;
    std::vector<bool> seenAtRaise;  // IsAvaiable as each raise saw it
};

TEST_F(InternetTest, StartingWithoutNetworkLogsAndRaisesAtTheFirstPoll) {
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    CountChanges();
    engine::LogCapture log;
    // No step follows before the checks, so this call alone has done the first poll.
    Internet::Ins();
    EXPECT_FALSE(Internet::IsAvaiable);
    EXPECT_EQ(seenAtRaise, std::vector<bool>{false});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Info);
    EXPECT_EQ(log.Entries()[0].Text, "Internet is unavaiable");

    world.Step(0.125);  // unchanged: nothing more
    EXPECT_EQ(seenAtRaise.size(), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(InternetTest, StartingWithNetworkLogsNothing) {
    for (NetworkReachability reachable : {NetworkReachability::ReachableViaLocalAreaNetwork,
                                          NetworkReachability::ReachableViaCarrierDataNetwork}) {
        engine::Network::SetReachability(reachable);
        CountChanges();
        engine::LogCapture log;
        Internet* internet = Internet::Ins();
        world.Step(0.125);
        EXPECT_TRUE(Internet::IsAvaiable);
        EXPECT_TRUE(seenAtRaise.empty());
        EXPECT_EQ(log.Entries().size(), 0u);
        world.DestroyImmediate(internet->GetGameObject());  // the next case starts a fresh one
    }
}

// A time scale of 0 freezes scaled time, so a poll that waited on it would never come. One step of
// 0.125 per change has to be enough for a poll.
TEST_F(InternetTest, ChangesAreSeenWithinAPollIntervalOfRealTimeEvenAtTimeScaleZero) {
    CountChanges();
    Internet::Ins();
    engine::Time::SetTimeScale(0.0f);
    engine::LogCapture log;
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    world.Step(0.125);
    engine::Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    world.Step(0.125);
    EXPECT_EQ(seenAtRaise, (std::vector<bool>{false, true}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Text, "Internet is unavaiable");
    EXPECT_EQ(log.Entries()[1].Text, "Internet is avaiable");
}

// Each of the two steps is long enough for a poll, yet the flag keeps its last value although the
// network is gone.
TEST_F(InternetTest, ADisabledComponentStopsPolling) {
    CountChanges();
    Internet* internet = Internet::Ins();
    internet->SetEnabled(false);
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    world.Step(0.125);
    world.Step(0.125);
    EXPECT_TRUE(Internet::IsAvaiable);
    EXPECT_TRUE(seenAtRaise.empty());
}

TEST(InternetAcrossWorlds, ANewWorldStartsAvailableAndDeafToTheLastWorldsHandlers) {
    int heard = 0;
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    {
        engine::World world;
        Internet::OnInternetStateChange.Add([&heard] { ++heard; });
        Internet::Ins();
        ASSERT_FALSE(Internet::IsAvaiable);
        ASSERT_EQ(heard, 1);
    }
    engine::World next;
    EXPECT_TRUE(Internet::IsAvaiable);
    EXPECT_EQ(Internet::OnInternetStateChange.Count(), 0u);
    Internet::Ins();  // the first poll sees no network again: this World's own change
    EXPECT_FALSE(Internet::IsAvaiable);
    EXPECT_EQ(heard, 1);
    // This test has no fixture to restore the network, so it does so itself.
    engine::Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
