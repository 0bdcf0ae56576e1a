// The game scene's steady-state frame, beside the empty world's frame (EmptyScene) as its floor.
#include <benchmark/benchmark.h>

#include "bench/GameProcess.h"
#include "engine/scene/World.h"

namespace {

void BootedGameScene(benchmark::State& state) {
    engine::World world;
    gamebench::GameProcess::Boot(world);
    for (auto _ : state) world.Step(1.0 / 60);
}

// A fixed count runs the function once, so the game boots once in a default run, as on a device (the
// trusted clock starts once per process; a later boot keeps it running without its advance).
BENCHMARK(BootedGameScene)->Iterations(200000);

}  // namespace
