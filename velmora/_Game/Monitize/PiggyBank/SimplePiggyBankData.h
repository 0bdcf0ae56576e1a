#pragma once
// Currency saved up to a cap, which may be broken open once a threshold is reached.
//
// Contract:
// - The constructor keeps the window as text (FeatureDateText; the getters read it back, to the
//   second); no operation consults the window.
// - AddCurrency(count): saved = min(saved + count, max), the sum saturating at the 32-bit range; then,
//   when saved >= threshold, the bank is Unlocked (also after it was broken: breaking does not empty
//   it).
// - TryBreak(): when Unlocked, the bank becomes Claimed and the call returns true; when Locked or
//   Claimed it returns false. The saved currency stays: paying it out is the host's business.
#include <string>

#include "velmora/_Game/Monitize/PiggyBank/IPiggyBank.h"

namespace velmora::piggybank {

class SimplePiggyBankData : public IPiggyBank {
public:
    SimplePiggyBankData(engine::DateTime startDateTime, engine::DateTime endDateTime, std::int32_t max,
                        std::int32_t threshold);

    engine::DateTime GetStartDateTime() override;
    engine::DateTime GetEndDateTime() override;
    std::int32_t GetCurCurrency() override { return _cur; }
    std::int32_t GetMaxCurrency() override { return _max; }
    std::int32_t GetThreshold() override { return _threshold; }
    void AddCurrency(std::int32_t count) override;
    ItemState GetItemState() override { return _itemState; }
    bool TryBreak() override;

private:
    std::string _rawStartDateTime;
    std::string _rawEndDateTime;
    std::int32_t _cur = 0;
    std::int32_t _max;
    std::int32_t _threshold;
    ItemState _itemState = ItemState::Locked;
};

}  // namespace velmora::piggybank
