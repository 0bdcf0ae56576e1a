// Pool and component cache benchmarks: each figure at two sizes (it must not grow with the pool or
// the cache), beside a floor measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Prefetch.h"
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

// Reads one byte of every cache line that [p, p + bytes) touches.
long TouchBytes(const void* p, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{engine::CacheLine - 1};
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    long sum = 0;
    for (std::uintptr_t line = first; line < end; line += engine::CacheLine)
        sum += *reinterpret_cast<const volatile unsigned char*>(line);
    return sum;
}

// The floor that touches the lines a take and a return read: the pool's own free list (its
// instances, oldest first), each round resolving the oldest handle and reading one byte of each line
// the pool reads of its object (header to component list), its component (header) and its controller
// (the pool's fields), with the same lines asked for as far ahead as the pool asks. What
// PoolGetReturn adds to it is the pool's and the engine's own work; what it grows by from 1k to 100k
// is the memory hierarchy's share.
void PoolFloorOldestInstanceTouch(benchmark::State& state) {
    GemPool gems(state.range(0));
    velmora::AbPool<Gem>& pool = gems.Pool;
    using Entry = velmora::AbPool<Gem>::IdleEntry;
    velmora::RingQueue<Entry> ring;
    for (const Entry& e : *pool.polledList) ring.push_back(e);
    // From an object's start to the end of its component list, as GameObject::Prefetch asks.
    const auto objectBytes = [](const engine::GameObject& go) {
        const auto& list = go.Components();
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&list) + sizeof(list) -
                                        reinterpret_cast<const char*>(&go));
    };
    // The controller's last 32 bytes (its pending return and its free-list mark) and the component's
    // first 64 (its handle and its object).
    constexpr std::size_t controllerBytes = 32;
    constexpr std::size_t headerBytes = 64;
    constexpr std::size_t far = 16;
    long sum = 0;
    for (auto _ : state) {
        const Entry front = ring.front();
        ring.pop_front();
        if (ring.size() > far) {
            const Entry& next = ring[far];
            engine::ObjectRegistry::Prefetch(next.RawSlot());
            engine::PrefetchBytes(reinterpret_cast<const char*>(next.Controller + 1) - controllerBytes,
                                  controllerBytes);
            next.Object->Prefetch();
        }
        if (ring.size() > far / 2)
            if (const Gem* g = ring[far / 2].Get()) engine::PrefetchBytes(g, headerBytes);
        if (const Gem* gem = front.Get()) {
            sum += TouchBytes(gem, headerBytes);
            sum += TouchBytes(front.Object, objectBytes(*front.Object));
            sum += TouchBytes(reinterpret_cast<const char*>(front.Controller + 1) - controllerBytes,
                              controllerBytes);
        }
        ring.push_back(front);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PoolFloorOldestInstanceTouch)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// Rounds of Get then ReturnToPool of one instance. The world is stepped every 256 rounds (not
// timed) so the hand-backs to the holder that each return starts run.
void GetReturnRounds(benchmark::State& state, GemPool& gems) {
    velmora::AbPool<Gem>& pool = gems.Pool;
    int round = 0;
    const testsupport::AllocationCount made;
    for (auto _ : state) {
        Gem* gem = pool.Get(false);
        pool.ReturnToPool(gem);
        if (++round == 256) {
            round = 0;
            state.PauseTiming();
            gems.World.Step(1.0 / 60);
            state.ResumeTiming();
        }
    }
    // Allocations per Get and return, the hand-back frames included: 0 once warm.
    state.counters["allocs_per_round"] =
        static_cast<double>(made.Made()) / static_cast<double>(state.iterations());
    state.counters["idle"] = static_cast<double>(pool.polledList->size());
}

// With range(0) idle instances in the free list.
void PoolGetReturn(benchmark::State& state) {
    GemPool gems(state.range(0));
    GetReturnRounds(state, gems);
}
BENCHMARK(PoolGetReturn)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

// In a pool of range(0) instances, all but AmongInUseIdle of them in use: what a take and a return
// cost as the pool grows, with as many idle instances for the rounds to cycle through. (In
// PoolGetReturn every instance is idle, so each take reaches the one idle longest, which the caches
// have long let go of at 100k.)
constexpr std::int64_t AmongInUseIdle = 256;
void PoolGetReturnAmongInUse(benchmark::State& state) {
    GemPool gems(state.range(0));
    std::vector<Gem*> inUse;
    for (std::int64_t i = AmongInUseIdle; i < state.range(0); ++i) inUse.push_back(gems.Pool.Get(true));
    gems.World.Step(1.0 / 60);
    GetReturnRounds(state, gems);
}
BENCHMARK(PoolGetReturnAmongInUse)->Arg(1000)->Arg(10000)->Arg(100000);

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
