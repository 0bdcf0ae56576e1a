#pragma once
// The soft currency as game code and panels see it, whatever class keeps it.
#include <cstdint>
#include <string>

#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora::currency {

class IGameCurrency {
public:
    virtual ~IGameCurrency() = default;

    virtual std::int32_t GetCurrentCurrency() = 0;
    // The largest count the currency can hold.
    virtual std::int32_t GetMaxCurrencyContain() = 0;
    // Each of the three changes the count and returns the new count.
    virtual std::int32_t Set(std::int32_t count, const std::string& source) = 0;
    virtual std::int32_t Add(std::int32_t count, const std::string& source) = 0;
    virtual std::int32_t Remove(std::int32_t count, const std::string& source) = 0;
    // Raised when the count changes.
    virtual SequeneEventControl<>& GetEventCurrencyChanged() = 0;
};

}  // namespace velmora::currency
