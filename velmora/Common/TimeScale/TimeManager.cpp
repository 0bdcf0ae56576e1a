/*
 * Keeps the active time-scale requests in a table and applies the one with the highest priority.
 * Adding or removing a request ends in Set, which picks the winner, writes it to the engine's
 * clock and raises OnTimeScaleChange. ResetAll puts in the fallback entry, scale 1 at priority -1,
 * that applies when no higher request is left.
 */
#include "velmora/Common/TimeScale/TimeManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/scene/Time.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace {
// Gives the shortest text that reads back as the same float, whatever the locale: 0.5f becomes
// "0.5".
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}
}  // namespace

// ---- TimeControlTable ------------------------------------------------------------------------

std::ptrdiff_t TimeControlTable::IndexOf(Key key) const {
    // Used must be tested as well as the key: an emptied slot holds the default key 0, which is
    // also the fallback entry's key after a reset.
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].Used && _slots[i].Key == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void TimeControlTable::Add(Key key, TimeControl control) {
    if (std::ptrdiff_t at = IndexOf(key); at >= 0) {
        _slots[static_cast<std::size_t>(at)].Control = control;
        return;
    }
    Slot slot{true, key, control};
    // The slot freed last is refilled first, so slot order is not always age order. With keys 0,
    // 1, 2 in slots 0 to 2, removing 1 and adding 3 puts 3 ahead of 2.
    if (!_freed.empty()) {
        _slots[_freed.back()] = slot;
        _freed.pop_back();
    } else {
        _slots.push_back(slot);
    }
    ++_count;
}

bool TimeControlTable::Remove(Key key) {
    std::ptrdiff_t at = IndexOf(key);
    if (at < 0) return false;
    _slots[static_cast<std::size_t>(at)] = Slot{};
    _freed.push_back(static_cast<std::size_t>(at));
    --_count;
    return true;
}

void TimeControlTable::Clear() {
    _slots.clear();
    _freed.clear();
    _count = 0;
}

std::vector<std::pair<Key, TimeControl>> TimeControlTable::Entries() const {
    std::vector<std::pair<Key, TimeControl>> out;
    out.reserve(_count);
    for (const Slot& s : _slots)
        if (s.Used) out.emplace_back(s.Key, s.Control);
    return out;
}

// ---- TimeManager -----------------------------------------------------------------------------

bool TimeManager::Accepts(const TimeControl& timeControl) {
    // NaN and infinities fail isfinite; 0 passes, as Pause needs it.
    if (std::isfinite(timeControl.ToTimeScale) && timeControl.ToTimeScale >= 0) return true;
    velmora::DebugExtensions::LogError(
        "Time scale request refused: the scale must be a number of 0 or more, not " +
        FloatText(timeControl.ToTimeScale) + ".");
    return false;
}

Key TimeManager::Add(TimeControl timeControl) {
    currentKey.ToNext();
    timeDic.Add(currentKey, timeControl);
    Set();
    return currentKey;
}

Key TimeManager::SetTimeScale(TimeControl timeControl) {
    if (!Accepts(timeControl)) return RefusedKey;
    return Add(timeControl);
}

Key TimeManager::Pause(std::int32_t priority) {
    return SetTimeScale(TimeControl(priority, 0));
}

void TimeManager::UnPause(Key key) {
    UnSet(key);
}

void TimeManager::ResetTimeScale(Key key) {
    UnSet(key);
}

void TimeManager::UnSet(Key key) {
    // An unknown or already removed key changes nothing and raises no event.
    if (timeDic.Remove(key)) Set();
}

void TimeManager::SetDefaultTimeScale(float timeScale) {
    const TimeControl control(-1, timeScale);
    // Checked before the old default is removed, so a refused value leaves that default in force.
    if (!Accepts(control)) return;
    UnSet(_defaultKey);
    _defaultKey = Add(control);
}

void TimeManager::ResetAll() {
    timeDic.Clear();
    currentKey = Key(0);
    _defaultKey = Key(0);
    // The fallback takes key 0 and the first slot; the next Add advances the counter and returns
    // key 1.
    timeDic.Add(Key(0), TimeControl(-1, 1));
    Set();
}

void TimeManager::ForceSetTimeScale(TimeControl timeControl) {
    if (!Accepts(timeControl)) return;
    // This also puts the default back to scale 1. The new request then needs a priority of 0 or
    // more to win over that entry.
    ResetAll();
    Add(timeControl);
}

void TimeManager::FourceUnPause() {
    ResetAll();
}

void TimeManager::Init() {
    ResetAll();
}

void TimeManager::Set() {
    if (timeDic.Count() == 0) return;
    const auto entries = timeDic.Entries();
    const TimeControl* best = &entries.front().second;
    // The strict comparison leaves a tie with the earlier slot. The event below is raised even if
    // the scale is unchanged.
    for (const auto& [key, control] : entries)
        if (control.Priority > best->Priority) best = &control;
    const float scale = best->ToTimeScale;
    engine::Time::SetTimeScale(scale);
    velmora::DebugExtensions::Log("Set time scale to: " + FloatText(scale));
    OnTimeScaleChange(scale);
}

void TimeManager::Update() {
    CurrentTimeScale = engine::Time::TimeScale();
    // The count includes the fallback entry, so it is 1 right after a reset.
    KeyControlCount = static_cast<std::int32_t>(timeDic.Count());
}
