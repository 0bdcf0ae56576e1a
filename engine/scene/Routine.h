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
//     WaitForSeconds(s)            scaled time: deadline = the frame's scaled time at the wait + s (the
//                                  frame's Time::TimeAsDouble(); inside FixedUpdate, the frame time, not
//                                  the fixed time);
//     WaitForSecondsRealtime(s)    unscaled time: deadline = Time::UnscaledTimeAsDouble() at the wait + s;
//                                  a seconds wait always lasts at least until the next frame and ends in
//                                  the routines phase of the first frame whose clock is >= its deadline
//                                  (less 1 ns, so sums of decimal steps such as 10 x 0.1 s count);
//     WaitUntil(cond)/WaitWhile(c) if the condition already holds at the wait, the routine goes on at once;
//                                  otherwise it is tested once per frame in the routines phase;
//     RoutineHandle                waits until that routine has ended (at once if it already has); the
//                                  end is seen in the routines phase: in the same frame when the awaited
//                                  routine resumes before the waiter (it was started first), otherwise
//                                  in the next frame (`co_await StartRoutine(Child())` goes on in the
//                                  frame after the child ends).
//   Wait objects may be shared and reused: the deadline is taken when the wait starts. A WaitUntil or
//   WaitWhile is read in place while the routine waits, so it must outlive the wait (a temporary in
//   the co_await expression, a local of the routine or a member of its host does).
// - Routines resume in the routines phase (after Update, before LateUpdate), in start order.
// - A routine ends (its frame destroyed, never resumed again) when it returns, when stopped through
//   Behaviour::StopRoutine / StopAllRoutines, when its host is destroyed, or when the host's object
//   becomes inactive in hierarchy. Disabling the host component does not stop it.
// - StartRoutine on a host whose object is inactive in hierarchy starts nothing: it logs an error and
//   returns an empty handle (the routine's frame is destroyed unstarted).
// - A failure (exception) escaping a routine ends that routine only and is logged as an exception.
// - Stopping a routine, or destroying its host, from inside the routine itself is safe: the routine
//   runs on to its next wait and is then destroyed without being resumed. Doing so from inside its
//   own wait condition is safe too: the routine ends once the condition has returned.
// - Awaiters register nothing outside the coroutine frame: the wait is recorded in the routine's own
//   promise, so destroying a suspended routine is always safe.
// - A RoutineHandle is a weak id; IsRunning() is false once the routine has ended for any reason.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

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
    std::uint64_t Id() const { return _id; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._id == b._id; }

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint64_t id) : _slot(slot), _id(id) {}
    std::uint32_t _slot = 0;
    std::uint64_t _id = 0;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledUntil, UnscaledUntil, Condition, Routine };

struct WaitState {
    WaitKind Kind = WaitKind::None;
    double Deadline = 0;
    std::int64_t Frame = 0;  // the frame in which the wait began
    const WaitUntil* Until = nullptr;
    const WaitWhile* While = nullptr;
    RoutineHandle Other;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState Wait;
        std::exception_ptr Error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }

        struct Awaiter {
            bool Ready;
            bool await_ready() const noexcept { return Ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Awaiter await_transform(NextFrame);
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
