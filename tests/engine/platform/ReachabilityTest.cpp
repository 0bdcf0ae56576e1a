#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Reachability, StartsOnTheLocalNetworkAndKeepsWhatIsSet) {
    // Tests that change the value put it back, so this reads the value the process started with.
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    for (NetworkReachability value :  // ends where it started
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Network::SetReachability(value);
        EXPECT_EQ(Network::Reachability(), value);
    }
}

}  // namespace
}  // namespace engine
