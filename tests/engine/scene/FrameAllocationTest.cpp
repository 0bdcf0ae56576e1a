// The frame loop must not allocate in the steady state: this program counts every allocation made
// through operator new while a frame runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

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

// Starts short routines every frame: one that ends at once, one that lives a frame, and one that
// waits on a child it starts, which ends after a short seconds wait.
class Spawner : public engine::Behaviour {
public:
    void Update() override {
        StartRoutine(AtOnce());
        StartRoutine(OneFrame());
        StartRoutine(Parent());
    }
    engine::Routine AtOnce() {
        ++Ended;
        co_return;
    }
    engine::Routine OneFrame() {
        co_await engine::NextFrame{};
        ++Ended;
    }
    engine::Routine Child() {
        co_await engine::WaitForSeconds(0.05f);
        ++Ended;
    }
    engine::Routine Parent() {
        co_await StartRoutine(Child());
        ++Ended;
    }
    long Ended = 0;
};

TEST(FrameAllocation, RoutinesStartedAndEndingEveryFrameAllocateNothing) {
    engine::World world;
    auto& spawner = engine::GameObject::Create("spawner").AddComponent<Spawner>();
    for (int i = 0; i < 20; ++i) world.Step(0.03);  // warm up: frames recycled, lists at their size
    const long endedBefore = spawner.Ended;
    testsupport::AllocationCount count;
    for (int i = 0; i < 200; ++i) world.Step(0.03);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(spawner.Ended - endedBefore, 200 * 4);
}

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
    engine::TouchFeed::Begin(0, {50, 50});
    for (int i = 0; i < 10; ++i) world.Step(0.03);  // settle: update list merged, starts done
    testsupport::AllocationCount count;
    for (int i = 0; i < 200; ++i) world.Step(0.03);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_GT(tweened, 0.0f);
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    engine::TouchFeed::End(0);
    world.Step(0.03);
}

// Counts the pointer events its object receives.
class Hover : public engine::Behaviour,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler {
public:
    void OnPointerEnter(const engine::PointerEventData&) override { ++Enters; }
    void OnPointerExit(const engine::PointerEventData&) override { ++Exits; }
    long Enters = 0;
    long Exits = 0;
};

TEST(FrameAllocation, AFingerMovingEveryFrameOverButtonsAllocatesNothing) {
    testsupport::TestWorld world;
    for (int i = 0; i < 200; ++i) engine::GameObject::Create("plain");
    engine::GameObject& canvas = engine::GameObject::Create("canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<Hover*> hovers;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& row = engine::GameObject::Create("button", &canvas);
        row.AddComponent<engine::Button>().SetScreenRect(engine::Rect(0, 100.0f * i, 400, 100));
        hovers.push_back(&row.AddComponent<Hover>());
    }
    engine::TouchFeed::Begin(0, {50, 50});
    // The finger sweeps up and down over the rows, so it keeps entering and leaving buttons.
    int frame = 0;
    auto step = [&] {
        const float y = 50.0f + static_cast<float>((frame * 37) % 800);
        engine::TouchFeed::Move(0, {60.0f + static_cast<float>(frame % 2), y});
        world.StepFrames(1, 0.03);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) step();  // settle: every row entered once, storage grown
    auto enters = [&] {
        long n = 0;
        for (Hover* h : hovers) n += h->Enters;
        return n;
    };
    const long entersBefore = enters();
    testsupport::AllocationCount count;
    for (int i = 0; i < 300; ++i) step();
    EXPECT_EQ(count.Made(), 0);
    EXPECT_GT(enters() - entersBefore, 50) << "the finger kept changing rows while counted";
    engine::Touch touch;
    ASSERT_TRUE(engine::Input::TryGetTouch(0, touch));
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Moved);
}

TEST(FrameAllocation, RaisingAnEventAllocatesNothing) {
    engine::Event<int> ev;
    long sum = 0;
    for (int i = 0; i < 500; ++i) ev.Add(engine::Action<int>([&sum](int v) { sum += v; }));
    bool nested = false;
    ev.Add(engine::Action<int>([&](int) {
        if (nested) return;
        nested = true;
        ev.Invoke(2);  // a nested dispatch pins the same list
        nested = false;
    }));
    testsupport::AllocationCount count;
    for (int i = 0; i < 10; ++i) ev.Invoke(1);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(sum, 10 * 500 * 3);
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
    testsupport::AllocationCount count;
    for (int i = 0; i < 200; ++i) world.Step(0.02);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(bulletBefore, engine::PhysicsWorld::BulletAllocationCount());
    EXPECT_LT(0u, bulletBefore) << "the count sees Bullet's memory";
    EXPECT_EQ(21u, engine::PhysicsWorld::Get().ContactPairCount());
}

}  // namespace
