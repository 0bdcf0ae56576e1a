#pragma once
// The world's table of running routines (see Routine.h for the routine contract).
//
// Costs, which the frame loop relies on:
// - A routine waiting one frame sits in a plain list of ready tickets (its frame handle, start serial
//   and a stamp), kept in start order because the routines phase walks everything in start order;
//   resuming it is one stamp compare in a dense array, the resume itself and an append to the next
//   phase's list: no clock read, no lookup of its table entry, no sort.
// - A routine waiting on seconds costs nothing per frame until its time: it sits in a deadline queue
//   (one for scaled, one for unscaled time) keyed by the first clock value at which it is due.
// - A routine waiting on another routine costs nothing until that one ends.
// - Condition waits cost one visit per frame (a condition must be tested every frame).
// - Stop, Start and IsRunning are O(1); StopAll(host) is O(that host's routines): each host keeps its
//   own list of routines.
// - Every list keeps its capacity, so a steady stream of routines allocates nothing once warmed up.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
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
    // Whether the routines phase is running (what the routines it resumes call sees it true).
    bool IsResuming() const { return _inPhase; }
    // Ends every routine that is not executing, without waking the routines that wait on them.
    void DestroyAll();

private:
    using CoHandle = std::coroutine_handle<Routine::promise_type>;
    static constexpr std::uint32_t NoSlot = SlotId::NoIndex;
    static constexpr std::uint64_t NoSerial = ~std::uint64_t{0};  // later than any routine

    // Where a suspended routine's wait is filed.
    enum class Filed : std::uint8_t { Nowhere, Pending, Woken, Scaled, Unscaled, Condition, Routine, Never };

    struct Entry {
        CoHandle Co;
        std::uint64_t Serial = 0;  // the handle's id: start order
        Filed Where = Filed::Nowhere;
        bool Ending = false;
        std::uint32_t FirstWaiter = NoSlot;  // routines waiting on this one, in start order
        std::int64_t WaitFrame = 0;          // the frame in which the current seconds wait began
        Behaviour* Host = nullptr;
        std::uint32_t HostPrev = NoSlot;  // the host's routines: a ring, in start order
        std::uint32_t HostNext = NoSlot;
        std::uint32_t NextWaiter = NoSlot;
        RoutineHandle Awaits;  // while Filed::Routine: the routine it waits on
    };
    // A filed wait. It counts only while its stamp matches the slot's: the stamp moves each time the
    // routine files a new wait and when it ends, so a ticket left behind in any list is simply
    // skipped. (A routine that asks for the next frame again keeps its stamp: the ticket it was
    // resumed from is never read again.)
    struct Ticket {
        CoHandle Co;
        std::uint64_t Serial;
        std::uint32_t Index;
        std::uint32_t Stamp;
    };
    // A ticket of the ready lists, which the phase walks for every routine waiting one frame: only
    // what the resume needs (the start serial, for keeping start order with the other lists, is
    // read from _serials, and only while those have routines due).
    struct ReadyTicket {
        CoHandle Co;
        std::uint32_t Index;
        std::uint32_t Stamp;
    };
    // The ready lists: storage that only grows, with a count of what is in use, so an append is one
    // compare and one store (growing is out of line) and swapping two lists moves no tickets.
    struct ReadyList {
        std::unique_ptr<ReadyTicket[]> Data;
        std::size_t Count = 0;
        std::size_t Capacity = 0;
        void Push(const ReadyTicket& t) {
            if (Count == Capacity) [[unlikely]]
                Grow();
            Data[Count++] = t;
        }
        void Grow() { GrowTo(Capacity < 32 ? 64 : Capacity * 2); }
        void GrowTo(std::size_t capacity);
        void Swap(ReadyList& other) noexcept {
            Data.swap(other.Data);
            std::swap(Count, other.Count);
            std::swap(Capacity, other.Capacity);
        }
    };
    // A ticket that may not be taken before a given frame (waits filed outside the phase walk).
    struct LaterTicket {
        Ticket T;
        std::int64_t EarliestFrame;
    };
    struct Deadline {
        double At;  // the first clock value at which the wait is over
        std::uint64_t Serial;
        std::uint32_t Index;
        std::uint32_t Stamp;
    };
    struct DeadlineQueue {
        std::vector<Deadline> Heap;  // a min-heap by (At, Serial)
        std::size_t Stale = 0;       // entries of routines that have ended since
    };

    const Clock& CurrentClock();
    bool Holds(std::uint32_t index, std::uint32_t stamp) const { return _stamps[index] == stamp; }
    // For tickets that may stay filed for long (deadlines, conditions): the serial guards against a
    // stamp that has come round again.
    bool HoldsLong(std::uint32_t index, std::uint32_t stamp, std::uint64_t serial) {
        const Entry* e = _entries.AtIndex(index);
        return _stamps[index] == stamp && e && e->Serial == serial;
    }
    Ticket NewTicket(Entry& e, std::uint32_t index) { return {e.Co, e.Serial, index, ++_stamps[index]}; }
    // Resumes a routine once and files its next wait. inWalk: taken by the phase walk, in start order,
    // so a next-frame wait joins the next phase's ready list as it stands.
    void Step(std::uint32_t index, CoHandle co, bool inWalk);
    // What follows a step that did not simply ask for the next frame.
    void AfterStep(std::uint32_t index, CoHandle co, bool inWalk);
    void File(std::uint32_t index, Entry& e, bool inWalk);
    void FileDeadline(DeadlineQueue& queue, Filed where, std::uint32_t index, Entry& e, bool inWalk);
    void FileNextFrame(std::uint32_t index, Entry& e, bool inWalk, std::int64_t frame);
    // Both ready lists take the capacity a phase walk of this many routines can file, together, so
    // the two lists that take turns never grow in a later frame.
    void ReserveReady(std::size_t walk);
    // The fast lane: the ready tickets of this phase whose serial is below bound.
    void RunReady(std::size_t& i, std::uint64_t bound);
    void TestCondition(const LaterTicket& t, std::int64_t frame);
    // Makes a routine whose awaited routine has ended due: at once in the routines phase, else at the
    // next one.
    void Wake(std::uint32_t index);
    void DrainWoken();
    // A next-frame ticket of a routine that has ended, which may sit in _later.
    void ForgetLater(std::uint32_t index, std::uint32_t stamp);
    void PopDue(DeadlineQueue& queue, double now, std::int64_t frame);
    void MergeAddedConditions();
    void Finish(SlotId id);
    void LinkHost(Entry& e, std::uint32_t index);
    void UnlinkHost(Entry& e, std::uint32_t index);
    void UnlinkWaiter(RoutineHandle awaited, std::uint32_t waiter);
    RoutineHandle HandleAt(std::uint32_t index);

    SlotMap<Entry> _entries;
    std::vector<std::uint32_t> _stamps;   // per slot index, dense: read by every resume
    std::vector<std::uint64_t> _serials;  // per slot index, dense: the serial of the routine there
    ReadyList _ready;  // next-frame waits filed by the phase walk: the next phase's, in start order
    ReadyList _due;    // the running phase's share of _ready
    std::vector<LaterTicket> _later;       // next-frame waits filed elsewhere (first segments, Update, woken)
    std::size_t _laterStale = 0;           // void tickets in _later, at most
    std::vector<Ticket> _extra;            // the running phase's other due routines, in start order
    std::vector<LaterTicket> _conditions;  // condition waits, in start order
    std::vector<LaterTicket> _conditionsAdded;
    std::vector<LaterTicket> _conditionsScratch;
    std::vector<Ticket> _woken;  // due at once, in the running routines phase
    DeadlineQueue _scaled;
    DeadlineQueue _unscaled;
    bool _inPhase = false;
    const Clock* _clock = nullptr;
};

}  // namespace engine
