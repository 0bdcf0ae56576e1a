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

// Reads one byte of every cache line of an object (what touching all of it costs at least).
// A World with the services a pool needs and a pool of `count` gems, stepped once so that every
// instance has reached the free list.
struct GemPool {
    engine::World World;
    velmora::AbPool<Gem> Pool;

    explicit GemPool(std::int64_t count) {
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
        engine::GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
        auto recipe =
            engine::Template::Make("gem", [](engine::GameObject& root) { root.AddComponent<Gem>(); });
        Pool.InitPoolData("gems", engine::Instantiate(recipe).GetComponent<Gem>(),
                          static_cast<std::uint32_t>(count), {});
        Pool.CreatePool();
        World.Step(1.0 / 60);
    }
};

long TouchLines(const void* p, std::size_t bytes) {
    const auto* c = static_cast<const volatile unsigned char*>(p);
    long sum = 0;
    for (std::size_t o = 0; o < bytes; o += 64) sum += c[o];
    return sum + c[bytes - 1];
}

void PrefetchLines(const void* p, std::size_t bytes) {
    const auto* c = static_cast<const char*>(p);
    for (std::size_t o = 0; o < bytes; o += 64) __builtin_prefetch(c + o);
    __builtin_prefetch(c + bytes - 1);
}

// The floor that touches as many bytes as a take and a return: the pool's own free list (its
// instances, oldest first), each round resolving the oldest handle and reading every line of its
// object, its component and its controller, with the memory asked for as far ahead as the pool
// asks. What PoolGetReturn adds to it is the pool's and the engine's own work; what it grows by
// from 1k to 100k is the memory hierarchy's share.
void PoolFloorOldestInstanceTouch(benchmark::State& state) {
    GemPool gems(state.range(0));
    velmora::AbPool<Gem>& pool = gems.Pool;
    using Entry = velmora::AbPool<Gem>::IdleEntry;
    velmora::RingQueue<Entry> ring;
    for (const Entry& e : *pool.polledList) ring.push_back(e);
    constexpr std::size_t far = 16;
    long sum = 0;
    for (auto _ : state) {
        const Entry front = ring.front();
        ring.pop_front();
        if (ring.size() > far) {
            const Entry& next = ring[far];
            engine::ObjectRegistry::Prefetch(next.RawSlot());
            PrefetchLines(next.Controller, sizeof(velmora::ObjPolledInstanceController));
            PrefetchLines(next.Object, sizeof(engine::GameObject));
        }
        if (ring.size() > far / 2)
            if (const Gem* g = ring[far / 2].Get()) PrefetchLines(g, sizeof(Gem));
        if (const Gem* gem = front.Get()) {
            sum += TouchLines(gem, sizeof(Gem));
            sum += TouchLines(front.Object, sizeof(engine::GameObject));
            sum += TouchLines(front.Controller, sizeof(velmora::ObjPolledInstanceController));
        }
        ring.push_back(front);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PoolFloorOldestInstanceTouch)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// Get then ReturnToPool of one instance, with range(0) idle instances in the free list. The world is
// stepped every 256 rounds (not timed) so the hand-backs to the holder that each return starts run.
void PoolGetReturn(benchmark::State& state) {
    GemPool gems(state.range(0));
    engine::World& world = gems.World;
    velmora::AbPool<Gem>& pool = gems.Pool;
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
