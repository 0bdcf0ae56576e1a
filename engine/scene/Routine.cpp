#include "engine/scene/Routine.h"

#include <new>

#include "engine/scene/World.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ROUTINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ROUTINE_ASAN 1
#endif
#endif
#ifdef ENGINE_ROUTINE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {
const Clock& CurrentClock() {
    return World::Require().GetClock();
}

// Recycled routine frames, per thread. A free block keeps the link to the next one in its first
// bytes; under the address sanitizer the whole block stays poisoned while it is free (the link is
// unpoisoned only while the pool itself reads or writes it), so touching a destroyed routine's frame
// is still reported.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // blocks of 64 B .. 4 KiB
// Each class keeps its own cap, so a burst of one size cannot crowd out the others.
constexpr std::size_t kMaxCachedBytesPerClass = 4u << 20;  // the rest goes back to the heap

void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef ENGINE_ROUTINE_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef ENGINE_ROUTINE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// Pooled blocks start on a 64-byte boundary: a small frame then lies in one cache line.
void* NewBlock(std::size_t bytes) {
    return ::operator new (bytes, std::align_val_t{kGrain});
}
void DeleteBlock(void* block) noexcept {
    ::operator delete (block, std::align_val_t{kGrain});
}

struct FreeBlock {
    FreeBlock* Next;
};

struct FramePool {
    FreeBlock* Heads[kClasses] = {};
    std::size_t CachedBytes[kClasses] = {};

    ~FramePool();
};

// Frames destroyed after the pool (by a thread's later destructors) go straight back to the heap.
thread_local bool tPoolGone = false;
thread_local FramePool tPool;

FramePool::~FramePool() {
    tPoolGone = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = Heads[c]) {
            Unpoison(b, sizeof(FreeBlock));
            Heads[c] = b->Next;
            Unpoison(b, (c + 1) * kGrain);
            DeleteBlock(b);
        }
    }
}
}  // namespace

namespace detail {

namespace {
thread_local std::exception_ptr tFailure;
}

void KeepRoutineFailure(std::exception_ptr failure) noexcept {
    tFailure = std::move(failure);
}

std::exception_ptr TakeRoutineFailure() noexcept {
    return std::exchange(tFailure, nullptr);
}

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = size == 0 ? 0 : (size - 1) / kGrain;
    if (c >= kClasses) return ::operator new(size);
    if (tPoolGone) return NewBlock((c + 1) * kGrain);
    FramePool& pool = tPool;
    if (FreeBlock* b = pool.Heads[c]) {
        Unpoison(b, sizeof(FreeBlock));
        pool.Heads[c] = b->Next;
        pool.CachedBytes[c] -= (c + 1) * kGrain;
        Unpoison(b, (c + 1) * kGrain);
        return b;
    }
    return NewBlock((c + 1) * kGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = size == 0 ? 0 : (size - 1) / kGrain;
    const std::size_t block = (c + 1) * kGrain;
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    if (tPoolGone || tPool.CachedBytes[c] + block > kMaxCachedBytesPerClass) {
        DeleteBlock(frame);
        return;
    }
    FramePool& pool = tPool;
    auto* b = static_cast<FreeBlock*>(frame);
    b->Next = pool.Heads[c];
    pool.Heads[c] = b;
    pool.CachedBytes[c] += block;
    Poison(b, block);
}

}  // namespace detail

using Promise = Routine::promise_type;
// What keeps a small routine's frame within one pooled 64-byte block (see WaitState).
static_assert(sizeof(Promise) <= 24, "the routine promise has grown");

// Each wait sets the fields its kind reads, no others.
Promise::Awaiter Promise::await_transform(const WaitForSeconds& wait) {
    Wait.Kind = detail::WaitKind::Scaled;
    Wait.Seconds = wait.Seconds();
    Wait.Start = CurrentClock().Time;
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitForSecondsRealtime& wait) {
    Wait.Kind = detail::WaitKind::Unscaled;
    Wait.Seconds = wait.Seconds();
    Wait.Start = CurrentClock().UnscaledTime;
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitUntil& wait) {
    if (wait.Holds()) return {true};
    Wait.Kind = detail::WaitKind::Condition;
    Wait.IsWhile = false;
    Wait.Until = &wait;
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitWhile& wait) {
    if (wait.Holds()) return {true};
    Wait.Kind = detail::WaitKind::Condition;
    Wait.IsWhile = true;
    Wait.While = &wait;
    return {false};
}

Promise::Awaiter Promise::await_transform(RoutineHandle other) {
    if (!other.IsRunning()) return {true};
    Wait.Kind = detail::WaitKind::Routine;
    Wait.Other = other;
    return {false};
}

bool RoutineHandle::IsRunning() const {
    World* w = World::Current();
    return w && _id != 0 && w->Routines().IsRunning(*this);
}

}  // namespace engine
