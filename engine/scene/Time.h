#pragma once
// The engine clock.
//
// Contract:
// - The engine never reads the wall clock for frame time: World::Step(realDelta) advances it.
//   The program drives Step from a steady clock; tests drive it by hand.
// - Per frame, with d = realDelta (>= 0):
//     UnscaledDeltaTime = d;  UnscaledTime += d;  RealtimeSinceStartup += d;
//     DeltaTime = min(d, MaximumDeltaTime) * TimeScale;  Time += DeltaTime;  FrameCount += 1.
// - TimeScale is >= 0; a negative or not-a-number scale is refused (logged, unchanged).
// - Fixed steps of FixedDeltaTime (0.02 s) consume scaled time: at most MaxFixedStepsPerFrame
//   run per frame; the time beyond that is dropped. While FixedUpdate runs, DeltaTime reads
//   FixedDeltaTime and Time reads FixedTime, so code that moves by DeltaTime works in either phase.
// - Times are kept in double; the float getters serve code that works in 32-bit floats.
// - With no world, every getter reads 0, except TimeScale (1), FixedDeltaTime (0.02) and
//   MaximumDeltaTime (1/3), which read their defaults.
#include <cstdint>

namespace engine {

struct Clock {
    double Time = 0;
    double DeltaTime = 0;
    double UnscaledTime = 0;
    double UnscaledDeltaTime = 0;
    double RealtimeSinceStartup = 0;
    double FixedTime = 0;
    double FixedAccumulator = 0;
    float TimeScale = 1;
    float FixedDeltaTime = 0.02f;
    float MaximumDeltaTime = 1.0f / 3.0f;
    int MaxFixedStepsPerFrame = 16;
    std::int64_t FrameCount = 0;
    bool InFixedStep = false;
};

class Time {
public:
    static float GetTime();
    static double TimeAsDouble();
    static float DeltaTime();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static float FixedTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
};

}  // namespace engine
