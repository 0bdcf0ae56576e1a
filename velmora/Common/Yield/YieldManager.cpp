/*
 * Looks up waits in two maps held by the live World, building one with try_emplace only when the
 * key is missing. The hash and the equality are replaced together so that both agree on zero and
 * not-a-number keys.
 */
#include "velmora/Common/Yield/YieldManager.h"

#include <cmath>
#include <functional>
#include <limits>

#include "engine/scene/WorldLocal.h"

std::size_t YieldManager::SecondsHash::operator()(float seconds) const noexcept {
    // SecondsEqual treats NaNs as equal, and equal keys must hash alike, so different NaN bit
    // patterns become one first.
    if (std::isnan(seconds)) seconds = std::numeric_limits<float>::quiet_NaN();
    if (seconds == 0) seconds = 0;  // -0 hashes as 0
    return std::hash<float>{}(seconds);
}

bool YieldManager::SecondsEqual::operator()(float a, float b) const noexcept {
    // NaN == NaN is false, so without the second test each NaN request would add another entry.
    return a == b || (std::isnan(a) && std::isnan(b));
}

YieldManager::Cache<engine::WaitForSeconds>& YieldManager::_waitforWaitForSecondsMap() {
    static engine::WorldLocal<Cache<engine::WaitForSeconds>> cache;
    return cache.Ref();
}

YieldManager::Cache<engine::WaitForSecondsRealtime>& YieldManager::_waitForSecondsRealtimeMap() {
    static engine::WorldLocal<Cache<engine::WaitForSecondsRealtime>> cache;
    return cache.Ref();
}

const engine::WaitForSeconds& YieldManager::WaitForSeconds(float seconds) {
    // Elements of an unordered_map keep their address when the map grows.
    return _waitforWaitForSecondsMap().try_emplace(seconds, seconds).first->second;
}

const engine::WaitForSecondsRealtime& YieldManager::WaitForSecondsRealtime(float seconds) {
    return _waitForSecondsRealtimeMap().try_emplace(seconds, seconds).first->second;
}
