/*
 * Stores the reachability last set in one file-local variable; the getter returns it without
 * asking the system.
 */
#include "engine/platform/Reachability.h"

namespace engine {
namespace {
NetworkReachability gReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}  // namespace

NetworkReachability Network::Reachability() noexcept {
    return gReachability;
}

void Network::SetReachability(NetworkReachability value) noexcept {
    gReachability = value;
}

}  // namespace engine
