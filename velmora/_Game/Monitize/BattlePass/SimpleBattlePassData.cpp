/*
 * Derives progress from a single collected count: AddCurrency updates it and the current level,
 * while GetLevelState compares it with the cost of the level asked about. Claims live in two
 * separate lists, one per track, which TryClaim appends to and GetLevelState checks first. The
 * window's dates are parsed from their stored text at each query.
 */
#include "velmora/_Game/Monitize/BattlePass/SimpleBattlePassData.h"

#include <algorithm>

#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/_Game/Monitize/FeatureCounts.h"
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora::battlepass {

SimpleBattlePassData::SimpleBattlePassData(engine::DateTime startDate, engine::DateTime endDate,
                                           std::int32_t maxBpCurrency, std::int32_t maxLevel,
                                           std::int32_t currencyPerLevel)
    : _rawStartDate(FeatureDateText::Write(startDate)),
      _rawEndDate(FeatureDateText::Write(endDate)),
      _battlePassCurrencyMax(maxBpCurrency),
      _currencyPerLevel(currencyPerLevel),
      _maxLevel(maxLevel) {}

// With a cap of 100 and 30 per level, adding 70 to 50 stores 100 and gives level 3.
void SimpleBattlePassData::AddCurrency(std::int32_t currency) {
    _curBattlePassCurrency =
        std::min(featurecounts::Add(_curBattlePassCurrency, currency), _battlePassCurrencyMax);
    // In 64 bits: the lowest count divided by -1 does not fit 32 bits.
    const std::int32_t level =
        _currencyPerLevel == 0
            ? 0
            : featurecounts::Saturate(static_cast<std::int64_t>(_curBattlePassCurrency) / _currencyPerLevel);
    // A jump over several levels raises one event, and a negative amount that lowers the level
    // raises it too.
    if (level == _currentLevel) return;
    _currentLevel = level;
    _eventLevelUp.Invoke();
}

ItemState SimpleBattlePassData::GetLevelState(std::int32_t level, bool isVip) {
    const std::vector<std::int32_t>& track = isVip ? _vipReceived : _normalReceived;
    if (std::find(track.begin(), track.end(), level) != track.end()) return ItemState::Claimed;
    // Answered before the comparison because a negative collected count would fail even against a
    // cost of 0.
    if (level == 0) return ItemState::Unlocked;
    // In 64 bits the product is exact: a huge level never wraps round into Unlocked.
    return _curBattlePassCurrency >= static_cast<std::int64_t>(level) * _currencyPerLevel
               ? ItemState::Unlocked
               : ItemState::Locked;
}

bool SimpleBattlePassData::TryClaim(std::int32_t level, bool isVip) {
    std::vector<std::int32_t>& track = isVip ? _vipReceived : _normalReceived;
    if (std::find(track.begin(), track.end(), level) != track.end()) return false;
    // Reached only when the search found nothing, so a track never holds a level twice.
    track.push_back(level);
    return true;
}

ServiceState SimpleBattlePassData::GetServiceState() {
    return DateTimeExtensions::IsDateInRange(DateTimeExtensions::TimeNow(), GetStartTime(), GetEndTime())
               ? ServiceState::Active
               : ServiceState::Inactive;
}

engine::DateTime SimpleBattlePassData::GetStartTime() {
    return FeatureDateText::Read(_rawStartDate);
}

engine::DateTime SimpleBattlePassData::GetEndTime() {
    return FeatureDateText::Read(_rawEndDate);
}

}  // namespace velmora::battlepass
