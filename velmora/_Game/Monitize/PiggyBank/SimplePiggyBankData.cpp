/*
 * Keeps savings under a cap and moves a state from Locked through Unlocked to Claimed: AddCurrency
 * unlocks, TryBreak claims.
 */
#include "velmora/_Game/Monitize/PiggyBank/SimplePiggyBankData.h"

#include <algorithm>

#include "velmora/_Game/Monitize/FeatureCounts.h"
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora::piggybank {

SimplePiggyBankData::SimplePiggyBankData(engine::DateTime startDateTime, engine::DateTime endDateTime,
                                         std::int32_t max, std::int32_t threshold)
    : _rawStartDateTime(FeatureDateText::Write(startDateTime)),
      _rawEndDateTime(FeatureDateText::Write(endDateTime)),
      _max(max),
      _threshold(threshold) {}

engine::DateTime SimplePiggyBankData::GetStartDateTime() {
    return FeatureDateText::Read(_rawStartDateTime);
}

engine::DateTime SimplePiggyBankData::GetEndDateTime() {
    return FeatureDateText::Read(_rawEndDateTime);
}

void SimplePiggyBankData::AddCurrency(std::int32_t count) {
    // With a cap of 100 and a threshold of 80, adding 50 to 70 stores 100 and unlocks. A cap below
    // the threshold would keep the bank from ever unlocking.
    _cur = std::min(featurecounts::Add(_cur, count), _max);
    if (_cur >= _threshold) _itemState = ItemState::Unlocked;
}

bool SimplePiggyBankData::TryBreak() {
    if (_itemState != ItemState::Unlocked) return false;
    // Leaving Unlocked makes an immediate second call return false.
    _itemState = ItemState::Claimed;
    return true;
}

}  // namespace velmora::piggybank
