// Tween stepping benchmarks, beside their floor: one direct setter call per tween, through a
// std::function kept in one contiguous array. "per_item" is the time per tween of one frame; flat
// across 1k, 10k and 100k means the pass grows linearly.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"

namespace {

benchmark::Counter PerItem(std::int64_t n) {
    return benchmark::Counter(static_cast<double>(n),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TweenFloorSetterCalls(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n);
    std::vector<std::function<void(float)>> setters;
    for (std::size_t i = 0; i < n; ++i) setters.emplace_back([&values, i](float v) { values[i] = v; });
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (const auto& set : setters) set(x);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["per_item"] = PerItem(state.range(0));
}
BENCHMARK(TweenFloorSetterCalls)->Arg(1000)->Arg(10000)->Arg(100000);

// The frame around the tweens, measured alone.
void TweenFloorEmptyWorldStep(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(TweenFloorEmptyWorldStep);

void TweenStepFloatTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::World world;
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i)
        engine::Tween::To(0.0f, 1.0f, 1e9f, [&values, i](float v) {
            values[i] = v;
        }).SetEase(engine::Ease::Linear);
    world.Step(1.0 / 60);
    long allocations = 0;
    for (auto _ : state) {
        const testsupport::AllocationCount made;
        world.Step(1.0 / 60);
        allocations += made.Made();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["per_item"] = PerItem(state.range(0));
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(TweenStepFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);

// n new objects' transforms, in creation order, in the current World.
std::vector<engine::Handle<engine::Transform>> MakeTransforms(std::int64_t n) {
    std::vector<engine::Handle<engine::Transform>> transforms;
    for (std::int64_t i = 0; i < n; ++i)
        transforms.emplace_back(engine::GameObject::Create("o").GetTransform());
    return transforms;
}

// The floor of the local moves: each transform's local position set directly, in creation order,
// through a weak handle resolved twice (what a tween needs at least: its target's check, then its
// setter's own), so the slot table's reads are in the floor too.
void TweenFloorSetLocalPositions(benchmark::State& state) {
    const auto n = state.range(0);
    engine::World world;
    const std::vector<engine::Handle<engine::Transform>> transforms = MakeTransforms(n);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (const auto& h : transforms)
            if (h)
                if (engine::Transform* t = h.Get()) t->SetLocalPosition({x, 2 * x, 3 * x});
        benchmark::ClobberMemory();
    }
    state.counters["per_item"] = PerItem(n);
}
BENCHMARK(TweenFloorSetLocalPositions)->Arg(1000)->Arg(10000)->Arg(100000);

// The same floor, also reading and writing as many bytes per item as a tween is stored in, in a
// contiguous list walked in order (what a tween pass must stream through at least): the figure
// that isolates the local moves' own work from the memory hierarchy, whose share grows once the
// transforms and the tweens together outgrow the caches.
void TweenFloorSetLocalPositionsSameBytes(benchmark::State& state) {
    const auto n = state.range(0);
    engine::World world;
    const std::vector<engine::Handle<engine::Transform>> transforms = MakeTransforms(n);
    const std::size_t words = engine::Tween::StoredSize() / sizeof(double);
    std::vector<double> records(static_cast<std::size_t>(n) * words, 1.0);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        double* record = records.data();
        for (const auto& h : transforms) {
            double sum = 0;
            for (std::size_t w = 0; w < words; w += 8) sum += record[w];  // one read per cache line
            record[1] = sum;
            record += words;
            if (h)
                if (engine::Transform* t = h.Get()) t->SetLocalPosition({x, 2 * x, 3 * x});
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_item"] = PerItem(n);
}
BENCHMARK(TweenFloorSetLocalPositionsSameBytes)->Arg(1000)->Arg(10000)->Arg(100000);

// Vector tweens of transforms (local moves), the kind the game makes most.
void TweenStepLocalMoves(benchmark::State& state) {
    const auto n = state.range(0);
    engine::World world;
    for (std::int64_t i = 0; i < n; ++i) {
        engine::GameObject& go = engine::GameObject::Create("o");
        engine::Tween::LocalMove(go.GetTransform(), {0, 0, 0}, {1, 2, 3}, 1e9f).SetEase(engine::Ease::Linear);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["per_item"] = PerItem(n);
}
BENCHMARK(TweenStepLocalMoves)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
