#pragma once
// Chest levels bought with currency, one claimable chest per level. Implementations are kept in the
// string-keyed registry Locator::LevelChest.
//
// The level table, its rows and the snapshot record are the level-chest feature's own types; they are
// shared objects, passed as shared_ptr (a row may be an aliasing pointer into its table).
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"
#include "velmora/Common/Interface/ServiceState.h"

namespace velmora::levelchest {

class LevelChestDataSO;
class LevelChestDataInfo;
class LevelChestSnapShotData;

class ILevelChest {
public:
    virtual ~ILevelChest() = default;

    virtual void SetLevelChestDataSO(std::shared_ptr<LevelChestDataSO> levelChestDataSo) = 0;
    virtual std::shared_ptr<LevelChestDataSO> GetLevelChestDataSO() = 0;
    virtual ServiceState GetServiceState() = 0;
    virtual void SetServiceState(ServiceState serviceState) = 0;
    virtual std::shared_ptr<LevelChestDataInfo> GetRewardByLevel(std::int32_t level) = 0;
    virtual bool TryClaim(std::int32_t level) = 0;
    virtual bool CanClaim(std::int32_t level) = 0;
    virtual bool IsMaxLevel() = 0;
    virtual engine::DateTime GetStartTime() = 0;
    virtual engine::DateTime GetEndTime() = 0;
    virtual engine::Event<std::int32_t>& GetEventClaimedItem() = 0;
    virtual engine::Event<>& GetEventUpdateCurrency() = 0;
    virtual engine::Event<>& GetEventLevelUp() = 0;
    virtual std::int32_t GetCurrentLevel() = 0;
    virtual std::int32_t GetCurrentCurrency() = 0;
    virtual std::int32_t GetTargetCurrency() = 0;
    virtual void AddCurrency(std::int32_t count) = 0;
    virtual void LevelUp() = 0;
    virtual bool CanLevelUp() = 0;
    virtual std::shared_ptr<LevelChestSnapShotData> GetLevelChestSnapShotData() = 0;
};

}  // namespace velmora::levelchest
