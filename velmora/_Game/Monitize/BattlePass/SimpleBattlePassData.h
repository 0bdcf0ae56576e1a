#pragma once
// Levels earned with currency, with a normal and a premium (vip) track of claims.
//
// Contract:
// - The constructor keeps the season's window as text (FeatureDateText; read back to the second).
// - AddCurrency(currency): collected = min(collected + currency, cap), the sum saturating at the
//   32-bit range; level = collected / per-level (whole-number division, 0 when per-level is 0); when
//   the level differs from the current one it becomes current and the level-up event is raised. The
//   level is not capped at GetMaxLevel().
// - GetLevelState(level, isVip): Claimed when the track (vip or normal) lists the level; else Unlocked
//   when collected >= level * per-level (the product taken exactly, in 64 bits, so a huge level is
//   never wrapped into Unlocked); else Locked. Level 0 is always at least Unlocked.
// - TryClaim(level, isVip) records the level on the track once and returns true; false when it is
//   already there. Neither the level's state nor the vip flag is consulted; no event is raised.
// - GetServiceState(): Active while DateTimeExtensions::TimeNow() lies in [start, end], both ends
//   included, else Inactive; never Expired.
// - The claimed and completion events are handed out and never raised; GetEventClaimedItem gives the
//   one claimed event whatever its arguments.
#include <string>
#include <vector>

#include "velmora/_Game/Monitize/BattlePass/IBattlePass.h"

namespace velmora::battlepass {

class SimpleBattlePassData : public IBattlePass {
public:
    SimpleBattlePassData(engine::DateTime startDate, engine::DateTime endDate, std::int32_t maxBpCurrency,
                         std::int32_t maxLevel, std::int32_t currencyPerLevel);

    void AddCurrency(std::int32_t currency);

    bool TryClaim(std::int32_t level, bool isVip) override;
    ItemState GetLevelState(std::int32_t level, bool isVip) override;
    bool IsActiveVip() override { return _isActiveVip; }
    std::int32_t GetCurrentCurrency() override { return _curBattlePassCurrency; }
    std::int32_t GetCurrencyPerLevel() override { return _currencyPerLevel; }
    std::int32_t GetCurLevel() override { return _currentLevel; }
    std::int32_t GetMaxLevel() override { return _maxLevel; }
    ServiceState GetServiceState() override;
    engine::DateTime GetStartTime() override;
    engine::DateTime GetEndTime() override;
    engine::Event<>& GetEventLevelUp() override { return _eventLevelUp; }
    engine::Event<>& GetEventClaimedItem(std::int32_t, bool) override { return _eventClaimed; }
    engine::Event<>& GetEventCompleteBattlePass() override { return _eventCompleteBattlePass; }

private:
    std::string _rawStartDate;
    std::string _rawEndDate;
    std::int32_t _curBattlePassCurrency = 0;
    std::int32_t _battlePassCurrencyMax;
    std::int32_t _currencyPerLevel;
    std::int32_t _maxLevel;
    std::int32_t _currentLevel = 0;
    bool _isActiveVip = false;
    std::vector<std::int32_t> _normalReceived;
    std::vector<std::int32_t> _vipReceived;
    engine::Event<> _eventLevelUp;
    engine::Event<> _eventClaimed;
    engine::Event<> _eventCompleteBattlePass;
};

}  // namespace velmora::battlepass
