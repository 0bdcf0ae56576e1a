#pragma once
// A free reward offered in a date window (dates of the trusted clock).
#include "engine/text/DateTime.h"
#include "velmora/Common/ItemState.h"

namespace velmora::onlinereward {

class IOnlineReward {
public:
    virtual ~IOnlineReward() = default;

    virtual engine::DateTime GetFreeStartDateTime() = 0;
    virtual engine::DateTime GetFreeEndDateTime() = 0;
    virtual ItemState GetItemState() = 0;
    virtual bool TryReceiveFree() = 0;
};

}  // namespace velmora::onlinereward
