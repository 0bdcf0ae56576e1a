// One frame of an authored level with every character walking (approaches done, laps and
// stop-point waits under way), beside an empty world's frame as its floor. Run with
// build/test/engine_bench --benchmark_filter=Level.
#include <benchmark/benchmark.h>

#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "bench/GameProcess.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr double Frame = 1.0 / 60;

void LevelFloorEmptyFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(Frame);
}
BENCHMARK(LevelFloorEmptyFrame);

void LevelFrameWalkingCharacters(benchmark::State& state) {
    gamebench::GameProcess::Ensure();
    {
        engine::World world;
        engine::GameObject& level = engine::Instantiate(engine::TemplateLibrary::Find("level_2"));
        const auto characters = level.GetComponentsInChildren<game::NpcVeskaController>();
        for (int i = 0; i < 60 * 15; ++i) world.Step(Frame);  // every approach has ended
        const testsupport::AllocationCount count;
        for (auto _ : state) world.Step(Frame);
        state.counters["characters"] = static_cast<double>(characters.size());
        // Laps allocate their waypoints and path when they begin; frames in between allocate nothing.
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(count.Made()), benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(LevelFrameWalkingCharacters);

}  // namespace
