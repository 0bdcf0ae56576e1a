#pragma once
// A free reward that can be taken once; its window is information for the host.
//
// Contract:
// - The constructor keeps both dates as text (FeatureDateText: to the second, the same text under
//   every culture) and starts Unlocked. GetFreeStartDateTime / GetFreeEndDateTime read the text back
//   at every call, without the fraction of a second.
// - TryReceiveFree(): the first call makes the reward Claimed and returns true; every later call
//   returns false. The window is not consulted.
#include <string>

#include "velmora/_Game/Monitize/HourlyReward/IOnlineReward.h"

namespace velmora::onlinereward {

class SimpleOnlineRewardData : public IOnlineReward {
public:
    SimpleOnlineRewardData(engine::DateTime start, engine::DateTime end);

    engine::DateTime GetFreeStartDateTime() override;
    engine::DateTime GetFreeEndDateTime() override;
    ItemState GetItemState() override { return _itemState; }
    bool TryReceiveFree() override;

private:
    std::string _rawStartDateTime;
    std::string _rawEndDateTime;
    ItemState _itemState = ItemState::Unlocked;
};

}  // namespace velmora::onlinereward
