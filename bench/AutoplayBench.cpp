// Levels won per CPU second by the player stand-in in fast stepping (frames of 1/120 s), beside the
// floor of the same game's idle frame (the booted scene stepped with no input).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "app/AutoPlayer.h"
#include "app/HeadlessDisplay.h"
#include "app/RunMonitor.h"
#include "bench/GameProcess.h"
#include "bench/LevelsWon.h"
#include "engine/scene/World.h"

namespace {

constexpr double FastFrame = 1.0 / 120;

void AutoplayLevelWon(benchmark::State& state) {
    std::FILE* report = std::fopen("/dev/null", "w");
    {
        engine::World world;
        app::HeadlessDisplay::Install(world);
        gamebench::GameProcess::Boot(world, 0);
        app::RunMonitor monitor(report);
        app::AutoPlayer player;
        gamebench::PlayLevelsWon(state, world, player, monitor);
        state.counters["shots_per_level"] =
            benchmark::Counter(static_cast<double>(player.Shots()) / std::max(monitor.Won(), 1));
    }
    std::fclose(report);
}
BENCHMARK(AutoplayLevelWon)->Iterations(30)->Unit(benchmark::kMillisecond);

// The floor: one idle frame of the same game.
void AutoplayFloorIdleFrame(benchmark::State& state) {
    engine::World world;
    app::HeadlessDisplay::Install(world);
    gamebench::GameProcess::Boot(world, 0);
    for (auto _ : state) world.Step(FastFrame);
}
BENCHMARK(AutoplayFloorIdleFrame)->Iterations(20000);

}  // namespace
