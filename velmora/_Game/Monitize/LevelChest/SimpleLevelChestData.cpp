/*
 * Tracks a chest level bought with collected currency, and which levels' chests were claimed.
 * Prices and rewards come through Table(), which throws until a table is set, so
 * SetLevelChestDataSO must come before pricing or levelling; adding currency and claiming work
 * without it. AddCurrency just collects: levelling takes a separate LevelUp call.
 */
#include "velmora/_Game/Monitize/LevelChest/SimpleLevelChestData.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "velmora/_Game/Monitize/FeatureCounts.h"
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora::levelchest {

SimpleLevelChestData::SimpleLevelChestData(engine::DateTime startDate, engine::DateTime endDate)
    : _rawStartTime(FeatureDateText::Write(startDate)), _rawEndTime(FeatureDateText::Write(endDate)) {}

void SimpleLevelChestData::SetLevelChestDataSO(std::shared_ptr<LevelChestDataSO> levelChestDataSo) {
    if (!levelChestDataSo) throw engine::ArgumentError("A level chest needs a level table.");
    if (levelChestDataSo->LevelChestInfos.empty())
        throw engine::ArgumentError("The level table '" + levelChestDataSo->Name() + "' has no rows.");
    _levelChestDataSO = std::move(levelChestDataSo);
}

LevelChestDataSO& SimpleLevelChestData::Table() {
    // Rows are tested again because LevelChestInfos is public and can be emptied after it was set.
    // With at least one row RowAt never returns an empty pointer, so GetTargetCurrency may
    // dereference its result unchecked.
    if (!_levelChestDataSO || _levelChestDataSO->LevelChestInfos.empty())
        throw engine::InvalidOperationError("The level chest has no level table (SetLevelChestDataSO).");
    return *_levelChestDataSO;
}

std::shared_ptr<LevelChestDataInfo> SimpleLevelChestData::GetRewardByLevel(std::int32_t level) {
    // The level is already a zero-based index; GetLevelChestRewardByLevel would subtract one and
    // return the row before.
    return Table().RowAt(level);
}

std::int32_t SimpleLevelChestData::GetTargetCurrency() {
    return Table().RowAt(_curLevel)->CurrencyRequiredCount;
}

bool SimpleLevelChestData::IsMaxLevel() {
    // With three rows, levels 0 to 2 have their own row and level 3 is the maximum.
    return static_cast<std::int64_t>(_curLevel) >
           static_cast<std::int64_t>(Table().LevelChestInfos.size()) - 1;
}

bool SimpleLevelChestData::CanClaim(std::int32_t level) {
    // The current level counts as reached, so chest 0 is claimable before the first level-up.
    return level >= 0 && level <= _curLevel &&
           std::find(_levelClaimeds.begin(), _levelClaimeds.end(), level) == _levelClaimeds.end();
}

bool SimpleLevelChestData::TryClaim(std::int32_t level) {
    if (!CanClaim(level)) return false;
    _levelClaimeds.push_back(level);
    return true;
}

void SimpleLevelChestData::AddCurrency(std::int32_t count) {
    _curCurrency = featurecounts::Add(_curCurrency, count);
    _updateCurrencyEvent.Invoke();
}

void SimpleLevelChestData::LevelUp() {
    // Read before the level moves, since the price depends on _curLevel. Any surplus carries over:
    // 25 collected at a price of 10 leaves 15.
    const std::int32_t target = GetTargetCurrency();
    if (_curCurrency < target) return;
    _curCurrency = featurecounts::Subtract(_curCurrency, target);
    _curLevel = featurecounts::Add(_curLevel, 1);
    _levelUpEvent.Invoke();
}

bool SimpleLevelChestData::CanLevelUp() {
    if (IsMaxLevel()) return false;
    return _curCurrency >= GetTargetCurrency();
}

void SimpleLevelChestData::BakeSnapShotData() {
    if (IsMaxLevel()) return;
    _levelChestSnapShotData->Set(_curLevel, _curCurrency, GetTargetCurrency());
}

engine::DateTime SimpleLevelChestData::GetStartTime() {
    return FeatureDateText::Read(_rawStartTime);
}

engine::DateTime SimpleLevelChestData::GetEndTime() {
    return FeatureDateText::Read(_rawEndTime);
}

}  // namespace velmora::levelchest
