/*
 * Lets code that depends on the feature interfaces run without the real features. The constant
 * classes answer with fixed values and own event objects so that getters returning references have
 * something to refer to; they raise none of them. The two InMemory classes hold real state:
 * AddCurrency feeds the currency, and claims are remembered in lists. They differ in how a level
 * is gained: the battle pass recomputes it inside AddCurrency, while the level chest waits for a
 * separate LevelUp call that spends the currency.
 */
#pragma once
// Implementations of the feature interfaces for tests: do-nothing ones for the slots and registries,
// and in-memory ones that keep the documented rules of the battle pass and the level chest, for the
// tests of those interfaces.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "velmora/_Game/MobileNotification/IMobileNotification.h"
#include "velmora/_Game/Monitize/BattlePass/IBattlePass.h"
#include "velmora/_Game/Monitize/Currency/IGameCurrency.h"
#include "velmora/_Game/Monitize/DailyLogin/IDailyLogin.h"
#include "velmora/_Game/Monitize/ItemCollector/IItemCollector.h"
#include "velmora/_Game/Monitize/LevelChest/ILevelChest.h"
#include "velmora/_Game/Monitize/LevelData/ILevelData.h"
#include "velmora/_Game/Monitize/LevelDataV2/ILevelDataV2.h"
#include "velmora/_Game/Monitize/TimeItemContent/ITimeItem.h"
#include "velmora/_Game/Monitize/TimeOfferContent/ITimeOffer.h"

namespace fakes {

using engine::DateTime;
using velmora::ItemState;
using velmora::SequeneEventControl;
using velmora::ServiceState;

// Keeps a level that tests can read or set directly through the public field. Neither LevelUp nor
// SetLevel checks the maximum of 10 or raises the two events, so a test that needs a notification
// has to invoke the event itself.
class LevelData : public velmora::leveldata::ILevelData {
public:
    std::int32_t GetCurrentLevel() override { return Level; }
    // Throws instead of returning a made-up number, so a test that comes to depend on the asset
    // level fails at once.
    std::int32_t GetAssetLevel() override { throw engine::InvalidOperationError("not implemented"); }
    std::int32_t GetMaxLevelCount() override { return 10; }
    // The comma expression raises the level first and then returns true, so the call reports
    // success whatever the level was.
    bool LevelUp(const std::string&) override { return ++Level, true; }
    bool CouldLevelUp() override { return true; }
    bool SetLevel(std::int32_t toLevel, const std::string&) override { return Level = toLevel, true; }
    SequeneEventControl<>& GetEventLevelUp() override { return _up; }
    SequeneEventControl<>& GetEventLevelChange() override { return _change; }
    std::int32_t Level = 1;

private:
    SequeneEventControl<> _up, _change;
};

// A plain counter: Set, Add and Remove return the new Count and raise no event. No bounds are
// applied, so Remove(5) on a fresh object returns -5, and the reported maximum is not enforced.
class Currency : public velmora::currency::IGameCurrency {
public:
    std::int32_t GetCurrentCurrency() override { return Count; }
    std::int32_t GetMaxCurrencyContain() override { return 2147483647; }
    std::int32_t Set(std::int32_t c, const std::string&) override { return Count = c; }
    std::int32_t Add(std::int32_t c, const std::string&) override { return Count += c; }
    std::int32_t Remove(std::int32_t c, const std::string&) override { return Count -= c; }
    SequeneEventControl<>& GetEventCurrencyChanged() override { return _changed; }
    std::int32_t Count = 0;

private:
    SequeneEventControl<> _changed;
};

// Refuses each level change with false and stays at level 0 and stage 0. The four event getters
// return the same object, so a handler added through one of them is also reached through the
// others.
class LevelDataV2 : public velmora::leveldatav2::ILevelDataV2 {
public:
    std::shared_ptr<engine::DataAsset> GetAttachAsset() override { return nullptr; }
    std::int32_t GetCurrentLevel() override { return 0; }
    std::int32_t GetMaxLevelCount() override { return 0; }
    bool LevelUp(const std::string&) override { return false; }
    bool SetLevel(std::int32_t, const std::string&) override { return false; }
    SequeneEventControl<>& GetEventLevelUp() override { return _e; }
    SequeneEventControl<>& GetEventLevelChange() override { return _e; }
    std::int32_t GetCurrentStage() override { return 0; }
    std::int32_t GetTargetStage() override { return 0; }
    bool NextStage() override { return false; }
    void SetStage(std::int32_t) override {}
    SequeneEventControl<>& GetEventNextStage() override { return _e; }
    SequeneEventControl<>& GetEventChangeStage() override { return _e; }

private:
    SequeneEventControl<> _e;
};

// The date setters report success but store nothing: after SetStartDate the start still reads as a
// default DateTime. The offer stays Inactive whatever dates it is given.
class TimeOffer : public velmora::timeOfferContent::ITimeOffer {
public:
    ServiceState GetServiceState() override { return ServiceState::Inactive; }
    void Claim() override {}
    DateTime GetStartDate() override { return {}; }
    DateTime GetEndDate() override { return {}; }
    bool SetStartDate(DateTime) override { return true; }
    bool SetEndDate(DateTime) override { return true; }
    bool SetStartEndDate(DateTime, DateTime) override { return true; }
    SequeneEventControl<>& GetUpdateEvent() override { return _e; }
    std::shared_ptr<RewardGroupCountSO> GetReward() override { return nullptr; }

private:
    SequeneEventControl<> _e;
};

// Has no event to offer. This interface returns its event by pointer, not by reference, so null is
// a possible answer here and callers are exercised with it.
class TimeItem : public velmora::timeItemContent::ITimeItem {
public:
    DateTime GetStartDate() override { return {}; }
    DateTime GetEndDate() override { return {}; }
    bool IsAvailable(DateTime) override { return false; }
    SequeneEventControl<>* GetUpdateEvent() override { return nullptr; }
    bool SetStartDate(DateTime) override { return true; }
    bool SetEndDate(DateTime) override { return true; }
    bool SetStartEndDate(DateTime, DateTime) override { return true; }
};

// Drops whatever is added, so the counts stay 0 and the collection never finishes. The event
// carries an ItemCollectorAddedInfo and therefore needs a member of its own type.
class ItemCollector : public velmora::itemcollector::IItemCollector {
public:
    SequeneEventControl<velmora::itemcollector::ItemCollectorAddedInfo>& GetEventItemAdded() override {
        return _added;
    }
    void AddItem(std::int32_t, const std::string&) override {}
    std::int32_t GetTempItemCount() override { return 0; }
    void SetTempItemCount(std::int32_t) override {}
    void AddTempItemCount(std::int32_t, const std::string&) override {}
    std::int32_t GetTotalItemCollectedCount() override { return 0; }
    std::int32_t GetCurrentItemCount() override { return 0; }
    std::int32_t GetTargetItemCollected() override { return 0; }
    bool IsFinished() override { return false; }

private:
    SequeneEventControl<velmora::itemcollector::ItemCollectorAddedInfo> _added;
};

// Claim and TriggerLogin leave no trace. The claim list is a member because it is handed out by
// reference; it starts empty and changes only if a caller edits it through that reference.
class DailyLogin : public velmora::dailylogin::IDailyLogin {
public:
    void Reset(DateTime, DateTime) override {}
    std::vector<velmora::dailylogin::DailyLoginClaimedInfo>& GetClaimedDatas() override { return _claimeds; }
    void TriggerLogin(DateTime) override {}
    void Claim(std::int32_t) override {}
    ItemState GetDayState(std::int32_t) override { return ItemState::Locked; }
    ServiceState GetServiceState() override { return ServiceState::Inactive; }
    DateTime GetStartTime() override { return {}; }
    DateTime GetEndTime() override { return {}; }
    // Echoes the argument without keeping it, so GetEndTime still returns a default DateTime
    // afterwards.
    DateTime SetEndTime(DateTime d) override { return d; }
    SequeneEventControl<>& GetEventClaimedItem() override { return _claimed; }
    engine::Event<>& GetEventCompleteDailyLogin() override { return _complete; }

private:
    std::vector<velmora::dailylogin::DailyLoginClaimedInfo> _claimeds;
    SequeneEventControl<> _claimed;
    engine::Event<> _complete;
};

// Swallows notifications, which lets code that schedules them run in a test without reaching a
// device.
class MobileNotification : public velmora::IMobileNotification {
public:
    void PushNotification(const std::string&, const std::string&, DateTime) override {}
    void CancelAllNotifications() override {}
};

// A pass with nothing in it: claims fail, levels are Locked and the season is Inactive. Level-up,
// claim and completion share one event object, so this class cannot tell a test which of them a
// handler was attached to.
class BattlePass : public velmora::battlepass::IBattlePass {
public:
    bool TryClaim(std::int32_t, bool) override { return false; }
    ItemState GetLevelState(std::int32_t, bool) override { return ItemState::Locked; }
    bool IsActiveVip() override { return false; }
    std::int32_t GetCurrentCurrency() override { return 0; }
    std::int32_t GetCurrencyPerLevel() override { return 0; }
    std::int32_t GetCurLevel() override { return 0; }
    std::int32_t GetMaxLevel() override { return 0; }
    ServiceState GetServiceState() override { return ServiceState::Inactive; }
    DateTime GetStartTime() override { return {}; }
    DateTime GetEndTime() override { return {}; }
    engine::Event<>& GetEventLevelUp() override { return _e; }
    engine::Event<>& GetEventClaimedItem(std::int32_t, bool) override { return _e; }
    engine::Event<>& GetEventCompleteBattlePass() override { return _e; }

private:
    engine::Event<> _e;
};

// A closed chest feature that refuses claims and level-ups. The claim event passes an int, so it
// cannot share the object that serves the currency and level-up events.
class LevelChest : public velmora::levelchest::ILevelChest {
public:
    void SetLevelChestDataSO(std::shared_ptr<velmora::levelchest::LevelChestDataSO>) override {}
    std::shared_ptr<velmora::levelchest::LevelChestDataSO> GetLevelChestDataSO() override { return nullptr; }
    ServiceState GetServiceState() override { return ServiceState::Inactive; }
    void SetServiceState(ServiceState) override {}
    std::shared_ptr<velmora::levelchest::LevelChestDataInfo> GetRewardByLevel(std::int32_t) override {
        return nullptr;
    }
    bool TryClaim(std::int32_t) override { return false; }
    bool CanClaim(std::int32_t) override { return false; }
    bool IsMaxLevel() override { return false; }
    DateTime GetStartTime() override { return {}; }
    DateTime GetEndTime() override { return {}; }
    engine::Event<std::int32_t>& GetEventClaimedItem() override { return _claimed; }
    engine::Event<>& GetEventUpdateCurrency() override { return _e; }
    engine::Event<>& GetEventLevelUp() override { return _e; }
    std::int32_t GetCurrentLevel() override { return 0; }
    std::int32_t GetCurrentCurrency() override { return 0; }
    std::int32_t GetTargetCurrency() override { return 0; }
    void AddCurrency(std::int32_t) override {}
    void LevelUp() override {}
    bool CanLevelUp() override { return false; }
    std::shared_ptr<velmora::levelchest::LevelChestSnapShotData> GetLevelChestSnapShotData() override {
        return nullptr;
    }

private:
    engine::Event<std::int32_t> _claimed;
    engine::Event<> _e;
};

// A battle pass kept in memory. The level follows the collected currency (capped at maxCurrency) in
// steps of perLevel, raising the level-up event whenever it changes; each track keeps its own claims;
// the season is Active while Now lies in [start, end], ends included.
class InMemoryBattlePass : public velmora::battlepass::IBattlePass {
public:
    // Nothing is checked here. The level is limited through maxCurrency and not through maxLevel,
    // which is just reported back, so the two should agree: a cap of 100 at 10 per level tops out
    // at level 10.
    InMemoryBattlePass(DateTime start, DateTime end, std::int32_t maxCurrency, std::int32_t maxLevel,
                       std::int32_t perLevel)
        : _start(start), _end(end), _maxCurrency(maxCurrency), _maxLevel(maxLevel), _perLevel(perLevel) {}

    // With a cap of 35 and 10 per level, adding 25 gives level 2 and one event; adding 10 more
    // gives 35, level 3 and a second event. A jump over several levels raises a single event, so
    // handlers should read GetCurLevel and not count calls.
    void AddCurrency(std::int32_t currency) {
        _currency = std::min(_currency + currency, _maxCurrency);
        // A price of 0 would divide by zero, so such a pass stays at level 0.
        const std::int32_t level = _perLevel == 0 ? 0 : _currency / _perLevel;
        if (level == _level) return;
        // The new level is stored before the event goes out, so a handler that calls GetCurLevel
        // sees the new value.
        _level = level;
        _levelUp.Invoke();
    }

    // Returns false for a repeated claim on the same track. The currency is not consulted, so a
    // level that is still Locked can be claimed; a test that wants the lock respected has to ask
    // GetLevelState first.
    bool TryClaim(std::int32_t level, bool isVip) override {
        std::vector<std::int32_t>& track = isVip ? _vipClaims : _normalClaims;
        if (std::find(track.begin(), track.end(), level) != track.end()) return false;
        track.push_back(level);
        return true;
    }
    ItemState GetLevelState(std::int32_t level, bool isVip) override {
        const std::vector<std::int32_t>& track = isVip ? _vipClaims : _normalClaims;
        // The claim is looked up before the price, so a level claimed early reads Claimed even
        // though its currency is missing.
        if (std::find(track.begin(), track.end(), level) != track.end()) return ItemState::Claimed;
        // Reaching the price exactly is enough: at 10 per level, level 3 opens at 30. Level 0
        // costs nothing and is open from the start.
        return _currency >= level * _perLevel ? ItemState::Unlocked : ItemState::Locked;
    }
    bool IsActiveVip() override { return false; }
    std::int32_t GetCurrentCurrency() override { return _currency; }
    std::int32_t GetCurrencyPerLevel() override { return _perLevel; }
    std::int32_t GetCurLevel() override { return _level; }
    std::int32_t GetMaxLevel() override { return _maxLevel; }
    ServiceState GetServiceState() override {
        return _start <= Now && Now <= _end ? ServiceState::Active : ServiceState::Inactive;
    }
    DateTime GetStartTime() override { return _start; }
    DateTime GetEndTime() override { return _end; }
    engine::Event<>& GetEventLevelUp() override { return _levelUp; }
    // Both arguments are ignored, so handlers for different levels or tracks end up on the same
    // event.
    engine::Event<>& GetEventClaimedItem(std::int32_t, bool) override { return _claimed; }
    engine::Event<>& GetEventCompleteBattlePass() override { return _complete; }

    // Set this before asking for the service state; it does not advance by itself.
    DateTime Now;  // the trusted clock, as the test sets it

private:
    DateTime _start, _end;
    std::int32_t _maxCurrency, _maxLevel, _perLevel;
    std::int32_t _currency = 0, _level = 0;
    // One list per track, so claiming level 3 as VIP leaves the normal level 3 free to claim.
    std::vector<std::int32_t> _normalClaims, _vipClaims;
    engine::Event<> _levelUp, _claimed, _complete;
};

// A level chest kept in memory, with the price of each level (counted from 0) in place of the
// authored table. Currency is collected towards the current level and spent by LevelUp; a level's
// chest can be claimed once, from the moment that level is being filled; past the last level
// IsMaxLevel holds and the target stays the last level's price.
class InMemoryLevelChest : public velmora::levelchest::ILevelChest {
public:
    // The index in prices is the level, so {10, 20} means 10 to leave level 0 and 20 to leave
    // level 1. At least one price is needed, because GetTargetCurrency always reads an entry.
    InMemoryLevelChest(DateTime start, DateTime end, std::vector<std::int32_t> prices)
        : _start(start), _end(end), _prices(std::move(prices)) {}

    void SetLevelChestDataSO(std::shared_ptr<velmora::levelchest::LevelChestDataSO> table) override {
        _table = std::move(table);
    }
    std::shared_ptr<velmora::levelchest::LevelChestDataSO> GetLevelChestDataSO() override { return _table; }
    ServiceState GetServiceState() override { return _state; }
    // The state is whatever was last set here, Inactive to begin with. The start and end dates do
    // not influence it, so a test has to switch the feature on by hand.
    void SetServiceState(ServiceState serviceState) override { _state = serviceState; }
    std::shared_ptr<velmora::levelchest::LevelChestDataInfo> GetRewardByLevel(std::int32_t) override {
        return nullptr;  // the rows belong to the authored table, which this stand-in does without
    }
    // Goes through CanClaim, so a level not yet reached, a negative one or a second attempt
    // returns false and leaves the list as it was.
    bool TryClaim(std::int32_t level) override {
        if (!CanClaim(level)) return false;
        _claimed.push_back(level);
        return true;
    }
    bool CanClaim(std::int32_t level) override {
        // The current level counts as reached: level 0 can be claimed on a new object, and after
        // one LevelUp levels 0 and 1 can.
        return level >= 0 && level <= _level &&
               std::find(_claimed.begin(), _claimed.end(), level) == _claimed.end();
    }
    // With two prices the levels being filled are 0 and 1, and this turns true when the level
    // becomes 2. The size is cast to a signed type first so that the subtraction and comparison
    // stay signed.
    bool IsMaxLevel() override { return _level > static_cast<std::int32_t>(_prices.size()) - 1; }
    DateTime GetStartTime() override { return _start; }
    DateTime GetEndTime() override { return _end; }
    engine::Event<std::int32_t>& GetEventClaimedItem() override { return _claimedEvent; }
    engine::Event<>& GetEventUpdateCurrency() override { return _currencyEvent; }
    engine::Event<>& GetEventLevelUp() override { return _levelUpEvent; }
    std::int32_t GetCurrentLevel() override { return _level; }
    std::int32_t GetCurrentCurrency() override { return _currency; }
    std::int32_t GetTargetCurrency() override {
        const std::int32_t last = static_cast<std::int32_t>(_prices.size()) - 1;
        // Past the last level the index would run off the list; clamping keeps it on the last
        // entry. With {10, 20} and level 2, the target is still 20.
        return _prices[static_cast<std::size_t>(std::clamp(_level, 0, last))];
    }
    // Collecting never raises the level by itself, even when the target is passed. The event
    // follows the change, so handlers read the new amount.
    void AddCurrency(std::int32_t count) override {
        _currency += count;
        _currencyEvent.Invoke();
    }
    // Gains one level per call and carries the rest over. With prices {10, 20} and 35 collected,
    // the first call leaves 25 at level 1 and the second leaves 5 at level 2. Too little currency
    // means no change and no event.
    void LevelUp() override {
        if (_currency < GetTargetCurrency()) return;
        // The price must be taken off before the level moves, since the target depends on the
        // level: in the other order the first step of {10, 20} would cost 20.
        _currency -= GetTargetCurrency();
        ++_level;
        _levelUpEvent.Invoke();
    }
    // The IsMaxLevel check matters because the target does not vanish at the end: with {10, 20} at
    // level 2 and 25 collected, the currency alone would say yes.
    bool CanLevelUp() override { return !IsMaxLevel() && _currency >= GetTargetCurrency(); }
    std::shared_ptr<velmora::levelchest::LevelChestSnapShotData> GetLevelChestSnapShotData() override {
        return nullptr;  // the snapshot record is the level-chest feature's own type
    }

private:
    DateTime _start, _end;
    std::vector<std::int32_t> _prices;
    std::shared_ptr<velmora::levelchest::LevelChestDataSO> _table;
    // Independent of the dates above.
    ServiceState _state = ServiceState::Inactive;
    std::int32_t _level = 0, _currency = 0;
    std::vector<std::int32_t> _claimed;
    engine::Event<std::int32_t> _claimedEvent;
    engine::Event<> _currencyEvent, _levelUpEvent;
};

}  // namespace fakes
