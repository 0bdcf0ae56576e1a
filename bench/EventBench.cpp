// Event dispatch benchmarks, each beside its floor: the same number of plain std::function calls.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace {

// Handlers are registered before timing starts, so an iteration measures only one dispatch to the
// full set of 500. Items processed counts handler calls rather than dispatches, which lets the
// per-item figures of the plain function loop and the event types be compared directly.
constexpr int Handlers = 500;

void Floor500FunctionCalls(benchmark::State& state) {
    long sum = 0;
    std::vector<std::function<void(int)>> calls;
    for (int i = 0; i < Handlers; ++i) calls.emplace_back([&sum](int v) { sum += v; });
    for (auto _ : state) {
        for (const auto& f : calls) f(1);
        // Makes the sum count as used, so the compiler cannot drop the handler calls as dead work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Handlers);
}
BENCHMARK(Floor500FunctionCalls);

void EventInvoke500Handlers(benchmark::State& state) {
    long sum = 0;
    engine::Event<int> ev;
    for (int i = 0; i < Handlers; ++i) ev.Add(engine::Action<int>([&sum](int v) { sum += v; }));
    for (auto _ : state) {
        ev.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Handlers);
}
BENCHMARK(EventInvoke500Handlers);

void SequeneEventInvoke500Handlers(benchmark::State& state) {
    long sum = 0;
    velmora::SequeneEventControl<int> list;
    // The second argument cycles through 0 to 6, so handlers sharing a value are not added
    // consecutively: 0, 7 and 14 all get 0. Values 0 to 2 get 72 handlers, the others 71.
    for (int i = 0; i < Handlers; ++i) list.AddEvent(engine::Action<int>([&sum](int v) { sum += v; }), i % 7);
    for (auto _ : state) {
        list.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Handlers);
}
BENCHMARK(SequeneEventInvoke500Handlers);

void SequenePlainEventInvoke500Handlers(benchmark::State& state) {
    long sum = 0;
    velmora::SequeneEventControl<> list;
    // With no argument to add, the handler increments, so a dispatch still raises the sum by 500.
    for (int i = 0; i < Handlers; ++i) list.AddEvent(engine::Action<>([&sum] { ++sum; }), i % 7);
    for (auto _ : state) {
        list.Invoke();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Handlers);
}
BENCHMARK(SequenePlainEventInvoke500Handlers);

}  // namespace
