/*
 * Holds a one-time reward whose window is stored as FeatureDateText text, so the date getters
 * parse on each call, while _itemState alone decides whether the reward can still be taken.
 */
#include "velmora/_Game/Monitize/HourlyReward/SimpleOnlineRewardData.h"

#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora::onlinereward {

SimpleOnlineRewardData::SimpleOnlineRewardData(engine::DateTime start, engine::DateTime end)
    : _rawStartDateTime(FeatureDateText::Write(start)), _rawEndDateTime(FeatureDateText::Write(end)) {}

engine::DateTime SimpleOnlineRewardData::GetFreeStartDateTime() {
    return FeatureDateText::Read(_rawStartDateTime);
}

engine::DateTime SimpleOnlineRewardData::GetFreeEndDateTime() {
    return FeatureDateText::Read(_rawEndDateTime);
}

bool SimpleOnlineRewardData::TryReceiveFree() {
    if (_itemState == ItemState::Claimed) return false;
    // Only the state changes here; handing out the reward is left to the caller that gets true.
    _itemState = ItemState::Claimed;
    return true;
}

}  // namespace velmora::onlinereward
