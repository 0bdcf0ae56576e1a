#pragma once
// Currency saved up to a cap, which may be broken open once a threshold is reached.
#include <cstdint>

#include "engine/text/DateTime.h"
#include "velmora/Common/ItemState.h"

namespace velmora::piggybank {

class IPiggyBank {
public:
    virtual ~IPiggyBank() = default;

    virtual engine::DateTime GetStartDateTime() = 0;
    virtual engine::DateTime GetEndDateTime() = 0;
    virtual std::int32_t GetCurCurrency() = 0;
    virtual std::int32_t GetMaxCurrency() = 0;
    virtual std::int32_t GetThreshold() = 0;
    virtual void AddCurrency(std::int32_t count) = 0;
    virtual ItemState GetItemState() = 0;
    virtual bool TryBreak() = 0;
};

}  // namespace velmora::piggybank
