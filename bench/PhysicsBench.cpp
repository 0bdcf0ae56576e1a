// Physics step benchmarks: run with build/test/engine_bench --benchmark_filter=Physics.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr double Step = static_cast<double>(0.02f);  // one fixed step per frame

// The floor: a frame of an empty world at the same step.
void PhysicsFloorEmptyFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(Step);
}
BENCHMARK(PhysicsFloorEmptyFrame);

// Spheres on a grid falling onto a static box, one static trigger per ten bodies among them. Each
// iteration is one frame holding one physics step (sync, Bullet step, write-back, contact diff).
void PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    engine::World world;
    engine::GameObject& floor = engine::GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (int i = 0; i < bodies; ++i) {
        engine::GameObject& ball = engine::GameObject::Create("ball");
        const float x = static_cast<float>(i % side) * 1.5f - static_cast<float>(side) * 0.75f;
        const float z = static_cast<float>(i / side) * 1.5f - static_cast<float>(side) * 0.75f;
        ball.GetTransform().SetPosition({x, 1.0f + static_cast<float>(i % 7) * 0.5f, z});
        ball.AddComponent<engine::SphereCollider>();
        ball.AddComponent<engine::Rigidbody>();
        if (i % 10 == 0) {
            engine::GameObject& sensor = engine::GameObject::Create("sensor");
            sensor.GetTransform().SetPosition({x + 0.75f, 0.5f, z});
            auto& trigger = sensor.AddComponent<engine::SphereCollider>();
            trigger.SetIsTrigger(true);
            trigger.SetRadius(0.6f);
        }
    }
    world.Step(Step);
    const std::size_t bulletBefore = engine::PhysicsWorld::BulletAllocationCount();
    for (auto _ : state) world.Step(Step);
    state.SetItemsProcessed(state.iterations() * bodies);
    state.counters["pairs"] = static_cast<double>(engine::PhysicsWorld::Get().ContactPairCount());
    // Blocks Bullet took while timed, over all steps (falling bodies make new pairs on the way).
    state.counters["bullet_allocs"] =
        static_cast<double>(engine::PhysicsWorld::BulletAllocationCount() - bulletBefore);
}
BENCHMARK(PhysicsStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
