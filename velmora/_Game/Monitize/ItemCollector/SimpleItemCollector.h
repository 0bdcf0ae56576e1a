#pragma once
// An item-collection event: collected items fill one level after another (levels count from 1) and
// each completed level's reward can be received once.
//
// Contract:
// - SetStartEndDate(start, end) (the constructor runs it) sets the window and starts the event afresh:
//   level 1, every count 0, no reward received; it returns true. SetStartDate / SetEndDate set one
//   bound only and return true.
// - Setup(name, rows) sets the name (also the source text of the rewards it grants) and a copy of the
//   level table. A table must hold at least one row: an empty one is refused with
//   engine::ArgumentError and the table stays as it was. Before a table is given, GetTargetItemCollected
//   and ReceiveRewardAtLevel throw engine::InvalidOperationError and GetRewardByLevel gives an empty
//   pointer.
// - IsAvailable() holds while DateTimeExtensions::TimeNow() lies in the window (both ends included).
// - GetServiceState(): without a ServiceStateSetter, Active inside the window and Inactive outside;
//   with a setter but no getter, Inactive; with both, the getter decides: Active from it gives Active
//   inside the window and Expired outside, any other answer Inactive. SetServiceState and GetAssetLevel
//   throw engine::NotImplementedError. GetUpdateEvent and SetLevel write the error line "Not Okay";
//   GetUpdateEvent gives no event (nullptr), SetLevel changes nothing and returns false.
// - GetTargetItemCollected(): the items row CurLevel - 1 needs, the index held within the table.
// - AddItem(count, source) adds to the total and the current count and raises the item-added event
//   with {source, count}; it never levels up by itself. AddTempItemCount adds to the separate temporary
//   count and raises its own event; SetTempItemCount only sets it. Sums saturate at the 32-bit range.
// - CouldLevelUp(): CurLevel <= row count and current >= target; LevelUp(source) then takes the target
//   off the current count and raises CurLevel by one (no event) and returns true; else false.
//   IsFinished(): CurLevel > row count.
// - GetRewardByLevel(level): the bundle of row level - 1, the index held within the table (level 0
//   and below give the first row). GetRewards(): every row's bundle in row order.
// - ReceiveRewardAtLevel(level): false when level >= CurLevel (not completed) or already received.
//   Otherwise the level's bundle is rolled (SetUp) and granted with Name as the source and multiplier 1
//   (ApplyRewards), the level is recorded and the call returns true. Level 0 of a fresh event lies below
//   CurLevel, so it grants the first row's bundle once. A row without a bundle grants nothing but is
//   still recorded.
// - The level-up and level-change events are handed out and never raised by the collector.
// - JSON form: "StartDate", "EndDate" (round-trip date text), "CurLevel", "LevelRewardeds",
//   "TotalItemReceivedCount", "CurrentItemCount", "TempItemCount"; the callbacks, Name, the table and
//   the events are left out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Common/Interface/ServiceState.h"
#include "velmora/Core/Reward/IListRewardData.h"
#include "velmora/Core/Reward/IRewardedByLevel.h"
#include "velmora/_Game/Monitize/ItemCollector/IItemCollector.h"
#include "velmora/_Game/Monitize/ItemCollector/ItemCollectorLevelData.h"
#include "velmora/_Game/Monitize/LevelData/ILevelData.h"
#include "velmora/_Game/Monitize/TimeItemContent/ITimeItem.h"

namespace velmora::itemcollector {

class SimpleItemCollector : public IItemCollector,
                            public timeItemContent::ITimeItem,
                            public leveldata::ILevelData,
                            public IServiceState,
                            public IRewardedByLevel,
                            public IListRewardData {
public:
    using StateCallback = std::function<ServiceState()>;

    // An event with an empty window at the clock's least date, for a record about to be read from JSON.
    SimpleItemCollector() = default;
    SimpleItemCollector(engine::DateTime startDate, engine::DateTime endDate);

    StateCallback ServiceStateGetter;
    StateCallback ServiceStateSetter;
    std::string Name;
    std::vector<ItemCollectorLevelData> ItemCollectorLevelDatas;
    engine::DateTime StartDate;
    engine::DateTime EndDate;
    std::int32_t CurLevel = 1;
    SequeneEventControl<> LevelUpEvent;
    SequeneEventControl<> LevelChangeEvent;
    SequeneEventControl<ItemCollectorAddedInfo> ItemAddedEvent;
    SequeneEventControl<ItemCollectorAddedInfo> TempItemAddedEvent;
    std::vector<std::int32_t> LevelRewardeds;
    std::int32_t TotalItemReceivedCount = 0;
    std::int32_t CurrentItemCount = 0;
    std::int32_t TempItemCount = 0;

    void Setup(std::string name, const std::vector<ItemCollectorLevelData>& itemCollectorLevelDatas);
    bool IsAvailable();

    // ITimeItem
    engine::DateTime GetStartDate() override { return StartDate; }
    engine::DateTime GetEndDate() override { return EndDate; }
    bool IsAvailable(engine::DateTime timeNow) override;
    SequeneEventControl<>* GetUpdateEvent() override;
    bool SetStartDate(engine::DateTime dateTime) override;
    bool SetEndDate(engine::DateTime dateTime) override;
    bool SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) override;

    // IServiceState
    ServiceState GetServiceState() override;
    ServiceState SetServiceState(ServiceState serviceState) override;

    // ILevelData
    std::int32_t GetCurrentLevel() override { return CurLevel; }
    std::int32_t GetAssetLevel() override;
    std::int32_t GetMaxLevelCount() override { return RowCount(); }
    bool LevelUp(const std::string& source) override;
    bool CouldLevelUp() override;
    bool SetLevel(std::int32_t toLevel, const std::string& source) override;
    SequeneEventControl<>& GetEventLevelUp() override { return LevelUpEvent; }
    SequeneEventControl<>& GetEventLevelChange() override { return LevelChangeEvent; }

    // IItemCollector
    SequeneEventControl<ItemCollectorAddedInfo>& GetEventItemAdded() override { return ItemAddedEvent; }
    void AddItem(std::int32_t count, const std::string& source) override;
    std::int32_t GetTempItemCount() override { return TempItemCount; }
    void SetTempItemCount(std::int32_t count) override { TempItemCount = count; }
    void AddTempItemCount(std::int32_t count, const std::string& source) override;
    std::int32_t GetTotalItemCollectedCount() override { return TotalItemReceivedCount; }
    std::int32_t GetCurrentItemCount() override { return CurrentItemCount; }
    std::int32_t GetTargetItemCollected() override;
    bool IsFinished() override;

    // IRewardedByLevel
    bool ReceiveRewardAtLevel(std::int32_t level) override;
    bool IsReceivedRewardAtLevel(std::int32_t level) override;

    // IListRewardData
    std::vector<std::shared_ptr<RewardGroupCountSO>> GetRewards() override;
    std::shared_ptr<RewardGroupCountSO> GetRewardByLevel(std::int32_t level) override;

private:
    std::int32_t RowCount() const;
    // The row at index level - 1, held within the table; nullptr for an empty table.
    const ItemCollectorLevelData* RowOfLevel(std::int32_t level) const;
};

ENGINE_JSON_RECORD(SimpleItemCollector, StartDate, EndDate, CurLevel, LevelRewardeds, TotalItemReceivedCount,
                   CurrentItemCount, TempItemCount)

}  // namespace velmora::itemcollector
