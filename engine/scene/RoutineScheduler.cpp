#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Process-wide, so a handle kept from an earlier world can never name a routine of a later one.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

// A seconds wait of d counted from start is over once the elapsed time, rounded to float (the
// precision d was given in), reaches d: a clock that sums 0.1 s steps in double reaches 0.3 s as
// 0.30000000000000004 and must not read as short of 0.3f (0.30000001192...), nor lose a frame.
bool Reached(double now, double start, float d) {
    return static_cast<float>(now - start) >= d;
}

// The smallest clock value at which a wait of d (> 0, finite) from start is over. Reached() is
// monotonic in now, so the deadline queues can compare plain doubles and still honour it exactly.
double FirstReachingTime(double start, float d) {
    // Elapsed times from the midpoint between d and the float below it round to d or above.
    const float below = std::nextafter(d, 0.0f);
    double t = start + (static_cast<double>(below) + static_cast<double>(d)) / 2;
    constexpr double up = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 64 && !Reached(t, start, d); ++i) t = std::nextafter(t, up);
    for (int i = 0; i < 64; ++i) {
        const double earlier = std::nextafter(t, -up);
        if (!Reached(earlier, start, d)) break;
        t = earlier;
    }
    return t;
}

bool Later(const auto& a, const auto& b) {
    return a.At > b.At || (a.At == b.At && a.Serial > b.Serial);
}
constexpr auto kLater = [](const auto& a, const auto& b) { return Later(a, b); };
constexpr auto kEarlierStart = [](const auto& a, const auto& b) { return a.Serial < b.Serial; };
}  // namespace

RoutineHandle RoutineScheduler::HandleAt(std::uint32_t index) {
    return RoutineHandle(_entries.IdAt(index), _entries.AtIndex(index)->Serial);
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine) return {};
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (host.IsAlive() ? host.GetGameObject().Name() : std::string("(destroyed)")) +
                   "' is inactive!");
        return {};
    }
    const std::uint64_t serial = NextSerial();
    const SlotId id = _entries.Emplace();
    Entry& e = *_entries.Get(id);
    e.Co = routine.Release();
    e.Host = &host;
    e.Serial = serial;
    LinkHost(e, id.Index);
    Resume(id);
    return RoutineHandle(id, serial);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = _entries.Get(handle._slot);
    return e && e->Serial == handle._id && !e->StopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = _entries.Get(handle._slot);
    if (!e || e->Serial != handle._id || e->StopRequested) return;
    if (e->Running)
        e->StopRequested = true;  // never destroy a frame that is executing: it ends at its next wait
    else
        Finish(handle._slot);
}

void RoutineScheduler::StopAll(Behaviour& host) {
    // Stopping one routine may stop others of the same host (those it waits on): start again from
    // the head each time; only the routines that are executing stay (marked) on the ring.
    for (;;) {
        const std::uint32_t head = host._routineHead;
        if (head == NoSlot) return;
        std::uint32_t i = head;
        while (_entries.AtIndex(i)->StopRequested) {
            i = _entries.AtIndex(i)->HostNext;
            if (i == head) return;
        }
        Stop(HandleAt(i));
    }
}

void RoutineScheduler::LinkHost(Entry& e, std::uint32_t index) {
    Behaviour& host = *e.Host;
    if (host._routineHead == NoSlot) {
        host._routineHead = index;
        e.HostPrev = e.HostNext = index;
    } else {
        Entry& head = *_entries.AtIndex(host._routineHead);
        Entry& tail = *_entries.AtIndex(head.HostPrev);
        e.HostPrev = head.HostPrev;
        e.HostNext = host._routineHead;
        tail.HostNext = index;
        head.HostPrev = index;
    }
    ++host._routineCount;
}

void RoutineScheduler::UnlinkHost(Entry& e, std::uint32_t index) {
    Behaviour& host = *e.Host;
    if (e.HostNext == index) {
        host._routineHead = NoSlot;
    } else {
        _entries.AtIndex(e.HostPrev)->HostNext = e.HostNext;
        _entries.AtIndex(e.HostNext)->HostPrev = e.HostPrev;
        if (host._routineHead == index) host._routineHead = e.HostNext;
    }
    e.HostPrev = e.HostNext = NoSlot;
    --host._routineCount;
}

void RoutineScheduler::UnlinkWaiter(RoutineHandle awaited, std::uint32_t waiter) {
    Entry* a = _entries.Get(awaited._slot);
    if (!a || a->Serial != awaited._id) return;
    for (std::uint32_t* link = &a->FirstWaiter; *link != NoSlot; link = &_entries.AtIndex(*link)->NextWaiter) {
        if (*link == waiter) {
            *link = _entries.AtIndex(waiter)->NextWaiter;
            _entries.AtIndex(waiter)->NextWaiter = NoSlot;
            return;
        }
    }
}

const Clock& RoutineScheduler::CurrentClock() {
    // The scheduler lives and dies with its World, the only one while it lives.
    if (!_clock) _clock = &World::Require().GetClock();
    return *_clock;
}

bool RoutineScheduler::Resume(SlotId id) {
    return Resume(id, *_entries.Get(id));
}

bool RoutineScheduler::Resume(SlotId id, Entry& e) {
    CoHandle co = e.Co;
    e.Where = Filed::Nowhere;
    e.Running = true;
    co.resume();
    // A running entry is never erased, and slot map values never move.
    e.Running = false;
    Routine::promise_type& p = co.promise();
    if (p.Error) [[unlikely]] {
        Log::Exception(p.Error);
        Finish(id);
        return false;
    }
    if (co.done() || e.StopRequested) {
        Finish(id);
        return false;
    }
    // The common wait, filed without the general path.
    if (p.Wait.Kind == detail::WaitKind::NextFrame) [[likely]] {
        const std::int64_t frame = _clock ? _clock->FrameCount : CurrentClock().FrameCount;
        e.WaitFrame = frame;
        e.Where = Filed::Pending;
        PushPending({e.Serial, id, frame + 1});
        return true;
    }
    File(id, e);
    return true;
}

void RoutineScheduler::File(SlotId id, Entry& e) {
    const Clock& c = CurrentClock();
    const detail::WaitState& w = e.Co.promise().Wait;
    e.WaitFrame = c.FrameCount;
    switch (w.Kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
            e.Where = Filed::Pending;
            PushPending({e.Serial, id, c.FrameCount + 1});
            return;
        case detail::WaitKind::Scaled:
            FileDeadline(_scaled, Filed::Scaled, id, e);
            return;
        case detail::WaitKind::Unscaled:
            FileDeadline(_unscaled, Filed::Unscaled, id, e);
            return;
        case detail::WaitKind::Condition:
            e.Where = Filed::Condition;
            _conditionsAdded.push_back({e.Serial, id, c.FrameCount + 1});
            return;
        case detail::WaitKind::Routine: {
            Entry* other = _entries.Get(w.Other._slot);
            if (!other || other->Serial != w.Other._id || other->StopRequested) {
                e.Where = Filed::Routine;  // ended in between: due as any ended wait is
                Wake(id.Index);
                return;
            }
            e.Where = Filed::Routine;
            e.Awaits = w.Other;
            // Waiters are kept in start order, so those woken together resume in that order.
            std::uint32_t* link = &other->FirstWaiter;
            while (*link != NoSlot && _entries.AtIndex(*link)->Serial < e.Serial)
                link = &_entries.AtIndex(*link)->NextWaiter;
            e.NextWaiter = *link;
            *link = id.Index;
            return;
        }
    }
}

void RoutineScheduler::FileDeadline(DeadlineQueue& queue, Filed where, SlotId id, Entry& e) {
    const detail::WaitState& w = e.Co.promise().Wait;
    const float d = w.Seconds;
    if (std::isnan(d) || d == std::numeric_limits<float>::infinity()) {
        e.Where = Filed::Never;  // waits until it is stopped
        return;
    }
    if (!(d > 0)) {
        e.Where = Filed::Pending;
        PushPending({e.Serial, id, e.WaitFrame + 1});
        return;
    }
    e.Where = where;
    queue.Heap.push_back({FirstReachingTime(w.Start, d), e.Serial, id});
    std::push_heap(queue.Heap.begin(), queue.Heap.end(), kLater);
}

void RoutineScheduler::Wake(std::uint32_t index) {
    Entry& e = *_entries.AtIndex(index);
    e.Awaits = {};
    const Ticket t{e.Serial, _entries.IdAt(index), 0};
    if (_inPhase) {
        e.Where = Filed::Woken;
        _woken.push_back(t);
    } else {
        e.Where = Filed::Pending;
        PushPending({t.Serial, t.Slot, CurrentClock().FrameCount});
    }
}

void RoutineScheduler::DrainWoken() {
    for (std::size_t i = 0; i < _woken.size(); ++i) {
        const Ticket t = _woken[i];
        if (Entry* e = Claim(t, Filed::Woken)) Resume(t.Slot, *e);
    }
    _woken.clear();
}

void RoutineScheduler::Finish(SlotId id) {
    Entry* e = _entries.Get(id);
    if (!e || e->Ending) return;
    e->Ending = true;
    e->StopRequested = true;
    const std::uint32_t index = id.Index;
    UnlinkHost(*e, index);
    switch (e->Where) {
        case Filed::Routine:
            UnlinkWaiter(e->Awaits, index);
            break;
        case Filed::Pending:
            ++_stalePending;
            break;
        case Filed::Scaled:
            ++_scaled.Stale;
            break;
        case Filed::Unscaled:
            ++_unscaled.Stale;
            break;
        default:
            break;
    }
    // What it waits on ends with it: the wait it is filed under, or the one it reached after being
    // stopped from inside (a stale handle stops nothing).
    const CoHandle co = e->Co;
    RoutineHandle awaited;
    if (!co.done() && co.promise().Wait.Kind == detail::WaitKind::Routine) awaited = co.promise().Wait.Other;
    for (std::uint32_t w = std::exchange(e->FirstWaiter, NoSlot); w != NoSlot;) {
        const std::uint32_t next = std::exchange(_entries.AtIndex(w)->NextWaiter, NoSlot);
        Wake(w);
        w = next;
    }
    _entries.Erase(id);
    if (awaited) Stop(awaited);
    // Last, because destroying the frame runs destructors that may call back into the scheduler.
    co.destroy();
}

void RoutineScheduler::PopDue(DeadlineQueue& queue, Filed where, double now) {
    std::vector<Deadline>& heap = queue.Heap;
    if (queue.Stale > 64 && queue.Stale * 2 > heap.size()) {
        std::erase_if(heap, [&](const Deadline& d) { return !Claim({d.Serial, d.Slot, 0}, where); });
        std::make_heap(heap.begin(), heap.end(), kLater);
        queue.Stale = 0;
    }
    while (!heap.empty() && heap.front().At <= now) {
        std::pop_heap(heap.begin(), heap.end(), kLater);
        const Deadline d = heap.back();
        heap.pop_back();
        Entry* e = Claim({d.Serial, d.Slot, 0}, where);
        if (!e) {
            if (queue.Stale > 0) --queue.Stale;
            continue;
        }
        e->Where = Filed::Pending;
        _due.push_back({d.Serial, d.Slot, e->WaitFrame + 1});
    }
}

void RoutineScheduler::MergeAddedConditions() {
    if (_conditionsAdded.empty()) return;
    // Added in the order the waits began, which is start order only within one routines phase.
    std::sort(_conditionsAdded.begin(), _conditionsAdded.end(), kEarlierStart);
    _conditionsScratch.clear();
    std::merge(_conditions.begin(), _conditions.end(), _conditionsAdded.begin(), _conditionsAdded.end(),
               std::back_inserter(_conditionsScratch), kEarlierStart);
    _conditions.swap(_conditionsScratch);
    _conditionsScratch.clear();
    _conditionsAdded.clear();
}

void RoutineScheduler::ResumeReady() {
    const Clock& c = CurrentClock();
    const std::int64_t frame = c.FrameCount;
    _inPhase = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{_inPhase};

    // Everything due in this phase, in start order.
    _due.swap(_pending);
    _pending.clear();
    bool sorted = _pendingSorted;
    _pendingSorted = true;
    _stalePending = 0;
    const std::size_t fromPending = _due.size();
    PopDue(_scaled, Filed::Scaled, c.Time);
    PopDue(_unscaled, Filed::Unscaled, c.UnscaledTime);
    if (sorted && fromPending > 0 && _due.size() > fromPending)
        sorted = _due[fromPending - 1].Serial < _due[fromPending].Serial;
    if (sorted && _due.size() > fromPending + 1)
        sorted = std::is_sorted(_due.begin() + static_cast<std::ptrdiff_t>(fromPending), _due.end(), kEarlierStart);
    if (!sorted) std::sort(_due.begin(), _due.end(), kEarlierStart);
    MergeAddedConditions();

    // Walk the due routines and the condition waits together, in start order. Whatever this walk
    // files goes to the next phase's lists; a routine whose awaited routine ends here resumes
    // right after the step that ended it.
    _conditionsScratch.clear();
    std::size_t i = 0, j = 0;
    while (i < _due.size() || j < _conditions.size()) {
        const bool takeDue =
            j == _conditions.size() || (i < _due.size() && _due[i].Serial < _conditions[j].Serial);
        if (takeDue) {
            const Ticket t = _due[i++];
            Entry* e = Claim(t, Filed::Pending);
            if (!e) continue;
            if (t.EarliestFrame > frame) {
                PushPending(t);
                continue;
            }
            Resume(t.Slot, *e);
        } else {
            const Ticket t = _conditions[j++];
            Entry* e = Claim(t, Filed::Condition);
            if (!e) continue;
            if (t.EarliestFrame > frame) {
                _conditionsScratch.push_back(t);
                continue;
            }
            // A condition may stop its own routine or destroy its host; the frame that holds the
            // condition must outlive the call, so the routine counts as running while it is tested.
            const detail::WaitState& w = e->Co.promise().Wait;
            e->Running = true;
            bool ready = false;
            bool failed = false;
            try {
                ready = w.Until ? w.Until->Holds() : w.While->Holds();
            } catch (...) {
                Log::Exception(std::current_exception());
                failed = true;
            }
            e->Running = false;
            if (failed || e->StopRequested)
                Finish(t.Slot);
            else if (ready)
                Resume(t.Slot, *e);
            else
                _conditionsScratch.push_back(t);
        }
        if (!_woken.empty()) DrainWoken();
    }
    _due.clear();
    _conditions.swap(_conditionsScratch);
    _conditionsScratch.clear();
    DrainWoken();

    if (_stalePending > 64 && _stalePending * 2 > _pending.size()) {
        std::erase_if(_pending, [this](const Ticket& t) { return !Claim(t, Filed::Pending); });
        _stalePending = 0;
    }
}

void RoutineScheduler::DestroyAll() {
    // Destroying a frame may start or stop routines; go on until only executing ones are left.
    for (bool again = true; again;) {
        again = false;
        for (std::uint32_t i = 0; i < _entries.SlotCount(); ++i) {
            Entry* e = _entries.AtIndex(i);
            if (e && !e->Running && !e->Ending) {
                Finish(_entries.IdAt(i));
                again = true;
            }
        }
    }
    if (_entries.Empty()) {
        _pending.clear();
        _due.clear();
        _conditions.clear();
        _conditionsAdded.clear();
        _woken.clear();
        _scaled = {};
        _unscaled = {};
        _pendingSorted = true;
        _stalePending = 0;
    }
}

}  // namespace engine
