#pragma once
// Frame-stepped routines as C++20 coroutines.
//
// A routine is a coroutine returning engine::Routine, started on a host Behaviour:
//     Routine IeCount() { co_await NextFrame{}; co_await WaitForSeconds(1.5f); ... }
//     RoutineHandle h = StartRoutine(IeCount());
//
// Contract:
// - The first segment runs inside StartRoutine, up to the first wait (or the end).
// - Waits (co_await ...):
//     NextFrame{}                  resumes in the routines phase of the next frame;
//     WaitForSeconds(d)            scaled time, counted from the frame's scaled time at the wait (the
//                                  frame's Time::TimeAsDouble(); inside FixedUpdate, the frame time, not
//                                  the fixed time);
//     WaitForSecondsRealtime(d)    unscaled time, counted from Time::UnscaledTimeAsDouble() at the wait;
//                                  a seconds wait ends in the routines phase of the first later frame
//                                  whose elapsed time (clock now - clock at the wait, rounded to float,
//                                  the precision d was given in) is >= d; a wait of 0 or less ends in the
//                                  next frame; a wait of infinity or not-a-number never ends;
//     WaitUntil(cond)/WaitWhile(c) if the condition already holds at the wait, the routine goes on at once;
//                                  otherwise it is tested once per frame in the routines phase, from the
//                                  next frame on, in start order among the routines due in that phase;
//     RoutineHandle                waits until that routine has ended (at once if it already has, or if
//                                  the handle is empty). The waiter resumes in the same frame as the end:
//                                  right after the awaited routine's last step when that ends in the
//                                  routines phase (so a chain of routines each awaiting the next all
//                                  resume in that phase, innermost first), otherwise (stopped during
//                                  Update, say) in that frame's routines phase, or in the next frame's
//                                  when the phase has passed.
//   Wait objects may be shared and reused: the clock is read when the wait starts. A WaitUntil or
//   WaitWhile is read in place while the routine waits, so it must outlive the wait (a temporary in
//   the co_await expression, a local of the routine or a member of its host does).
// - Routines due in the same routines phase (after Update, before LateUpdate) resume in start order;
//   a routine never resumes in the frame in which it began a seconds, condition or next-frame wait.
// - A routine ends (its frame destroyed, never resumed again) when it returns, when stopped through
//   Behaviour::StopRoutine / StopAllRoutines, when its host is destroyed, or when the host's object
//   becomes inactive in hierarchy. Disabling the host component does not stop it.
// - A routine that ends while it waits on another routine stops that one too (and so on down the
//   chain), whatever hosts they run on; the other routines waiting on it then go on.
// - StartRoutine on a host whose object is inactive in hierarchy starts nothing: it logs an error and
//   returns an empty handle (the routine's frame is destroyed unstarted).
// - A failure (exception) escaping a routine ends that routine only and is logged as an exception.
// - Stopping a routine, or destroying its host, from inside the routine itself is safe: the routine
//   runs on to its next wait and is then destroyed without being resumed. Doing so from inside its
//   own wait condition is safe too: the routine ends once the condition has returned.
// - Awaiters register nothing outside the coroutine frame: the wait is recorded in the routine's own
//   promise (the scheduler files it after the step), so destroying a suspended routine is always safe.
// - A RoutineHandle is a weak id; IsRunning() is false once the routine has ended for any reason, and
//   a handle never names a routine of another World.
// - Routine frames come from a per-thread recycling pool (size classes of 64 bytes up to 4 KiB, each
//   block on a 64-byte boundary), so a steady stream of short routines allocates nothing once warmed
//   up; bigger frames use the heap. Each size class keeps at most 4 MiB of free frames (the rest go
//   back to the heap), counted apart from the other classes, so a burst of frames of one size never
//   stops frames of another size from being recycled.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/SlotMap.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

struct NextFrame {};

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool Holds() const { return _condition && _condition(); }

private:
    std::function<bool()> _condition;
};

class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool Holds() const { return !_condition || !_condition(); }

private:
    std::function<bool()> _condition;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return _id != 0; }
    // Unique for the whole run, across worlds; grows with start order.
    std::uint64_t Id() const { return _id; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._id == b._id; }

private:
    friend class RoutineScheduler;
    RoutineHandle(SlotId slot, std::uint64_t id) : _slot(slot), _id(id) {}
    SlotId _slot;
    std::uint64_t _id = 0;
};

namespace detail {
// Done, Failed: the routine has returned, or a failure escaped it (set on the way to its final
// suspension).
enum class WaitKind : std::uint8_t { None, NextFrame, Scaled, Unscaled, Condition, Routine, Done, Failed };

// What the routine's last co_await asked for; read by the scheduler when the step returns. The
// scheduler's two marks sit beside the kind, and the fields of the kinds share their room, so the
// whole promise is 24 bytes and a small routine's frame fits one 64-byte block (one cache line).
struct WaitState {
    WaitState() : Start(0) {}
    WaitKind Kind = WaitKind::None;
    bool Running = false;        // the frame is executing (or its condition is being tested)
    bool StopRequested = false;  // stopped, or ending: never resumed again
    bool IsWhile = false;        // Condition: While, not Until, is the one set
    float Seconds = 0;           // Scaled, Unscaled
    union {
        double Start;            // Scaled, Unscaled: the clock the seconds count from
        const WaitUntil* Until;  // Condition
        const WaitWhile* While;  // Condition
        RoutineHandle Other;     // Routine
    };
};

// A failure escaping a routine waits here, one per thread, until the scheduler takes it: it does so
// right after the step that raised it, before any other routine can run.
void KeepRoutineFailure(std::exception_ptr failure) noexcept;
std::exception_ptr TakeRoutineFailure() noexcept;

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState Wait;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { Wait.Kind = detail::WaitKind::Done; }
        void unhandled_exception() noexcept {
            detail::KeepRoutineFailure(std::current_exception());
            Wait.Kind = detail::WaitKind::Failed;
        }

        struct Awaiter {
            bool Ready;
            bool await_ready() const noexcept { return Ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        // Inline: the most common wait costs one store in the routine's own step.
        Awaiter await_transform(NextFrame) noexcept {
            Wait.Kind = detail::WaitKind::NextFrame;
            return {false};
        }
        Awaiter await_transform(const WaitForSeconds& wait);
        Awaiter await_transform(const WaitForSecondsRealtime& wait);
        Awaiter await_transform(const WaitUntil& wait);
        Awaiter await_transform(const WaitWhile& wait);
        Awaiter await_transform(RoutineHandle other);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, nullptr); }
    std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
