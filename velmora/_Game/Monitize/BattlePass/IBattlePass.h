#pragma once
// Levels earned with currency, with a normal and a premium (vip) track of claims. Implementations are
// kept in the string-keyed registry Locator::BattlePass.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"
#include "velmora/Common/Interface/ServiceState.h"
#include "velmora/Common/ItemState.h"

namespace velmora::battlepass {

class IBattlePass {
public:
    virtual ~IBattlePass() = default;

    virtual bool TryClaim(std::int32_t level, bool isVip) = 0;
    virtual ItemState GetLevelState(std::int32_t level, bool isVip) = 0;
    virtual bool IsActiveVip() = 0;
    virtual std::int32_t GetCurrentCurrency() = 0;
    virtual std::int32_t GetCurrencyPerLevel() = 0;
    virtual std::int32_t GetCurLevel() = 0;
    virtual std::int32_t GetMaxLevel() = 0;
    virtual ServiceState GetServiceState() = 0;
    virtual engine::DateTime GetStartTime() = 0;
    virtual engine::DateTime GetEndTime() = 0;
    virtual engine::Event<>& GetEventLevelUp() = 0;
    virtual engine::Event<>& GetEventClaimedItem(std::int32_t level, bool isVip) = 0;
    virtual engine::Event<>& GetEventCompleteBattlePass() = 0;
};

}  // namespace velmora::battlepass
