// Routine benchmarks, each beside its floor measured in the same run:
//   RoutineResume/NextFrame        vs  Floor/BareCoroutineResume   (per resume, n routines)
//   RoutineResume/NextFrameBesideConditions: the same, with a condition wait after every 100th routine,
//                                  so the ready list is walked in step with the condition list
//   RoutineFrame/WaitingSeconds/n  vs  Floor/EmptyFrame            (per frame, n routines on a long wait)
//   RoutineStartEnd/...            vs  Floor/BareCoroutineCreateDestroy (per routine)
// The allocs_per_iter counter counts operator new calls inside the timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"

namespace {

// Reports the allocations made since `before`, per iteration.
void ReportAllocations(benchmark::State& state, long before) {
    const long made = testsupport::AllocationsSoFar() - before;
    state.counters["allocs_per_iter"] =
        static_cast<double>(made) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The smallest coroutine there is: suspends forever at every co_await, heap-allocated frame.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> Handle;
};

Bare BareLoop(long* count) {
    for (;;) {
        ++*count;
        co_await std::suspend_always{};
    }
}

Bare BareOnce(long* count) {
    ++*count;
    co_return;
}

class Host : public engine::Behaviour {
public:
    engine::Routine EachFrame() {
        for (;;) {
            ++Count;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Never() {
        co_await engine::WaitUntil([] { return false; });
    }
    engine::Routine LongWait() { co_await engine::WaitForSeconds(1e6f); }
    engine::Routine AtOnce() {
        ++Count;
        co_return;
    }
    engine::Routine OneFrame() {
        co_await engine::NextFrame{};
        ++Count;
    }
    long Count = 0;
};

constexpr double kFrame = 1.0 / 60;

void BareCoroutineResume(benchmark::State& state) {
    long count = 0;
    std::vector<Bare> bare;
    for (long i = 0; i < state.range(0); ++i) bare.push_back(BareLoop(&count));
    for (auto _ : state)
        for (Bare& b : bare) b.Handle.resume();
    for (Bare& b : bare) b.Handle.destroy();
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareCoroutineResume)->Name("Floor/BareCoroutineResume")->Arg(100)->Arg(1000)->Arg(10000);

// Times the steady frames of `world` after one settling frame, with the allocations they make.
void TimeFrames(benchmark::State& state, engine::World& world) {
    world.Step(kFrame);
    const long before = testsupport::AllocationsSoFar();
    for (auto _ : state) world.Step(kFrame);
    ReportAllocations(state, before);
}

void RoutineResumeNextFrame(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    for (long i = 0; i < state.range(0); ++i) host.StartRoutine(host.EachFrame());
    TimeFrames(state, world);
    benchmark::DoNotOptimize(host.Count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RoutineResumeNextFrame)->Name("RoutineResume/NextFrame")->Arg(100)->Arg(1000)->Arg(10000);

void RoutineResumeNextFrameBesideConditions(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    for (long i = 0; i < state.range(0); ++i) {
        host.StartRoutine(host.EachFrame());
        if (i % 100 == 99) host.StartRoutine(host.Never());
    }
    TimeFrames(state, world);
    benchmark::DoNotOptimize(host.Count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RoutineResumeNextFrameBesideConditions)
    ->Name("RoutineResume/NextFrameBesideConditions")
    ->Arg(1000)
    ->Arg(10000);

void EmptyFrame(benchmark::State& state) {
    engine::World world;
    engine::GameObject::Create("h").AddComponent<Host>();
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(EmptyFrame)->Name("Floor/EmptyFrame");

void RoutinesWaitingSeconds(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    for (long i = 0; i < state.range(0); ++i) host.StartRoutine(host.LongWait());
    TimeFrames(state, world);
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(RoutinesWaitingSeconds)->Name("RoutineFrame/WaitingSeconds")->Arg(1000)->Arg(10000)->Arg(100000);

void BareCoroutineCreateDestroy(benchmark::State& state) {
    long count = 0;
    for (auto _ : state) {
        Bare b = BareOnce(&count);
        b.Handle.resume();
        b.Handle.destroy();
    }
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BareCoroutineCreateDestroy)->Name("Floor/BareCoroutineCreateDestroy");

// Start and end of a routine that never waits: frame from the pool, slot, host ring, no frame loop.
void RoutineStartEndAtOnce(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    for (int i = 0; i < 100; ++i) host.StartRoutine(host.AtOnce());  // warm the frame pool
    const long before = testsupport::AllocationsSoFar();
    for (auto _ : state) host.StartRoutine(host.AtOnce());
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(host.Count);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoutineStartEndAtOnce)->Name("RoutineStartEnd/AtOnce");

// n routines started per frame, each ending in the next: the whole frame, beside Floor/EmptyFrame.
void RoutineStartEndPerFrame(benchmark::State& state) {
    engine::World world;
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    const long n = state.range(0);
    for (int warm = 0; warm < 10; ++warm) {  // frames recycled, lists at their size
        for (long i = 0; i < n; ++i) host.StartRoutine(host.OneFrame());
        world.Step(kFrame);
    }
    const long before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        for (long i = 0; i < n; ++i) host.StartRoutine(host.OneFrame());
        world.Step(kFrame);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(host.Count);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(RoutineStartEndPerFrame)->Name("RoutineStartEnd/EndingNextFrame")->Arg(1)->Arg(100);

// Stopping the routines of one host (1 routine) while n routines of other hosts wait: must not
// grow with n.
void StopOneHostAmongMany(benchmark::State& state) {
    engine::World world;
    auto& busy = engine::GameObject::Create("busy").AddComponent<Host>();
    for (long i = 0; i < state.range(0); ++i) busy.StartRoutine(busy.LongWait());
    auto& host = engine::GameObject::Create("h").AddComponent<Host>();
    for (int i = 0; i < 100; ++i) {  // warm the frame pool
        host.StartRoutine(host.EachFrame());
        host.StopAllRoutines();
    }
    const long before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        host.StartRoutine(host.EachFrame());
        host.StopAllRoutines();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StopOneHostAmongMany)->Name("RoutineStop/OneHostAmong")->Arg(0)->Arg(100000);

}  // namespace
