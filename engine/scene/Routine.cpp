#include "engine/scene/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Clocks add up frame deltas in double: ten steps of 0.1 s fall short of 1.0 by a rounding error,
// which must not cost a whole frame.
constexpr double kDeadlineSlack = 1e-9;

const Clock& CurrentClock() {
    return World::Require().GetClock();
}

// Process-wide, so a handle kept from an earlier world can never name a routine of a later one.
std::uint64_t NextRoutineId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(NextFrame) {
    Wait = {detail::WaitKind::NextFrame, 0, CurrentClock().FrameCount, nullptr, nullptr, {}};
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitForSeconds& wait) {
    const Clock& c = CurrentClock();
    Wait = {detail::WaitKind::ScaledUntil, c.Time + wait.Seconds(), c.FrameCount, nullptr, nullptr, {}};
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitForSecondsRealtime& wait) {
    const Clock& c = CurrentClock();
    Wait = {
        detail::WaitKind::UnscaledUntil, c.UnscaledTime + wait.Seconds(), c.FrameCount, nullptr, nullptr, {}};
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitUntil& wait) {
    if (wait.Holds()) return {true};
    Wait = {detail::WaitKind::Condition, 0, CurrentClock().FrameCount, &wait, nullptr, {}};
    return {false};
}

Promise::Awaiter Promise::await_transform(const WaitWhile& wait) {
    if (wait.Holds()) return {true};
    Wait = {detail::WaitKind::Condition, 0, CurrentClock().FrameCount, nullptr, &wait, {}};
    return {false};
}

Promise::Awaiter Promise::await_transform(RoutineHandle other) {
    if (!other.IsRunning()) return {true};
    Wait = {detail::WaitKind::Routine, 0, CurrentClock().FrameCount, nullptr, nullptr, other};
    return {false};
}

bool RoutineHandle::IsRunning() const {
    World* w = World::Current();
    return w && _id != 0 && w->Routines().IsRunning(*this);
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine) return {};
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (host.IsAlive() ? host.GetGameObject().Name() : std::string("(destroyed)")) +
                   "' is inactive!");
        return {};
    }
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    std::uint64_t id = NextRoutineId();
    _slots[slot] = Slot{routine.Release(), &host, id, false, false};
    ++host._routineCount;
    _order.push_back({slot, id});
    ++_live;
    Resume(slot);
    return RoutineHandle(slot, id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle._slot >= _slots.size()) return false;
    const Slot& s = _slots[handle._slot];
    return s.Id == handle._id && s.Co && !s.StopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    if (_slots[handle._slot].Running) {
        // Never destroy a frame that is executing: it ends at its next wait instead.
        _slots[handle._slot].StopRequested = true;
    } else {
        Finish(handle._slot);
    }
}

void RoutineScheduler::StopAll(Behaviour& host) {
    for (std::size_t i = 0; i < _order.size() && host._routineCount > 0; ++i) {
        auto [slot, id] = _order[i];
        if (_slots[slot].Id == id && _slots[slot].Co && _slots[slot].Host == &host)
            Stop(RoutineHandle(slot, id));
    }
}

bool RoutineScheduler::Resume(std::uint32_t slot) {
    CoHandle co = _slots[slot].Co;
    _slots[slot].Running = true;
    co.resume();
    // The slot vector may have grown while the routine ran (it may have started others).
    _slots[slot].Running = false;
    if (co.promise().Error) {
        Log::Exception(co.promise().Error);
        Finish(slot);
        return false;
    }
    if (co.done() || _slots[slot].StopRequested) {
        Finish(slot);
        return false;
    }
    return true;
}

bool RoutineScheduler::IsReady(CoHandle co) const {
    const detail::WaitState& w = co.promise().Wait;
    const Clock& c = CurrentClock();
    if (c.FrameCount <= w.Frame) return false;  // never resumes in the frame it suspended in
    switch (w.Kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
            return true;
        case detail::WaitKind::ScaledUntil:
            return c.Time >= w.Deadline - kDeadlineSlack;
        case detail::WaitKind::UnscaledUntil:
            return c.UnscaledTime >= w.Deadline - kDeadlineSlack;
        case detail::WaitKind::Condition:
            return w.Until ? w.Until->Holds() : w.While->Holds();
        case detail::WaitKind::Routine:
            return !IsRunning(w.Other);
    }
    return true;
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Slot& s = _slots[slot];
    if (!s.Co) return;
    CoHandle co = s.Co;
    if (s.Host) --s.Host->_routineCount;
    s = Slot{};
    _free.push_back(slot);
    --_live;
    _orderDirty = true;
    // Last, because destroying the frame runs destructors that may call back into the scheduler.
    co.destroy();
}

void RoutineScheduler::ResumeReady() {
    if (_orderDirty) {
        std::erase_if(_order, [this](const std::pair<std::uint32_t, std::uint64_t>& e) {
            return _slots[e.first].Id != e.second;
        });
        _orderDirty = false;
    }
    const std::size_t n = _order.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto [slot, id] = _order[i];
        if (_slots[slot].Id != id || !_slots[slot].Co || _slots[slot].StopRequested) continue;
        // A condition may stop its own routine or destroy its host; the frame that holds the
        // condition must outlive the call, so the routine counts as running while it is tested.
        _slots[slot].Running = true;
        bool ready = false;
        bool failed = false;
        try {
            ready = IsReady(_slots[slot].Co);
        } catch (...) {
            Log::Exception(std::current_exception());
            failed = true;
        }
        _slots[slot].Running = false;
        if (failed || _slots[slot].StopRequested)
            Finish(slot);
        else if (ready)
            Resume(slot);
    }
}

void RoutineScheduler::DestroyAll() {
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].Co && !_slots[i].Running) Finish(i);
}

}  // namespace engine
