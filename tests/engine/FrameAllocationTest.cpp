// The frame loop must not allocate in the steady state: this program counts every allocation made
// through operator new while a frame runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/GameObject.h"
#include "engine/World.h"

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
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

TEST(FrameAllocation, SteadyStateFramesAllocateNothing) {
    engine::World world;
    world.AddFrameHook(engine::FramePhase::AfterUpdate, [] {});
    for (int i = 0; i < 100; ++i) {
        auto& b = engine::GameObject::Create("busy").AddComponent<Busy>();
        b.StartRoutine(b.Loop());
    }
    for (int i = 0; i < 10; ++i) world.Step(0.03);  // settle: update list merged, starts done
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 200; ++i) world.Step(0.03);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
