// Frame-loop benchmarks: run with build/test/engine_bench (built by scripts/test.sh).
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Each benchmark sets up its own World before timing, then measures one 1/60 s step per iteration.
// The empty world shows what a bare step costs, and the others add a thousand component updates or
// a thousand endless coroutines on one host.
class Ticker : public engine::Behaviour {
public:
    void Update() override { ++Count; }
    long long Count = 0;
};

class RoutineHost : public engine::Behaviour {
public:
    engine::Routine EachFrame() {
        // The loop never returns, so the number of live routines stays constant for the whole run.
        for (;;) co_await engine::NextFrame{};
    }
    engine::Routine Seconds(float s) {
        for (;;) co_await engine::WaitForSeconds(s);
    }
};

void EmptyScene(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(EmptyScene);

void ThousandUpdates(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o").AddComponent<Ticker>();
    // An untimed first step keeps any first-frame work of the new components out of the
    // measurement.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandUpdates);

void ThousandRoutinesNextFrame(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<RoutineHost>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(host.EachFrame());
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandRoutinesNextFrame);

void ThousandRoutinesWaitingSeconds(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<RoutineHost>();
    // Waits run from 0.5 s to 1.499 s in 1 ms steps, so the routines do not all wake in the same
    // frame.
    for (int i = 0; i < 1000; ++i) host.StartRoutine(host.Seconds(0.5f + 0.001f * static_cast<float>(i)));
    for (auto _ : state) world.Step(1.0 / 60);
    // Counts routines held, not resumed: with waits of at least 0.5 s, a routine sleeps through
    // most frames.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandRoutinesWaitingSeconds);

}  // namespace
