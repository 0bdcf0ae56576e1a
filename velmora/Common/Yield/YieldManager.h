#pragma once
// Cached wait objects, one per exact number of seconds (global namespace).
//
// Contract:
// - WaitForSeconds(s) / WaitForSecondsRealtime(s) return the cached scaled / real-time wait for
//   exactly that float value, made on first use in the live World; every caller in that World asking
//   for the same value gets the same object, which lives as long as the World (the caches belong to
//   it, see engine/scene/WorldLocal.h, and are never emptied before). Asking needs a live World. Values
//   compare as numbers, so 0 and -0 share one object, and every not-a-number value shares one.
// - Sharing is safe, overlapping waits included: an engine wait takes its deadline when the wait
//   starts (see engine/Routine.h).
#include <cstddef>
#include <unordered_map>

#include "engine/scene/Routine.h"

class YieldManager {
public:
    static const engine::WaitForSeconds& WaitForSeconds(float seconds);
    static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);

private:
    struct SecondsHash {
        std::size_t operator()(float seconds) const noexcept;
    };
    struct SecondsEqual {
        bool operator()(float a, float b) const noexcept;
    };
    template <typename W>
    using Cache = std::unordered_map<float, W, SecondsHash, SecondsEqual>;

    static Cache<engine::WaitForSeconds>& _waitforWaitForSecondsMap();
    static Cache<engine::WaitForSecondsRealtime>& _waitForSecondsRealtimeMap();
};
