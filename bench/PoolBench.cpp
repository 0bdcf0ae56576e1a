// Pool and component cache benchmarks: each figure at two sizes (it must not grow with the pool or
// the cache), beside a floor measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Pool/AbPool.h"
#include "velmora/Core/Pool/RingQueue.h"

namespace {

class Gem : public engine::Behaviour {};
class Marker : public engine::Behaviour {};

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

// Floor: one empty virtual call, what a frame pays at least for any per-frame service.
void FloorVirtualUpdateCall(benchmark::State& state) {
    engine::World world;
    engine::Behaviour* b = &engine::GameObject::Create("idle").AddComponent<Idle>();
    benchmark::DoNotOptimize(b);
    for (auto _ : state) {
        b->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FloorVirtualUpdateCall);

// Floor of the pool's round: the first-in-first-out walk itself. range(0) objects' weak handles
// in a ring; each round takes the oldest, resolves it, reads its object and its first component
// (what a take must look at) and puts it back last. With many idle objects the oldest is always
// the coldest in memory, which no pool that hands out the longest-idle instance can avoid.
void PoolFloorOldestHandleRead(benchmark::State& state) {
    engine::World world;
    velmora::RingQueue<engine::Handle<Gem>> ring;
    for (long i = 0; i < state.range(0); ++i)
        ring.push_back(&engine::GameObject::Create("gem").AddComponent<Gem>());
    long active = 0;
    for (auto _ : state) {
        const engine::Handle<Gem> front = ring.front();
        ring.pop_front();
        if (Gem* gem = front.Get()) active += gem->GetGameObject().ActiveSelf() ? 1 : 0;
        ring.push_back(front);
    }
    benchmark::DoNotOptimize(active);
}
BENCHMARK(PoolFloorOldestHandleRead)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// Get then ReturnToPool of one instance, with range(0) idle instances in the free list. The world is
// stepped every 256 rounds (not timed) so the hand-backs to the holder that each return starts run.
void PoolGetReturn(benchmark::State& state) {
    engine::World world;
    engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    engine::GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
    auto recipe = engine::Template::Make("gem", [](engine::GameObject& root) { root.AddComponent<Gem>(); });
    velmora::AbPool<Gem> pool;
    pool.InitPoolData("gems", engine::Instantiate(recipe).GetComponent<Gem>(),
                      static_cast<std::uint32_t>(state.range(0)), {});
    pool.CreatePool();
    world.Step(1.0 / 60);  // the instances reach the free list
    int round = 0;
    const testsupport::AllocationCount made;
    for (auto _ : state) {
        Gem* gem = pool.Get(false);
        pool.ReturnToPool(gem);
        if (++round == 256) {
            round = 0;
            state.PauseTiming();
            world.Step(1.0 / 60);
            state.ResumeTiming();
        }
    }
    // Allocations per Get and return, the hand-back frames included: 0 once warm.
    state.counters["allocs_per_round"] =
        static_cast<double>(made.Made()) / static_cast<double>(state.iterations());
    state.counters["idle"] = static_cast<double>(pool.polledList->size());
}
BENCHMARK(PoolGetReturn)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// The component cache's frame (its Update) with range(0) objects registered and nothing removed.
void ComponentCacheFrame(benchmark::State& state) {
    engine::World world;
    auto& cache =
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    for (long i = 0; i < state.range(0); ++i) {
        engine::GameObject& go = engine::GameObject::Create("o");
        cache.Add(&go, &go.AddComponent<Marker>());
    }
    for (auto _ : state) cache.Update();
    state.counters["known"] = static_cast<double>(cache.KnownObjectCount());
}
BENCHMARK(ComponentCacheFrame)->Arg(10)->Arg(10000)->Arg(100000);

// One registration removed and purged per frame, with range(0) objects registered.
void ComponentCacheRemoveAndPurge(benchmark::State& state) {
    engine::World world;
    auto& cache =
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    std::vector<engine::GameObject*> objects;
    for (long i = 0; i < state.range(0); ++i) {
        engine::GameObject& go = engine::GameObject::Create("o");
        go.AddComponent<Marker>();
        cache.Add(&go, go.GetComponent<Marker>());
        objects.push_back(&go);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::GameObject* go = objects[next];
        next = (next + 1) % objects.size();
        cache.Remove(go, go->GetComponent<Marker>());
        cache.Update();
        cache.Add(go, go->GetComponent<Marker>());
    }
}
BENCHMARK(ComponentCacheRemoveAndPurge)->Arg(10)->Arg(10000);

}  // namespace
