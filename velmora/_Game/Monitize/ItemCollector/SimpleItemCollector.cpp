/*
 * Runs a level-based collection event: AddItem fills CurrentItemCount, LevelUp spends the current
 * level's requirement from it, and ReceiveRewardAtLevel then pays out levels below CurLevel.
 * CurLevel starts at 1 and passes the row count once the last level is completed, which is how a
 * finished event is recognised. The rows are not part of the JSON record, so Setup has to run on a
 * loaded collector before targets or rewards are used. Additions raise events, but a level-up does
 * not, so the caller of LevelUp has to act on its result.
 */
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollector.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/_Game/Monitize/FeatureCounts.h"

namespace velmora::itemcollector {

SimpleItemCollector::SimpleItemCollector(engine::DateTime startDate, engine::DateTime endDate) {
    SetStartEndDate(startDate, endDate);
}

void SimpleItemCollector::Setup(std::string name,
                                const std::vector<ItemCollectorLevelData>& itemCollectorLevelDatas) {
    // Checked before either member is assigned, so a refused call keeps the old name as well as
    // the old table.
    if (itemCollectorLevelDatas.empty())
        throw engine::ArgumentError("The item collector '" + name + "' needs at least one level row.");
    Name = std::move(name);
    ItemCollectorLevelDatas = itemCollectorLevelDatas;
}

bool SimpleItemCollector::IsAvailable() {
    return IsAvailable(DateTimeExtensions::TimeNow());
}

bool SimpleItemCollector::IsAvailable(engine::DateTime timeNow) {
    return DateTimeExtensions::IsDateInRange(timeNow, StartDate, EndDate);
}

SequeneEventControl<>* SimpleItemCollector::GetUpdateEvent() {
    DebugExtensions::LogError("Not Okay");
    return nullptr;
}

bool SimpleItemCollector::SetStartDate(engine::DateTime dateTime) {
    StartDate = dateTime;
    return true;
}

bool SimpleItemCollector::SetEndDate(engine::DateTime dateTime) {
    EndDate = dateTime;
    return true;
}

bool SimpleItemCollector::SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) {
    StartDate = startDate;
    EndDate = endDate;
    // Progress belongs to one window, so new dates given here wipe it. To move a bound and keep
    // the progress, use SetStartDate or SetEndDate. The rows, Name, callbacks and event
    // subscribers stay.
    TotalItemReceivedCount = 0;
    CurrentItemCount = 0;
    TempItemCount = 0;
    CurLevel = 1;
    LevelRewardeds = {};
    return true;
}

ServiceState SimpleItemCollector::GetServiceState() {
    // The setter is only tested for presence and not called here: having one means the state is
    // governed from outside, and the getter is then asked for it.
    if (!ServiceStateSetter) return IsAvailable() ? ServiceState::Active : ServiceState::Inactive;
    if (!ServiceStateGetter) return ServiceState::Inactive;
    if (ServiceStateGetter() != ServiceState::Active) return ServiceState::Inactive;
    return IsAvailable() ? ServiceState::Active : ServiceState::Expired;
}

ServiceState SimpleItemCollector::SetServiceState(ServiceState /*serviceState*/) {
    throw engine::NotImplementedError("SimpleItemCollector.SetServiceState is not implemented.");
}

std::int32_t SimpleItemCollector::GetAssetLevel() {
    throw engine::NotImplementedError("SimpleItemCollector.GetAssetLevel is not implemented.");
}

bool SimpleItemCollector::SetLevel(std::int32_t /*toLevel*/, const std::string& /*source*/) {
    DebugExtensions::LogError("Not Okay");
    return false;
}

std::int32_t SimpleItemCollector::RowCount() const {
    return featurecounts::Saturate(static_cast<std::int64_t>(ItemCollectorLevelDatas.size()));
}

const ItemCollectorLevelData* SimpleItemCollector::RowOfLevel(std::int32_t level) const {
    if (ItemCollectorLevelDatas.empty()) return nullptr;
    // In 64 bits: level - 1 must not wrap for the lowest level.
    const std::int64_t last = static_cast<std::int64_t>(ItemCollectorLevelDatas.size()) - 1;
    // With 3 rows last is 2: level 1 gives index 0, level 4 (a finished event) is held at 2, and
    // level 0 or below at 0.
    const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0, last);
    // Points into ItemCollectorLevelDatas, so it must not be kept across a change of the table.
    return &ItemCollectorLevelDatas[static_cast<std::size_t>(index)];
}

std::int32_t SimpleItemCollector::GetTargetItemCollected() {
    const ItemCollectorLevelData* row = RowOfLevel(CurLevel);
    if (!row)
        throw engine::InvalidOperationError("The item collector '" + Name + "' has no level rows (Setup).");
    return row->ItemRequireCount;
}

void SimpleItemCollector::AddItem(std::int32_t count, const std::string& source) {
    // Both counts are updated before the event, so subscribers read the new values. The event
    // carries count as passed, even when a sum stopped at the 32-bit limit.
    TotalItemReceivedCount = featurecounts::Add(TotalItemReceivedCount, count);
    CurrentItemCount = featurecounts::Add(CurrentItemCount, count);
    ItemAddedEvent.Invoke(ItemCollectorAddedInfo(source, count));
}

void SimpleItemCollector::AddTempItemCount(std::int32_t count, const std::string& source) {
    // Temporary items stay out of the total and current counts; making them count towards a level
    // takes a separate AddItem.
    TempItemCount = featurecounts::Add(TempItemCount, count);
    TempItemAddedEvent.Invoke(ItemCollectorAddedInfo(source, count));
}

bool SimpleItemCollector::CouldLevelUp() {
    // The level test must come first. RowOfLevel holds a finished event on the last row, so
    // without this test leftover items would keep raising CurLevel; at level 1 with no rows it
    // also stops before GetTargetItemCollected can throw.
    return CurLevel <= RowCount() && CurrentItemCount >= GetTargetItemCollected();
}

bool SimpleItemCollector::LevelUp(const std::string& /*source*/) {
    if (!CouldLevelUp()) return false;
    // Subtract before raising CurLevel, because the target is looked up by it. With 12 items and a
    // target of 5, 7 carry over; one call climbs one level, so a large surplus needs repeated
    // calls.
    CurrentItemCount = featurecounts::Subtract(CurrentItemCount, GetTargetItemCollected());
    CurLevel = featurecounts::Add(CurLevel, 1);
    return true;
}

bool SimpleItemCollector::IsFinished() {
    // A table of 3 rows is finished at CurLevel 4. Before Setup there are 0 rows, so level 1
    // already reads as finished.
    return CurLevel > RowCount();
}

std::vector<std::shared_ptr<RewardGroupCountSO>> SimpleItemCollector::GetRewards() {
    std::vector<std::shared_ptr<RewardGroupCountSO>> rewards;
    rewards.reserve(ItemCollectorLevelDatas.size());
    for (const ItemCollectorLevelData& row : ItemCollectorLevelDatas)
        rewards.push_back(row.RewardGroupCountSo);
    return rewards;
}

std::shared_ptr<RewardGroupCountSO> SimpleItemCollector::GetRewardByLevel(std::int32_t level) {
    const ItemCollectorLevelData* row = RowOfLevel(level);
    return row ? row->RewardGroupCountSo : nullptr;
}

bool SimpleItemCollector::IsReceivedRewardAtLevel(std::int32_t level) {
    return std::find(LevelRewardeds.begin(), LevelRewardeds.end(), level) != LevelRewardeds.end();
}

bool SimpleItemCollector::ReceiveRewardAtLevel(std::int32_t level) {
    // At CurLevel 3, levels 1 and 2 can be received and level 3 cannot, since it is still being
    // filled.
    if (level >= CurLevel || IsReceivedRewardAtLevel(level)) return false;
    const ItemCollectorLevelData* row = RowOfLevel(level);
    if (!row)
        throw engine::InvalidOperationError("The item collector '" + Name + "' has no level rows (Setup).");
    // The copied shared_ptr keeps the bundle alive through the grant even if the table is replaced
    // meanwhile.
    if (const std::shared_ptr<RewardGroupCountSO> bundle = row->RewardGroupCountSo) {
        bundle->SetUp();
        bundle->ApplyRewards(Name, 1);
    }
    // Recorded after the grant, so if SetUp or ApplyRewards throws, the level stays unreceived.
    LevelRewardeds.push_back(level);
    return true;
}

}  // namespace velmora::itemcollector
