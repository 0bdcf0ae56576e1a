#pragma once
// The owner of the engine's global time scale (global namespace).
//
// Contract:
// - Callers never set the scale themselves: they add a request {priority, scale} and keep the
//   returned Key to withdraw it. After every change of the table the request of highest priority
//   decides the scale (engine::Time::SetTimeScale); among equal priorities the one in the earlier
//   slot wins. Then "Set time scale to: {0}" is traced (without the release flag) and
//   OnTimeScaleChange, when set, is told the new scale. An empty table changes nothing and tells
//   nobody: the scale keeps its last value.
// - Slot order: a new request takes the most recently freed slot when a request has been withdrawn
//   since, otherwise a new slot at the end; ResetAll starts a fresh table.
// - Keys: SetTimeScale hands out currentKey + 1. ResetAll puts the default request {-1, 1} under key 0
//   and restarts the keys, so the next ones are 1, 2, 3, ...
// - A requested scale below 0 or not a finite number is refused: it is logged as an error, nothing
//   changes (no key is used up, no request is withdrawn, the table is not reset) and the key
//   returned is RefusedKey (-1), which is never in the table, so withdrawing it does nothing.
// - Withdrawing a key that is not in the table does nothing.
// - Set-up (OnCreateSingleton, through Singleton<T>) is ResetAll, so the first TimeManager::Ins()
//   leaves the default request alone and the scale at 1. Every frame (Update) CurrentTimeScale and
//   KeyControlCount are refreshed for inspection.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "velmora/Common/TimeScale/TimeControl.h"
#include "velmora/Core/Obj/Singleton.h"

// The live requests by key, walked in slot order.
class TimeControlTable {
public:
    bool Contains(Key key) const { return IndexOf(key) >= 0; }
    std::size_t Count() const { return _count; }
    // Adds under key (replacing the request already there, should the key be in use).
    void Add(Key key, TimeControl control);
    bool Remove(Key key);
    void Clear();
    // The live requests in slot order.
    std::vector<std::pair<Key, TimeControl>> Entries() const;

private:
    struct Slot {
        bool Used = false;
        ::Key Key;
        TimeControl Control;
    };
    std::ptrdiff_t IndexOf(Key key) const;

    std::vector<Slot> _slots;
    std::vector<std::size_t> _freed;  // the last freed slot is taken first
    std::size_t _count = 0;
};

class TimeManager : public velmora::Singleton<TimeManager> {
public:
    static constexpr Key RefusedKey{-1};

    Key SetTimeScale(TimeControl timeControl);
    Key Pause(std::int32_t priority);
    void UnPause(Key key);
    void ResetTimeScale(Key key);
    void UnSet(Key key);
    void SetDefaultTimeScale(float timeScale);
    void ResetAll();
    void ForceSetTimeScale(TimeControl timeControl);
    void FourceUnPause();
    void Init();

    const TimeControlTable& TimeDic() const { return timeDic; }
    Key CurrentKey() const { return currentKey; }
    Key DefaultKey() const { return _defaultKey; }

    engine::Action<float> OnTimeScaleChange;
    float CurrentTimeScale = 1;
    std::int32_t KeyControlCount = 0;

    void Update() override;

protected:
    void OnCreateSingleton() override { ResetAll(); }

private:
    // False (and logged) for a scale the engine cannot take.
    static bool Accepts(const TimeControl& timeControl);
    Key Add(TimeControl timeControl);
    void Set();

    TimeControlTable timeDic;
    Key currentKey;
    Key _defaultKey;
};
