// Scene benchmarks: each figure beside the floor it is judged against, in the same run. Run with
// build/test/engine_bench --benchmark_filter=Scene. "per_object" is the time per object (or per
// call) of one iteration: flat across the ranges means linear growth.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::World;

class Ticker : public engine::Behaviour {
public:
    void Update() override { ++Count; }
    long long Count = 0;
};

// The floor for an update: a virtual call on a heap object laid out as a Ticker is (its counter at
// the same offset, the same size).
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
constexpr std::size_t CountOffset = sizeof(engine::Behaviour);
struct Plain : PlainBase {
    void Update() override { ++Count; }
    char Padding[CountOffset - sizeof(PlainBase)] = {};
    long long Count = 0;
};
static_assert(sizeof(Plain) == sizeof(Ticker));
// A second override keeps the compiler from turning the floor's calls into direct ones.
struct PlainOther : Plain {
    void Update() override { Count += 2; }
};

benchmark::Counter PerObject(std::int64_t n) {
    return benchmark::Counter(static_cast<double>(n),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SceneFloorVirtualCall(benchmark::State& state) {
    const auto n = state.range(0);
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (std::int64_t i = 0; i < n; ++i) objects.push_back(std::make_unique<Plain>());
    auto other = std::make_unique<PlainOther>();
    benchmark::DoNotOptimize(other.get());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["per_object"] = PerObject(n);
}
BENCHMARK(SceneFloorVirtualCall)->Arg(1000)->Arg(100000);

// One frame: the update of every behaviour (objects with only a Transform and a Ticker).
void SceneUpdatePerBehaviour(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    for (std::int64_t i = 0; i < n; ++i) GameObject::Create("o").AddComponent<Ticker>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["per_object"] = PerObject(n);
}
BENCHMARK(SceneUpdatePerBehaviour)->Arg(1000)->Arg(100000);

// The floor of instantiate plus destroy and of a scene's load: the memory alone. Each round takes,
// fills and gives back n times the blocks an object of those benchmarks is made of (its object with
// its component list inside, its transform and its behaviour, each as big as the engine's), in
// creation order, from the same per-size pool as the engine's, so the caches and the allocator meet
// the same footprint; what the figures below add to it is the engine's own work.
void SceneFloorAllocateFillFree(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    constexpr std::size_t sizes[] = {sizeof(GameObject), sizeof(engine::Transform), sizeof(Ticker)};
    std::vector<void*> blocks;
    blocks.reserve(n * std::size(sizes));
    for (auto _ : state) {
        blocks.clear();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t size : sizes) {
                void* p = engine::detail::PoolAllocate(size);
                std::memset(p, static_cast<int>(i), size);
                blocks.push_back(p);
            }
        benchmark::ClobberMemory();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            engine::detail::PoolFree(blocks[i], sizes[i % std::size(sizes)]);
    }
    state.counters["per_object"] = PerObject(static_cast<std::int64_t>(n));
}
BENCHMARK(SceneFloorAllocateFillFree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void SceneInstantiateDestroy(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    auto recipe = engine::Template::Make("t", [](GameObject& root) { root.AddComponent<Ticker>(); });
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        made.clear();
        for (std::int64_t i = 0; i < n; ++i) made.push_back(&engine::Instantiate(recipe));
        for (GameObject* g : made) world.Destroy(*g);
        world.Step(0);
    }
    state.counters["per_object"] = PerObject(n);
}
BENCHMARK(SceneInstantiateDestroy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void SceneDeactivateReactivate(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    std::vector<GameObject*> objects;
    for (std::int64_t i = 0; i < n; ++i) {
        objects.push_back(&GameObject::Create("o"));
        objects.back()->AddComponent<Ticker>();
    }
    world.Step(0);
    for (auto _ : state) {
        for (GameObject* g : objects) g->SetActive(false);
        world.Step(0);
        for (GameObject* g : objects) g->SetActive(true);
        world.Step(0);
    }
    state.counters["per_object"] = PerObject(n);
}
BENCHMARK(SceneDeactivateReactivate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Loading a scene of n objects over an empty one, then unloading it by loading the empty one again.
void SceneLoadUnload(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    world.RegisterScene(0, "Empty", [] {});
    world.RegisterScene(1, "Full", [n] {
        for (std::int64_t i = 0; i < n; ++i) GameObject::Create("o").AddComponent<Ticker>();
    });
    world.LoadScene(0);
    for (auto _ : state) {
        world.LoadScene(1);
        world.LoadScene(0);
        world.Step(0);  // releases the torn-down objects' memory
    }
    state.counters["per_object"] = PerObject(n);
}
BENCHMARK(SceneLoadUnload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A frame of n objects whose behaviours declare no frame function: the floor for the one below.
class Idle : public engine::Behaviour {
public:
    void OnEnable() override { ++Enables; }
    long long Enables = 0;
};

void SceneFrameFloor(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    for (std::int64_t i = 0; i < n; ++i) GameObject::Create("o").AddComponent<Idle>();
    GameObject::Create("toggled").AddComponent<Ticker>();
    world.Step(0);
    for (auto _ : state) world.Step(0);
}
BENCHMARK(SceneFrameFloor)->Arg(1000)->Arg(10000)->Arg(100000);

// The same frame with one object (an updating behaviour in the middle of the list) toggled each frame.
void SceneToggleOnePerFrame(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    std::vector<GameObject*> objects;
    for (std::int64_t i = 0; i < n; ++i) {
        objects.push_back(&GameObject::Create("o"));
        objects.back()->AddComponent<Ticker>();
    }
    GameObject& toggled = *objects[static_cast<std::size_t>(n / 2)];
    world.Step(0);
    bool active = true;
    for (auto _ : state) {
        active = !active;
        toggled.SetActive(active);
        world.Step(0);
    }
}
BENCHMARK(SceneToggleOnePerFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// The same frame without the toggle: its floor.
void SceneToggleOneFloor(benchmark::State& state) {
    const auto n = state.range(0);
    World world;
    for (std::int64_t i = 0; i < n; ++i) GameObject::Create("o").AddComponent<Ticker>();
    world.Step(0);
    for (auto _ : state) world.Step(0);
}
BENCHMARK(SceneToggleOneFloor)->Arg(1000)->Arg(10000)->Arg(100000);

void SceneFloorMemberRead(benchmark::State& state) {
    struct Holder {
        engine::Vector3 Value{1, 2, 3};
    };
    auto holder = std::make_unique<Holder>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(holder.get());
        engine::Vector3 v = holder->Value;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(SceneFloorMemberRead);

void SceneWorldPositionDepth15(benchmark::State& state) {
    World world;
    GameObject* g = &GameObject::Create("0");
    for (int depth = 1; depth <= 15; ++depth) {
        g = &GameObject::Create("d", g);
        g->GetTransform().SetLocalPosition({1, 0, 0});
        g->GetTransform().SetLocalEulerAngles({0, 10, 0});
    }
    engine::Transform* t = &g->GetTransform();
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        engine::Vector3 v = t->Position();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(SceneWorldPositionDepth15);

// The same read after the root moved: recomposes the chain once.
void SceneWorldPositionDepth15AfterRootMoved(benchmark::State& state) {
    World world;
    GameObject& root = GameObject::Create("0");
    GameObject* g = &root;
    for (int depth = 1; depth <= 15; ++depth) {
        g = &GameObject::Create("d", g);
        g->GetTransform().SetLocalPosition({1, 0, 0});
    }
    engine::Transform* t = &g->GetTransform();
    float x = 0;
    for (auto _ : state) {
        root.GetTransform().SetLocalPosition({x += 1, 0, 0});
        engine::Vector3 v = t->Position();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(SceneWorldPositionDepth15AfterRootMoved);

}  // namespace
