#pragma once
// The state of a time-limited feature, and the interface of features that expose it.
#include <cstdint>

namespace velmora {

enum class ServiceState : std::int32_t { Inactive = 0, Active = 1, Expired = 2 };

class IServiceState {
public:
    virtual ~IServiceState() = default;
    virtual ServiceState GetServiceState() = 0;
    virtual ServiceState SetServiceState(ServiceState serviceState) = 0;
};

}  // namespace velmora
