#pragma once
// Chest levels bought with currency, one claimable chest per level; levels count from 0 here (the
// table's own lookup counts from 1).
//
// Contract:
// - The table must hold at least one row: SetLevelChestDataSO refuses an empty pointer or an empty
//   table with engine::ArgumentError and keeps the table it had. An operation that reads the table
//   before one was given throws engine::InvalidOperationError.
// - GetRewardByLevel(level): the row at index level, held within the table (a negative level gives
//   the first row, a level beyond the table the last), shared with the table.
// - GetTargetCurrency(): the price of the row at the current level, held within the table, so past the
//   last row it stays the last row's price.
// - AddCurrency(count) adds (saturating at the 32-bit range) and raises the update-currency event; it
//   never levels up by itself.
// - LevelUp(): nothing while collected < target; else collected -= target, the level goes up by one
//   and the level-up event is raised. It does not test IsMaxLevel(): past the last row it keeps
//   charging the last row's price. CanLevelUp() is false at the maximum level, else collected >= target.
// - IsMaxLevel(): the level is past the last row.
// - CanClaim(level): 0 <= level <= the current level and not claimed yet; TryClaim records it once
//   (no event).
// - BakeSnapShotData() copies {level, collected, target} into the snapshot unless at the maximum
//   level, where the snapshot keeps its last values. GetLevelChestSnapShotData() is the snapshot itself.
// - The service state is the host's: stored and read without any time rule. The window is kept as
//   text (FeatureDateText) and read back to the second. The claimed event is handed out, never raised.
// - JSON form: "_serviceState", "_curLevel", "_rawStartTime", "_rawEndTime", "_levelClaimeds",
//   "_curCurrency"; the table, the snapshot and the events are left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "velmora/Core/SnapShot/ISnapShotData.h"
#include "velmora/_Game/Monitize/LevelChest/ILevelChest.h"
#include "velmora/_Game/Monitize/LevelChest/LevelChestDataSO.h"
#include "velmora/_Game/Monitize/LevelChest/LevelChestSnapShotData.h"

namespace velmora::levelchest {

class SimpleLevelChestData : public ILevelChest, public ISnapShotData {
public:
    // No window, for a record about to be read from JSON.
    SimpleLevelChestData() = default;
    SimpleLevelChestData(engine::DateTime startDate, engine::DateTime endDate);

    void SetLevelChestDataSO(std::shared_ptr<LevelChestDataSO> levelChestDataSo) override;
    std::shared_ptr<LevelChestDataSO> GetLevelChestDataSO() override { return _levelChestDataSO; }
    ServiceState GetServiceState() override { return _serviceState; }
    void SetServiceState(ServiceState serviceState) override { _serviceState = serviceState; }
    std::shared_ptr<LevelChestDataInfo> GetRewardByLevel(std::int32_t level) override;
    bool TryClaim(std::int32_t level) override;
    bool CanClaim(std::int32_t level) override;
    bool IsMaxLevel() override;
    engine::DateTime GetStartTime() override;
    engine::DateTime GetEndTime() override;
    engine::Event<std::int32_t>& GetEventClaimedItem() override { return _claimedEvent; }
    engine::Event<>& GetEventUpdateCurrency() override { return _updateCurrencyEvent; }
    engine::Event<>& GetEventLevelUp() override { return _levelUpEvent; }
    std::int32_t GetCurrentLevel() override { return _curLevel; }
    std::int32_t GetCurrentCurrency() override { return _curCurrency; }
    std::int32_t GetTargetCurrency() override;
    void AddCurrency(std::int32_t count) override;
    void LevelUp() override;
    bool CanLevelUp() override;
    std::shared_ptr<LevelChestSnapShotData> GetLevelChestSnapShotData() override {
        return _levelChestSnapShotData;
    }

    void BakeSnapShotData() override;

    ENGINE_JSON_RECORD_FRIEND(SimpleLevelChestData, _serviceState, _curLevel, _rawStartTime, _rawEndTime,
                              _levelClaimeds, _curCurrency)

private:
    LevelChestDataSO& Table();

    ServiceState _serviceState = ServiceState::Inactive;
    std::int32_t _curLevel = 0;
    std::string _rawStartTime;
    std::string _rawEndTime;
    std::vector<std::int32_t> _levelClaimeds;
    std::int32_t _curCurrency = 0;
    engine::Event<std::int32_t> _claimedEvent;
    engine::Event<> _levelUpEvent;
    engine::Event<> _updateCurrencyEvent;
    std::shared_ptr<LevelChestDataSO> _levelChestDataSO;
    std::shared_ptr<LevelChestSnapShotData> _levelChestSnapShotData =
        std::make_shared<LevelChestSnapShotData>();
};

}  // namespace velmora::levelchest
