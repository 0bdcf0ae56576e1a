// Tween stepping benchmarks, beside their floor: one direct setter call per tween.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/World.h"

namespace {

constexpr int Tweens = 1000;

void Floor1000SetterCalls(benchmark::State& state) {
    std::vector<float> values(Tweens);
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < Tweens; ++i) setters.emplace_back([&values, i](float v) { values[i] = v; });
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (const auto& set : setters) set(x);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Tweens);
}
BENCHMARK(Floor1000SetterCalls);

// The frame around the tweens, measured alone: subtract it from the figure below.
void FloorEmptyWorldStep(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(FloorEmptyWorldStep);

void Step1000FloatTweens(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(Tweens);
    for (int i = 0; i < Tweens; ++i)
        engine::Tween::To(0.0f, 1.0f, 1e9f, [&values, i](float v) {
            values[i] = v;
        }).SetEase(engine::Ease::Linear);
    world.Step(1.0 / 60);
    for (auto _ : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * Tweens);
}
BENCHMARK(Step1000FloatTweens);

}  // namespace
