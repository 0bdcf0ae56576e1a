#pragma once
// The measured loop of the level-pace benchmarks: each iteration steps the player stand-in and the
// World in fast frames (1/120 s) until one more level is won, and the run reports the levels won per
// CPU second and the frames per level. A level not won within ten minutes of game time is a fault,
// not a figure: the benchmark stops with an error.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/AutoPlayer.h"
#include "app/RunMonitor.h"
#include "engine/scene/World.h"

namespace gamebench {

inline void PlayLevelsWon(benchmark::State& state, engine::World& world, app::AutoPlayer& player,
                          app::RunMonitor& monitor) {
    constexpr double fastFrame = 1.0 / 120;
    long long frames = 0;
    for (auto _ : state) {
        const int goal = monitor.Won() + 1;
        for (long long limit = frames + 120LL * 600; monitor.Won() < goal && frames < limit; ++frames) {
            player.Step();
            world.Step(fastFrame);
            monitor.AfterFrame();
        }
        if (monitor.Won() < goal) {
            state.SkipWithError("the stand-in did not win the level");
            break;
        }
    }
    state.counters["levels_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(monitor.Won()), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames) / std::max(monitor.Won(), 1));
}

}  // namespace gamebench
