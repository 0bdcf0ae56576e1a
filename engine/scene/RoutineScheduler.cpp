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
constexpr auto kEarlierStartLater = [](const auto& a, const auto& b) { return a.T.Serial < b.T.Serial; };
}  // namespace

void RoutineScheduler::ReadyList::GrowTo(std::size_t capacity) {
    if (capacity <= Capacity) return;
    auto data = std::make_unique<ReadyTicket[]>(capacity);
    std::copy(Data.get(), Data.get() + Count, data.get());
    Data = std::move(data);
    Capacity = capacity;
}

void RoutineScheduler::ReserveReady(std::size_t walk) {
    if (_ready.Capacity >= walk && _due.Capacity >= walk) return;
    const std::size_t capacity = std::max({walk + walk / 2, _ready.Capacity, _due.Capacity});
    _ready.GrowTo(capacity);
    _due.GrowTo(capacity);
}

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
    if (_stamps.size() < _entries.SlotCount()) {
        _stamps.resize(_entries.SlotCount(), 0);
        _serials.resize(_entries.SlotCount(), 0);
    }
    _serials[id.Index] = serial;
    Entry& e = *_entries.Get(id);
    e.Co = routine.Release();
    e.Host = &host;
    e.Serial = serial;
    LinkHost(e, id.Index);
    Step(id.Index, e.Co, false);
    return RoutineHandle(id, serial);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = _entries.Get(handle._slot);
    return e && e->Serial == handle._id && !e->Co.promise().Wait.StopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = _entries.Get(handle._slot);
    if (!e || e->Serial != handle._id) return;
    detail::WaitState& w = e->Co.promise().Wait;
    if (w.StopRequested) return;
    if (w.Running)
        w.StopRequested = true;  // never destroy a frame that is executing: it ends at its next wait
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
        while (_entries.AtIndex(i)->Co.promise().Wait.StopRequested) {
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
    for (std::uint32_t* link = &a->FirstWaiter; *link != NoSlot;
         link = &_entries.AtIndex(*link)->NextWaiter) {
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

void RoutineScheduler::Step(std::uint32_t index, CoHandle co, bool inWalk) {
    detail::WaitState& w = co.promise().Wait;
    w.Running = true;
    co.resume();
    // The frame is still there: a running routine is never destroyed, only marked.
    w.Running = false;
    AfterStep(index, co, inWalk);
}

void RoutineScheduler::AfterStep(std::uint32_t index, CoHandle co, bool inWalk) {
    Routine::promise_type& p = co.promise();
    const SlotId id = _entries.IdAt(index);
    Entry& e = *_entries.AtIndex(index);
    e.Where = Filed::Nowhere;
    if (p.Wait.Kind == detail::WaitKind::Failed) [[unlikely]] {
        Log::Exception(detail::TakeRoutineFailure());
        Finish(id);
        return;
    }
    if (p.Wait.Kind == detail::WaitKind::Done || p.Wait.StopRequested) {
        Finish(id);
        return;
    }
    File(index, e, inWalk);
}

void RoutineScheduler::FileNextFrame(std::uint32_t index, Entry& e, bool inWalk, std::int64_t frame) {
    e.Where = Filed::Pending;
    if (inWalk)
        _ready.Push({e.Co, index, ++_stamps[index]});
    else
        _later.push_back({NewTicket(e, index), frame + 1});
}

void RoutineScheduler::File(std::uint32_t index, Entry& e, bool inWalk) {
    const Clock& c = CurrentClock();
    const detail::WaitState& w = e.Co.promise().Wait;
    switch (w.Kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::Done:
        case detail::WaitKind::Failed:
        case detail::WaitKind::NextFrame:
            FileNextFrame(index, e, inWalk, c.FrameCount);
            return;
        case detail::WaitKind::Scaled:
            e.WaitFrame = c.FrameCount;
            FileDeadline(_scaled, Filed::Scaled, index, e, inWalk);
            return;
        case detail::WaitKind::Unscaled:
            e.WaitFrame = c.FrameCount;
            FileDeadline(_unscaled, Filed::Unscaled, index, e, inWalk);
            return;
        case detail::WaitKind::Condition:
            e.Where = Filed::Condition;
            _conditionsAdded.push_back({NewTicket(e, index), c.FrameCount + 1});
            return;
        case detail::WaitKind::Routine: {
            ++_stamps[index];  // whatever it was filed under before is over
            Entry* other = _entries.Get(w.Other._slot);
            if (!other || other->Serial != w.Other._id || other->Co.promise().Wait.StopRequested) {
                e.Where = Filed::Routine;  // ended in between: due as any ended wait is
                Wake(index);
                return;
            }
            e.Where = Filed::Routine;
            e.Awaits = w.Other;
            // Waiters are kept in start order, so those woken together resume in that order.
            std::uint32_t* link = &other->FirstWaiter;
            while (*link != NoSlot && _entries.AtIndex(*link)->Serial < e.Serial)
                link = &_entries.AtIndex(*link)->NextWaiter;
            e.NextWaiter = *link;
            *link = index;
            return;
        }
    }
}

void RoutineScheduler::FileDeadline(DeadlineQueue& queue, Filed where, std::uint32_t index, Entry& e,
                                    bool inWalk) {
    const detail::WaitState& w = e.Co.promise().Wait;
    const float d = w.Seconds;
    if (std::isnan(d) || d == std::numeric_limits<float>::infinity()) {
        ++_stamps[index];
        e.Where = Filed::Never;  // waits until it is stopped
        return;
    }
    if (!(d > 0)) {
        FileNextFrame(index, e, inWalk, e.WaitFrame);
        return;
    }
    e.Where = where;
    queue.Heap.push_back({FirstReachingTime(w.Start, d), e.Serial, index, ++_stamps[index]});
    std::push_heap(queue.Heap.begin(), queue.Heap.end(), kLater);
}

void RoutineScheduler::Wake(std::uint32_t index) {
    Entry& e = *_entries.AtIndex(index);
    e.Awaits = {};
    if (_inPhase) {
        e.Where = Filed::Woken;
        _woken.push_back(NewTicket(e, index));
    } else {
        e.Where = Filed::Pending;
        _later.push_back({NewTicket(e, index), CurrentClock().FrameCount});
    }
}

void RoutineScheduler::DrainWoken() {
    for (std::size_t i = 0; i < _woken.size(); ++i) {
        const Ticket t = _woken[i];
        if (Holds(t.Index, t.Stamp)) Step(t.Index, t.Co, false);
    }
    _woken.clear();
}

void RoutineScheduler::Finish(SlotId id) {
    Entry* e = _entries.Get(id);
    if (!e || e->Ending) return;
    e->Ending = true;
    const CoHandle co = e->Co;
    detail::WaitState& w = co.promise().Wait;
    w.StopRequested = true;
    const std::uint32_t index = id.Index;
    const std::uint32_t stamp = _stamps[index]++;  // every ticket it has left anywhere is void
    UnlinkHost(*e, index);
    switch (e->Where) {
        case Filed::Pending:
            ForgetLater(index, stamp);
            break;
        case Filed::Routine:
            UnlinkWaiter(e->Awaits, index);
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
    RoutineHandle awaited;
    if (w.Kind == detail::WaitKind::Routine) awaited = w.Other;
    for (std::uint32_t waiter = std::exchange(e->FirstWaiter, NoSlot); waiter != NoSlot;) {
        const std::uint32_t next = std::exchange(_entries.AtIndex(waiter)->NextWaiter, NoSlot);
        Wake(waiter);
        waiter = next;
    }
    _entries.Erase(id);
    if (awaited) Stop(awaited);
    // Last, because destroying the frame runs destructors that may call back into the scheduler.
    co.destroy();
}

void RoutineScheduler::ForgetLater(std::uint32_t index, std::uint32_t stamp) {
    // Started and stopped between two frames, the common case: the ticket is the last one filed.
    if (!_later.empty() && _later.back().T.Index == index && _later.back().T.Stamp == stamp) {
        _later.pop_back();
        return;
    }
    // Otherwise it stays until the next phase, unless void tickets make up most of the list (routines
    // started and stopped many times with no frame in between).
    if (++_laterStale > 64 && _laterStale * 2 > _later.size()) {
        std::erase_if(_later, [this](const LaterTicket& lt) { return !Holds(lt.T.Index, lt.T.Stamp); });
        _laterStale = 0;
    }
}

void RoutineScheduler::PopDue(DeadlineQueue& queue, double now, std::int64_t frame) {
    std::vector<Deadline>& heap = queue.Heap;
    if (queue.Stale > 64 && queue.Stale * 2 > heap.size()) {
        std::erase_if(heap, [&](const Deadline& d) { return !HoldsLong(d.Index, d.Stamp, d.Serial); });
        std::make_heap(heap.begin(), heap.end(), kLater);
        queue.Stale = 0;
    }
    while (!heap.empty() && heap.front().At <= now) {
        std::pop_heap(heap.begin(), heap.end(), kLater);
        const Deadline d = heap.back();
        heap.pop_back();
        if (!HoldsLong(d.Index, d.Stamp, d.Serial)) {
            if (queue.Stale > 0) --queue.Stale;
            continue;
        }
        Entry& e = *_entries.AtIndex(d.Index);
        e.Where = Filed::Pending;
        const Ticket t{e.Co, e.Serial, d.Index, d.Stamp};
        // Never in the frame in which the wait began (a clock set back by hand could get there).
        if (e.WaitFrame + 1 > frame)
            _later.push_back({t, e.WaitFrame + 1});
        else
            _extra.push_back(t);
    }
}

void RoutineScheduler::MergeAddedConditions() {
    if (_conditionsAdded.empty()) return;
    // Added in the order the waits began, which is start order only within one routines phase.
    std::sort(_conditionsAdded.begin(), _conditionsAdded.end(), kEarlierStartLater);
    _conditionsScratch.clear();
    std::merge(_conditions.begin(), _conditions.end(), _conditionsAdded.begin(), _conditionsAdded.end(),
               std::back_inserter(_conditionsScratch), kEarlierStartLater);
    _conditions.swap(_conditionsScratch);
    _conditionsScratch.clear();
    _conditionsAdded.clear();
}

void RoutineScheduler::RunReady(std::size_t& cursor, std::uint64_t bound) {
    // Nothing touches _due while the phase walks it (only the other lists grow under a step), so its
    // tickets are read in place, before and after the step.
    const ReadyTicket* const due = _due.Data.get();
    const std::size_t count = _due.Count;
    std::size_t i = cursor;
    for (; i < count; ++i) {
        const ReadyTicket& t = due[i];
        if (!Holds(t.Index, t.Stamp)) continue;  // (a void ticket's slot may hold a later routine)
        if (bound != NoSerial && _serials[t.Index] >= bound) break;
        detail::WaitState& w = t.Co.promise().Wait;
        w.Running = true;
        t.Co.resume();
        w.Running = false;
        if (w.Kind == detail::WaitKind::NextFrame && !w.StopRequested) [[likely]] {
            // The same wait again: it keeps its filing and its stamp (the ticket just taken was the
            // only one under that stamp, and is never read again).
            _ready.Push(t);
        } else {
            AfterStep(t.Index, t.Co, true);
        }
        if (!_woken.empty()) [[unlikely]]
            DrainWoken();
    }
    cursor = i;
}

void RoutineScheduler::TestCondition(const LaterTicket& lt, std::int64_t frame) {
    const Ticket& t = lt.T;
    if (!HoldsLong(t.Index, t.Stamp, t.Serial)) return;
    if (lt.EarliestFrame > frame) {
        _conditionsScratch.push_back(lt);
        return;
    }
    // A condition may stop its own routine or destroy its host; the frame that holds the condition
    // must outlive the call, so the routine counts as running while it is tested.
    detail::WaitState& w = t.Co.promise().Wait;
    w.Running = true;
    bool ready = false;
    bool failed = false;
    try {
        ready = w.IsWhile ? w.While->Holds() : w.Until->Holds();
    } catch (...) {
        Log::Exception(std::current_exception());
        failed = true;
    }
    w.Running = false;
    if (failed || w.StopRequested)
        Finish(_entries.IdAt(t.Index));
    else if (ready)
        Step(t.Index, t.Co, true);
    else
        _conditionsScratch.push_back(lt);
}

void RoutineScheduler::ResumeReady() {
    const Clock& c = CurrentClock();
    const std::int64_t frame = c.FrameCount;
    _inPhase = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{_inPhase};

    // Everything due in this phase: the ready list (in start order as it was filed), and the rest,
    // sorted once into start order.
    _due.Swap(_ready);
    _ready.Count = 0;
    _extra.clear();
    if (!_later.empty()) {
        std::size_t kept = 0;
        for (const LaterTicket& lt : _later) {
            if (!Holds(lt.T.Index, lt.T.Stamp)) continue;
            if (lt.EarliestFrame > frame)
                _later[kept++] = lt;
            else
                _extra.push_back(lt.T);
        }
        _later.resize(kept);
        _laterStale = 0;
    }
    PopDue(_scaled, c.Time, frame);
    PopDue(_unscaled, c.UnscaledTime, frame);
    if (!std::is_sorted(_extra.begin(), _extra.end(), kEarlierStart))
        std::sort(_extra.begin(), _extra.end(), kEarlierStart);
    MergeAddedConditions();
    // Each routine of the walk files at most one next-frame wait into the ready list.
    ReserveReady(_due.Count + _extra.size() + _conditions.size());

    // Walk the three lists together, in start order. Whatever this walk files goes to the next
    // phase's lists; a routine whose awaited routine ends here resumes right after the step that
    // ended it.
    _conditionsScratch.clear();
    std::size_t i = 0, x = 0, k = 0;
    for (;;) {
        const std::uint64_t nextExtra = x < _extra.size() ? _extra[x].Serial : NoSerial;
        const std::uint64_t nextCondition = k < _conditions.size() ? _conditions[k].T.Serial : NoSerial;
        RunReady(i, std::min(nextExtra, nextCondition));
        if (nextExtra == NoSerial && nextCondition == NoSerial) break;
        if (nextExtra <= nextCondition) {
            const Ticket t = _extra[x++];
            if (Holds(t.Index, t.Stamp)) Step(t.Index, t.Co, true);
        } else {
            const LaterTicket t = _conditions[k++];
            TestCondition(t, frame);
        }
        if (!_woken.empty()) DrainWoken();
    }
    _due.Count = 0;
    _extra.clear();
    _conditions.swap(_conditionsScratch);
    _conditionsScratch.clear();
    DrainWoken();
}

void RoutineScheduler::DestroyAll() {
    // Destroying a frame may start or stop routines; go on until only executing ones are left.
    for (bool again = true; again;) {
        again = false;
        for (std::uint32_t i = 0; i < _entries.SlotCount(); ++i) {
            Entry* e = _entries.AtIndex(i);
            if (e && !e->Co.promise().Wait.Running && !e->Ending) {
                Finish(_entries.IdAt(i));
                again = true;
            }
        }
    }
    if (_entries.Empty()) {
        _ready.Count = 0;
        _due.Count = 0;
        _later.clear();
        _laterStale = 0;
        _extra.clear();
        _conditions.clear();
        _conditionsAdded.clear();
        _woken.clear();
        _scaled = {};
        _unscaled = {};
    }
}

}  // namespace engine
