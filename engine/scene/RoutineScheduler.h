#pragma once
// The world's table of running routines (see Routine.h for the routine contract).
//
// Costs, which the frame loop relies on:
// - A routine waiting on seconds costs nothing per frame until its time: it sits in a deadline queue
//   (one for scaled, one for unscaled time) keyed by the first clock value at which it is due.
// - A routine waiting on another routine costs nothing until that one ends.
// - Next-frame and condition waits cost one visit per frame (a condition must be tested every frame).
// - Stop, Start and IsRunning are O(1); StopAll(host) is O(that host's routines): each host keeps its
//   own list of routines.
// - Every list keeps its capacity, so a steady stream of routines allocates nothing once warmed up.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/SlotMap.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return _entries.Size(); }
    // The routines phase of a frame.
    void ResumeReady();
    // Ends every routine that is not executing, without waking the routines that wait on them.
    void DestroyAll();

private:
    using CoHandle = std::coroutine_handle<Routine::promise_type>;
    static constexpr std::uint32_t NoSlot = SlotId::NoIndex;

    // Where a suspended routine's wait is filed; a ticket counts only while it matches.
    enum class Filed : std::uint8_t { Nowhere, Pending, Woken, Scaled, Unscaled, Condition, Routine, Never };

    struct Entry {
        CoHandle Co;
        std::uint64_t Serial = 0;  // the handle's id: start order
        Filed Where = Filed::Nowhere;
        bool Running = false;  // its frame is executing (or its condition is being tested)
        bool StopRequested = false;
        bool Ending = false;
        std::uint32_t FirstWaiter = NoSlot;  // routines waiting on this one, in start order
        std::int64_t WaitFrame = 0;          // the frame in which the current wait began
        Behaviour* Host = nullptr;
        std::uint32_t HostPrev = NoSlot;  // the host's routines: a ring, in start order
        std::uint32_t HostNext = NoSlot;
        std::uint32_t NextWaiter = NoSlot;
        RoutineHandle Awaits;  // while Filed::Routine: the routine it waits on
    };
    struct Ticket {
        std::uint64_t Serial;
        SlotId Slot;
        std::int64_t EarliestFrame;
    };
    struct Deadline {
        double At;  // the first clock value at which the wait is over
        std::uint64_t Serial;
        SlotId Slot;
    };
    struct DeadlineQueue {
        std::vector<Deadline> Heap;  // a min-heap by (At, Serial)
        std::size_t Stale = 0;       // entries of routines that have ended since
    };

    const Clock& CurrentClock();
    // The routine a ticket names, while it is still filed there; within one World a slot id names one
    // routine only (the serial is for sorting).
    Entry* Claim(const Ticket& t, Filed where) {
        Entry* e = _entries.Get(t.Slot);
        return e && e->Where == where && !e->StopRequested ? e : nullptr;
    }
    // Resumes a routine once and files its next wait; false when it has ended.
    bool Resume(SlotId id);
    bool Resume(SlotId id, Entry& e);
    void File(SlotId id, Entry& e);
    void FileDeadline(DeadlineQueue& queue, Filed where, SlotId id, Entry& e);
    void PushPending(const Ticket& t) {
        if (!_pending.empty() && t.Serial < _pending.back().Serial) _pendingSorted = false;
        _pending.push_back(t);
    }
    // Makes a routine whose awaited routine has ended due: at once in the routines phase, else at the
    // next one.
    void Wake(std::uint32_t index);
    void DrainWoken();
    void PopDue(DeadlineQueue& queue, Filed where, double now);
    void MergeAddedConditions();
    void Finish(SlotId id);
    void LinkHost(Entry& e, std::uint32_t index);
    void UnlinkHost(Entry& e, std::uint32_t index);
    void UnlinkWaiter(RoutineHandle awaited, std::uint32_t waiter);
    RoutineHandle HandleAt(std::uint32_t index);

    SlotMap<Entry> _entries;
    std::vector<Ticket> _pending;  // next-frame waits and other routines due at the next routines phase
    bool _pendingSorted = true;
    std::size_t _stalePending = 0;
    std::vector<Ticket> _due;         // the routines phase's share of _pending
    std::vector<Ticket> _conditions;  // condition waits, in start order
    std::vector<Ticket> _conditionsAdded;
    std::vector<Ticket> _conditionsScratch;
    std::vector<Ticket> _woken;  // due at once, in the running routines phase
    DeadlineQueue _scaled;
    DeadlineQueue _unscaled;
    bool _inPhase = false;
    const Clock* _clock = nullptr;
};

}  // namespace engine
