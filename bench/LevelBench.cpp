// One frame of the first authored level with every character walking (approaches done, laps and
// stop-point waits under way), beside an empty world's frame as its floor. Run with
// build/engine_bench --benchmark_filter=Level.
#include <benchmark/benchmark.h>

#include "_Game/Scripts/GameContent.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr double Frame = 1.0 / 60;

// Only one World can exist at a time: a benchmark that keeps its own alive for the whole process
// leaves none to make here, so these report that instead of stopping the program.
bool WorldFree(benchmark::State& state) {
    if (!engine::World::Current()) return true;
    state.SkipWithError("another benchmark keeps its World alive; run these alone (--benchmark_filter=Level)");
    return false;
}

void LevelFloorEmptyFrame(benchmark::State& state) {
    if (!WorldFree(state)) return;
    engine::World world;
    for (auto _ : state) world.Step(Frame);
}
BENCHMARK(LevelFloorEmptyFrame);

// The authored content, read once per process: another benchmark of this program may have read it
// already for the game it keeps running, and reading it twice would refuse every name as taken.
void LoadContentOnce() {
    static const bool loaded = [] {
        if (!engine::TemplateLibrary::Find("level_01")) {
            game::GameContent::RegisterTypes();
            game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
        }
        return true;
    }();
    (void)loaded;
}

void LevelFrameWalkingCharacters(benchmark::State& state) {
    if (!WorldFree(state)) return;
    LoadContentOnce();
    {
        engine::World world;
        engine::GameObject& level = engine::Instantiate(engine::TemplateLibrary::Find("level_01"));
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
