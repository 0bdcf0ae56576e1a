// The frame loop must not allocate in the steady state: this program counts every allocation made
// through operator new while a frame runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/input/Input.h"
#include "engine/animation/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/scene/World.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

// Every replaceable form that pairs with free(), so the sanitizer sees matching allocation kinds.
// These are the replacement functions themselves, so freeing what they allocated is the match the
// compiler's mismatch check cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

class Busy : public engine::Behaviour {
public:
    void Update() override { ++Ticks; }
    void FixedUpdate() override { ++Ticks; }
    void LateUpdate() override { ++Ticks; }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            co_await engine::WaitForSeconds(0.05f);
            co_await engine::WaitForSecondsRealtime(0.05f);
            co_await _until;
        }
    }
    engine::WaitUntil _until{[] { return true; }};
    long Ticks = 0;
};

// Switches a child object off and on again every frame, as pools do with the objects they lend.
class Toggler : public engine::Behaviour {
public:
    void Update() override {
        engine::GameObject& child = GetGameObject().Child(0);
        child.SetActive(!child.ActiveSelf());
    }
};

TEST(FrameAllocation, SteadyStateFramesAllocateNothing) {
    engine::World world;
    world.AddFrameHook(engine::FramePhase::AfterUpdate, [] {});
    for (int i = 0; i < 100; ++i) {
        auto& b = engine::GameObject::Create("busy").AddComponent<Busy>();
        b.StartRoutine(b.Loop());
    }
    for (int i = 0; i < 10; ++i) {
        auto& toggler = engine::GameObject::Create("toggler").AddComponent<Toggler>();
        engine::GameObject::Create("lent", &toggler.GetGameObject()).AddComponent<Busy>();
    }
    // The engine's own per-frame services, each with work to do: a looping sound, a long tween, a
    // finger held down on a button (the touch feed and the pointer events).
    auto& audio = engine::GameObject::Create("audio").AddComponent<engine::AudioSource>();
    audio.SetLoop(true);
    audio.SetClip(engine::AudioClip::Create("loop", 0.5f));
    audio.Play();
    float tweened = 0;
    engine::Tween::To(0.0f, 1.0f, 1000.0f, [&tweened](float v) { tweened = v; });
    auto& button = engine::GameObject::Create("button").AddComponent<engine::Button>();
    button.SetScreenRect(engine::Rect(0, 0, 100, 100));
    engine::Input::ResetForTests();
    engine::TouchFeed::Begin(0, {50, 50});
    for (int i = 0; i < 10; ++i) world.Step(0.03);  // settle: update list merged, starts done
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 200; ++i) world.Step(0.03);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_GT(tweened, 0.0f);
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    engine::TouchFeed::End(0);
    world.Step(0.03);
    engine::Input::ResetForTests();
}

// Physics steps with standing contacts (balls resting on a floor, a trigger inside a box) and a
// constant force: the engine side of the step reuses its buffers, and Bullet takes no memory either.
TEST(FrameAllocation, SteadyPhysicsStepsAllocateNothing) {
    engine::World world;
    engine::GameObject& floor = engine::GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& ball = engine::GameObject::Create("ball");
        ball.GetTransform().SetPosition({1.5f * static_cast<float>(i - 10), 0.5f, 0});
        ball.AddComponent<engine::SphereCollider>();
        ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<engine::ConstantForce>().SetForce({0, 1, 0});
    }
    engine::GameObject& sensor = engine::GameObject::Create("sensor");
    sensor.GetTransform().SetPosition({0, -0.5f, 5});
    sensor.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    for (int i = 0; i < 100; ++i) world.Step(0.02);  // settle: balls at rest, contacts standing
    const std::size_t bulletBefore = engine::PhysicsWorld::BulletAllocationCount();
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 200; ++i) world.Step(0.02);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(bulletBefore, engine::PhysicsWorld::BulletAllocationCount());
    EXPECT_LT(0u, bulletBefore) << "the count sees Bullet's memory";
    EXPECT_EQ(21u, engine::PhysicsWorld::Get().ContactPairCount());
}

}  // namespace
