#pragma once
// The engine's shared random generator.
//
// Contract:
// - One process-wide generator (xorshift128, 32-bit words), so a given seed yields the same sequence
//   on every machine and build. InitState(seed) restarts it; until the first InitState the state
//   comes from a nondeterministic seed taken at first use.
// - Value() is in [0, 1] with both ends included: 23 random bits divided by 2^23 - 1.
// - Range(float a, float b) is in [min(a, b), max(a, b)], both ends included and exactly reachable
//   (Value() 0 gives a, Value() 1 gives b); a > b is allowed and still gives a value between them.
// - Range(int min, int max) excludes its upper end: for min < max a value in [min, max); for
//   max < min a value in (max, min] (the range is walked downwards from min); for min == max it
//   returns min without drawing. Spans of the whole 32-bit range are handled without overflow.
// - InsideUnitCircle() is uniform over the disc of radius 1 (edge included), by rejection from the
//   square [-1, 1]^2, so it uses plain arithmetic only and is also the same everywhere.
// - Every call that draws advances the one shared sequence. The generator is for the main thread.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    Random() = delete;

    static void InitState(std::int32_t seed);
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 InsideUnitCircle();
};

}  // namespace engine
