#pragma once
// The device's network reachability, as the platform reports it.
//
// Contract:
// - One process-wide value, read and written on the main thread only.
// - It starts as ReachableViaLocalAreaNetwork and changes only through SetReachability: the program
//   sets it from what the platform reports, tests set it by hand. Reading it never blocks.
namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability() noexcept;
    static void SetReachability(NetworkReachability value) noexcept;
};

}  // namespace engine
