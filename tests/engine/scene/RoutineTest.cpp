/*
 * Tests coroutines that run on a component and are resumed once per frame by the world's
 * scheduler. A test passes a small Routine to StartRoutine on a Probe host, steps the world and
 * checks how far the body came, through an int stage, a trace note or a resume count. Counted
 * locals inside the bodies show whether the coroutine frames were freed. The tests cover resume
 * order, the kinds of waits, awaiting another routine, the ways a routine can end, failures, and
 * the recycling of frame memory. The phase that resumes routines lies between Update and
 * LateUpdate, and many expected values follow from that.
 */
#include "engine/scene/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/Probe.h"

#if defined(__SANITIZE_ADDRESS__)
// Gates the poison checks further down, which need the interface header of AddressSanitizer and
// make sense in such a build alone.
#define ROUTINE_TEST_ASAN 1
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;
using enginetest::Lines;
using enginetest::Probe;
using enginetest::Trace;

namespace {

// Held as a local inside routines: the live count shows whether their frames were destroyed.
struct Counted {
    // Shared by all tests, so it is set back to zero by the fixture's constructor and by the plain
    // tests that read it.
    static inline int Live = 0;
    Counted() { ++Live; }
    // A copy would run the destructor without having been counted by the constructor, and the
    // count would drift below the truth.
    Counted(const Counted&) = delete;
    ~Counted() { --Live; }
};

// A type of its own, because the log lines checked below begin with the type's name, as in
// "RoutineFailure: routine broke".
struct RoutineFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ticks once per resume, forever.
Routine Ticker(std::string tag, int* resumes = nullptr) {
    // Constructed when the first segment runs, so a routine that was never started does not count
    // as live.
    Counted alive;
    for (;;) {
        co_await NextFrame{};
        // Counted before the note, and skipped when the caller passed no counter.
        if (resumes) ++*resumes;
        Trace::Note(tag);
    }
}

// Marks each stage it reaches: 0 before the wait, 1 after it.
template <typename Wait>
Routine Await(Wait wait, int* stage) {
    Counted alive;
    *stage = 0;
    // The wait was taken by value and so lives in the coroutine's frame. A condition and its
    // captures therefore last as long as the routine is suspended.
    co_await wait;
    *stage = 1;
}

// Takes a pointer so that two routines can await the very same wait object, which the caller must
// keep alive while they do.
Routine AwaitShared(const WaitForSeconds* wait, int* stage) {
    Counted alive;
    *stage = 0;
    co_await *wait;
    *stage = 1;
}

// Stage 0 with a handle that is still running means the waiter is suspended. With an ended or
// empty handle it passes on to 1 within StartRoutine.
Routine AwaitHandle(RoutineHandle other, int* stage) {
    Counted alive;
    *stage = 0;
    co_await other;
    *stage = 1;
}

// Records the frame in which the waiter goes on, so a test can compare it with the frame in which
// the awaited routine was stopped.
Routine AwaitHandleMarkingFrame(RoutineHandle other, std::int64_t* resumedIn) {
    Counted alive;
    co_await other;
    *resumedIn = Time::FrameCount();
}

// Level n awaits level n - 1, which it starts; level 1 waits `frames` frames.
Routine Nest(Probe* host, int level, int frames) {
    Counted alive;
    // The inner level runs its first segment inside StartRoutine, so all levels have begun by the
    // time the outermost StartRoutine returns.
    if (level > 1)
        co_await host->StartRoutine(Nest(host, level - 1, frames));
    else
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Trace::Note("level " + std::to_string(level) + " ends in frame " + std::to_string(Time::FrameCount()));
}

// Notes its tag once its one wait is over.
template <typename Wait>
Routine NoteAfter(Wait wait, std::string tag) {
    Counted alive;
    co_await wait;
    Trace::Note(std::move(tag));
}

// Ends on resume number `frames`. With 0 it never suspends and reaches stage 1 within
// StartRoutine.
Routine Frames(int frames, int* stage) {
    Counted alive;
    *stage = 0;
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    *stage = 1;
}

// Runs action at the first resume, then traces which segments it reaches.
Routine ActOnResume(std::function<void()> action) {
    Counted alive;
    co_await NextFrame{};
    Trace::Note("before action");
    // The action may end this very routine. The body still has to reach the note after it, and the
    // last note then has to stay out of the trace.
    action();
    Trace::Note("after action");
    co_await NextFrame{};
    Trace::Note("after next wait");
}

// The exception leaves the body while the scheduler resumes it, in contrast to ThrowAtOnce, which
// fails inside StartRoutine.
Routine ThrowOnResume() {
    Counted alive;
    co_await NextFrame{};
    throw RoutineFailure("routine broke");
}

Routine ThrowAtOnce() {
    Counted alive;
    throw RoutineFailure("broke at start");
    // Never reached, but its presence makes the function a coroutine. Without it the exception
    // would leave the plain call, before any routine existed.
    co_return;
}

class RoutineTest : public enginetest::EngineFixture {
protected:
    // An earlier test that failed midway could leave a count behind; starting from zero keeps this
    // test's numbers its own.
    RoutineTest() { Counted::Live = 0; }

    // Creates an object named after the tag with one Probe on it. Turning TraceFrames off keeps
    // the per-frame hooks out of the trace, but Trace::React is still called for them, and many
    // tests act from there.
    Probe& NewHost(const char* tag = "host", GameObject* parent = nullptr) {
        Probe& p = GameObject::Create(tag, parent).AddComponent<Probe>(tag);
        p.TraceFrames = false;
        return p;
    }
    // The trace without the hosts' own life-cycle hooks: routine notes and traced frame hooks only.
    Lines Take() {
        Lines out;
        for (std::string& line : EngineFixture::Take()) {
            // The hook is the text after the first dot: "host.Start" gives "Start". With no dot,
            // npos + 1 wraps to 0 and the hook is the whole line.
            const std::string hook = line.substr(line.find('.') + 1);
            // A note without a dot is kept whatever it says. One with a dot is dropped only for a
            // life-cycle name, so "host.Update" stays, and so does "a: 0.1 s", whose hook reads "1
            // s".
            if (line.find('.') == std::string::npos ||
                (hook != "Awake" && hook != "OnEnable" && hook != "Start" && hook != "OnDisable" &&
                 hook != "OnDestroy"))
                out.push_back(std::move(line));
        }
        return out;
    }
    // The frame length of these tests, unless a test says otherwise.
    static constexpr double kFrame = 0.1;
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutine) {
    Probe& host = NewHost();
    // -1 stands for a body that has not begun, 0 for one that is waiting and 1 for one that has
    // finished.
    int stage = -1;
    RoutineHandle h = host.StartRoutine(Frames(1, &stage));
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(h);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStartRoutine) {
    Probe& host = NewHost();
    int stage = -1;
    RoutineHandle h = host.StartRoutine(Frames(0, &stage));
    // No Step was made: the body ran to its end within the call, and its frame was freed there
    // too.
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, NextFrameResumesBetweenUpdateAndLateUpdate) {
    Probe& host = NewHost();
    host.TraceFrames = true;
    // Gets the host's first frame over with. The Update and LateUpdate lines it leaves are dropped
    // by the Take() below.
    world.Step(0.0);
    host.StartRoutine(Ticker("routine"));
    Take();
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"host.Update", "routine", "host.LateUpdate"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameFirstResumesInTheNextFrame) {
    Probe& host = NewHost();
    bool started = false;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // Update comes every frame, so without the flag a further ticker would be started in the
        // second frame.
        if (hook == "Update" && &p == &host && !started) {
            p.StartRoutine(Ticker("started in update"));
            started = true;
        }
    };
    world.Step(0.0);
    // The routine was started in Update, before this frame's routines phase, yet that phase must
    // not resume it.
    EXPECT_TRUE(Take().empty());
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"started in update"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    Probe& a = NewHost("a");
    Probe& b = NewHost("b");
    // The starts alternate between the hosts. Grouping by host would resume first and third
    // together, and the expected order rules that out.
    b.StartRoutine(Ticker("first"));
    a.StartRoutine(Ticker("second"));
    b.StartRoutine(Ticker("third"));
    world.StepFrames(2, kFrame);
    EXPECT_EQ(Take(), (Lines{"first", "second", "third", "first", "second", "third"}));
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrderWhateverTheyWaitedOn) {
    Probe& host = NewHost();
    bool flag = false;
    // Raised in Update, before the routines phase, so the condition of d is true the first time
    // the phase tests it.
    Trace::React = [&](Probe&, std::string_view hook) {
        if (hook == "Update") flag = true;
    };
    // Deadlines that fall due in the order e, c, a: the resume order must not follow them.
    RoutineHandle first = host.StartRoutine(NoteAfter(WaitForSeconds(0.1f), "a: 0.1 s"));
    host.StartRoutine(NoteAfter(NextFrame{}, "b: next frame"));
    host.StartRoutine(NoteAfter(WaitForSecondsRealtime(0.05f), "c: realtime 0.05 s"));
    host.StartRoutine(NoteAfter(WaitUntil([&] { return flag; }), "d: condition"));
    host.StartRoutine(NoteAfter(WaitForSeconds(0.01f), "e: 0.01 s"));
    // Awaits a routine, not a time, so it goes on directly behind a although it was started sixth.
    host.StartRoutine(NoteAfter(first, "f: awaited a"));
    host.StartRoutine(NoteAfter(WaitForSeconds(0), "g: 0 s"));
    // One frame of 0.1 s makes all the waits due. 0.1f widened to double is slightly more than
    // 0.1, and a's wait must still end here.
    world.StepFrames(1, kFrame);
    Trace::React = nullptr;
    EXPECT_EQ(Take(), (Lines{"a: 0.1 s", "f: awaited a", "b: next frame", "c: realtime 0.05 s",
                             "d: condition", "e: 0.01 s", "g: 0 s"}));
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, ConditionsAreTestedInStartOrderAmongTheDueRoutines) {
    Probe& host = NewHost();
    bool early = false, late = false;
    // Its condition is tested before the setter runs in the same phase, so it sees the change one
    // frame later than the third routine does.
    host.StartRoutine(NoteAfter(WaitUntil([&] { return early; }), "started before the setter"));
    host.StartRoutine(ActOnResume([&] { early = late = true; }));
    host.StartRoutine(NoteAfter(WaitUntil([&] { return late; }), "started after the setter"));
    world.StepFrames(1, kFrame);
    // The third routine is tested after the setter's step and goes on in the same frame.
    EXPECT_EQ(Take(), (Lines{"before action", "after action", "started after the setter"}));
    world.StepFrames(1, kFrame);
    EXPECT_EQ(Take(), (Lines{"started before the setter", "after next wait"}));
}

TEST_F(RoutineTest, WaitsBegunDuringUpdateEndNoEarlierThanTheNextFrame) {
    Probe& host = NewHost();
    bool started = false;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // Starts the four waits a single time, in the first Update, when the routines phase of
        // that frame is still to come.
        if (&p != &host || hook != "Update" || started) return;
        started = true;
        p.StartRoutine(NoteAfter(NextFrame{}, "next frame"));
        p.StartRoutine(NoteAfter(WaitForSeconds(0), "0 s"));
        p.StartRoutine(NoteAfter(WaitForSecondsRealtime(-1), "realtime -1 s"));
        p.StartRoutine(NoteAfter(WaitForSeconds(1e-6f), "a microsecond"));
    };
    world.StepFrames(1, kFrame);
    Trace::React = nullptr;
    // Waits of zero or negative length are already over when this frame's phase runs, but none may
    // end in the frame that began it.
    EXPECT_TRUE(Take().empty());
    world.StepFrames(1, kFrame);
    EXPECT_EQ(Take(), (Lines{"next frame", "0 s", "realtime -1 s", "a microsecond"}));
}

// A wait of d ends in the first frame whose elapsed time reaches d, although a clock summing decimal
// frame lengths in double lands a hair below or above the decimal value.
TEST_F(RoutineTest, SecondsWaitEndsInTheFirstFrameWhoseElapsedTimeReachesIt) {
    // Kept as whole hundredths so that the expected frame count can be computed in integers, free
    // of the rounding under test.
    const int hundredths[] = {10, 20, 30, 110, 150, 5, 0, -100};
    const int framesPerSecond[] = {10, 20, 60, 120};
    const double clockAt[] = {0, 86400};  // a fresh clock, and one a day on
    Probe& host = NewHost();
    for (const bool realtime : {false, true})
        for (const double start : clockAt)
            for (const int fps : framesPerSecond)
                for (const int h : hundredths) {
                    SCOPED_TRACE(std::string(realtime ? "realtime " : "scaled ") + std::to_string(h) +
                                 " hundredths of a second in frames of 1/" + std::to_string(fps) +
                                 " s, clock at " + std::to_string(start));
                    world.GetClock() = Clock{};
                    // Both clocks start at the same value. A day on, a double has fewer digits
                    // left for the fraction, which strains the comparison with the deadline.
                    world.GetClock().Time = world.GetClock().UnscaledTime = start;
                    // d / frame = h * fps / 100 exactly; never less than one frame.
                    const int expected = std::max(1, (h * fps + 99) / 100);
                    const float d = static_cast<float>(h) / 100.0f;
                    int stage = -1;
                    RoutineHandle r = realtime ? host.StartRoutine(Await(WaitForSecondsRealtime(d), &stage))
                                               : host.StartRoutine(Await(WaitForSeconds(d), &stage));
                    // One frame short of the expected count, which is no step at all when a single
                    // frame is expected. The wait must still be pending.
                    world.StepFrames(expected - 1, 1.0 / fps);
                    EXPECT_EQ(stage, 0);
                    world.StepFrames(1, 1.0 / fps);
                    EXPECT_EQ(stage, 1);
                    // Has nothing left to stop when the wait ended as expected. After a failed
                    // check it keeps the routine out of the next combination.
                    host.StopRoutine(r);
                }
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, StoppedSecondsWaitsLeaveNothingBehind) {
    Probe& a = NewHost("a");
    Probe& b = NewHost("b");
    int stage = -1;
    for (int i = 0; i < 500; ++i) {
        // Long scaled waits alternate with short realtime ones, so that both kinds of deadline are
        // pending in large numbers when the host goes.
        a.StartRoutine(Await(WaitForSeconds(1000.0f + static_cast<float>(i)), &stage));
        a.StartRoutine(Await(WaitForSecondsRealtime(0.05f), &stage));
    }
    // Destroying the host ends its 1000 routines before a single one of them has come due.
    DestroyImmediate(&a.GetGameObject());
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_EQ(Counted::Live, 0);
    // New waits must take exactly two frames of 0.1 s for 0.2 s, undisturbed by the deadlines of
    // the routines that were stopped.
    for (int i = 0; i < 3; ++i) {
        b.StartRoutine(Await(WaitForSeconds(0.2f), &stage));
        world.StepFrames(1, kFrame);
        EXPECT_EQ(stage, 0);
        world.StepFrames(1, kFrame);
        EXPECT_EQ(stage, 1);
    }
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// Routines started and stopped with no frame in between (a menu toggled many times in one frame, say)
// leave nothing behind in the frame lists, whatever order they are stopped in.
TEST_F(RoutineTest, StartedAndStoppedBetweenFramesLeaveNothingBehind) {
    Probe& host = NewHost();
    for (const bool lastFirst : {true, false}) {
        SCOPED_TRACE(lastFirst ? "the last started stopped first" : "the first started stopped first");
        // Starts two routines and stops both with no Step in between. The flag picks whether the
        // newer or the older one goes first.
        const auto cycles = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // One-letter tags fit the in-place buffer of the common std::string
                // implementations, so the tag itself should add nothing to the allocation count.
                RoutineHandle a = host.StartRoutine(Ticker("a"));
                RoutineHandle b = host.StartRoutine(Ticker("b"));
                host.StopRoutine(lastFirst ? b : a);
                host.StopRoutine(lastFirst ? a : b);
            }
        };
        cycles(1000);  // frames recycled, lists at their size
        // Counts from here on, after the warm-up, so that the 40000 starts below are measured
        // alone.
        testsupport::AllocationCount count;
        cycles(20000);
        // Zero allocations show two things at once: the frames are recycled, and the scheduler's
        // lists do not grow with routines that are already stopped.
        EXPECT_EQ(count.Made(), 0);
        EXPECT_EQ(world.Routines().Count(), 0u);
        EXPECT_EQ(Counted::Live, 0);
    }
    // The lists still work: a routine started now resumes in the next frame, once.
    int resumes = 0;
    host.StartRoutine(Ticker("tick", &resumes));
    world.StepFrames(1, kFrame);
    // Exactly one resume: stale entries from the cycles must neither hide the new routine nor
    // resume it twice.
    EXPECT_EQ(resumes, 1);
}

// How many frames a seconds wait takes, for chosen deltas and time scales.
TEST_F(RoutineTest, SecondsWaitsEndInTheFirstFrameWhoseClockReachesTheDeadline) {
    struct Case {
        const char* name;
        bool realtime;
        float seconds;
        double delta;
        float scale;
        int frames;  // -1: never
    };
    // The frame counts are worked out from the table: at half scale a 0.25 s step adds 0.125 s, so
    // 1.5 s take 12 frames. A scaled step of 0.5 s is cut to a third of a second, and 1.5 s then
    // need 4.5 steps, hence 5.
    const Case cases[] = {
        {"scaled 1.5 s in quarter steps", false, 1.5f, 0.25, 1, 6},
        {"realtime 1.5 s in half steps", true, 1.5f, 0.5, 1, 3},
        {"realtime 1.5 s in quarter steps", true, 1.5f, 0.25, 1, 6},
        {"scaled frames are clamped to a third of a second", false, 1.5f, 0.5, 1, 5},
        {"half time scale doubles a scaled wait", false, 1.5f, 0.25, 0.5f, 12},
        {"realtime ignores the time scale", true, 1.5f, 0.25, 2, 6},
        {"time scale 0: realtime 0.5 s after 0.5 s of real steps", true, 0.5f, 0.25, 0, 2},
        {"time scale 0: realtime in one half step", true, 0.5f, 0.5, 0, 1},
        {"time scale 0: scaled never ends", false, 0.5f, 0.5, 0, -1},
        {"scaled 0 s lasts until the next frame", false, 0, 0.25, 1, 1},
        {"realtime 0 s lasts until the next frame", true, 0, 0.25, 1, 1},
        {"scaled 0 s with a zero-length frame", false, 0, 0.0, 1, 1},
        {"negative seconds still wait a frame", false, -1, 0.0, 1, 1},
        {"infinite seconds never end", false, std::numeric_limits<float>::infinity(), 0.5, 1, -1},
        {"not-a-number seconds never end", true, std::numeric_limits<float>::quiet_NaN(), 0.5, 1, -1},
    };
    Probe& host = NewHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.GetClock() = Clock{};  // each case starts at time 0
        // Set for every case, so that none runs with the scale of the one before it.
        Time::SetTimeScale(c.scale);
        int stage = -1;
        RoutineHandle h = c.realtime ? host.StartRoutine(Await(WaitForSecondsRealtime(c.seconds), &stage))
                                     : host.StartRoutine(Await(WaitForSeconds(c.seconds), &stage));
        // A wait that should never end is given 100 frames in which to prove it.
        const int limit = c.frames < 0 ? 100 : c.frames;
        int frames = 0;
        // Stops at the limit. A wait that ends too late shows as stage 0, and one that ends too
        // early as a frame count below the expected one.
        while (stage == 0 && frames < limit) {
            world.Step(c.delta);
            ++frames;
        }
        if (c.frames < 0) {
            EXPECT_EQ(stage, 0);
            // The routine is still suspended here and would otherwise count as live in the check
            // below and in the next case.
            host.StopRoutine(h);
        } else {
            EXPECT_EQ(stage, 1);
            EXPECT_EQ(frames, c.frames);
        }
        EXPECT_EQ(Counted::Live, 0);
    }
}

TEST_F(RoutineTest, SecondsDeadlineIsTakenWhenTheWaitStarts) {
    Probe& host = NewHost();
    const WaitForSeconds shared(0.5f);  // one wait object, reused by two routines
    int first = -1, second = -1;
    host.StartRoutine(AwaitShared(&shared, &first));
    // Two frames of 0.25 s reach the first deadline at 0.5 s.
    world.StepFrames(2, 0.25);
    EXPECT_EQ(first, 1);
    host.StartRoutine(AwaitShared(&shared, &second));
    world.StepFrames(1, 0.25);
    // The second wait began at 0.5 s, so its deadline is 1.0 s and 0.75 s is not enough. A
    // deadline fixed when the object was built would have ended it here.
    EXPECT_EQ(second, 0);
    world.StepFrames(1, 0.25);
    EXPECT_EQ(second, 1);
}

TEST_F(RoutineTest, SecondsWaitStartedInFixedUpdateCountsFromTheFrameTime) {
    Probe& host = NewHost();
    int stage = -1;
    bool started = false;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // A frame of 0.25 s holds many fixed steps, so the flag limits the start to the first of
        // them.
        if (&p == &host && hook == "FixedUpdate" && !started) {
            started = true;
            p.StartRoutine(Await(WaitForSeconds(0.25f), &stage));
        }
    };
    world.Step(0.25);  // frame time 0.25; the first fixed step reads 0.02
    Trace::React = nullptr;
    ASSERT_EQ(stage, 0);
    world.Step(0.125);  // 0.375: past a deadline taken from the fixed time, short of the frame-time one
    EXPECT_EQ(stage, 0);
    // 0.25 + 0.125 + 0.125 = 0.5 s, the frame time at the start plus the wait of 0.25 s.
    world.Step(0.125);
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueGoesOnAtOnce) {
    Probe& host = NewHost();
    int stage = -1;
    // The condition is tested when the wait begins. If it holds already, the routine does not
    // suspend and ends within StartRoutine.
    host.StartRoutine(Await(WaitUntil([] { return true; }), &stage));
    EXPECT_EQ(stage, 1);
    // WaitWhile is the inverse and goes on at once when its condition is false. The body resets
    // stage to 0 first, so the 1 checked below comes from this routine.
    host.StartRoutine(Await(WaitWhile([] { return false; }), &stage));
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameInTheRoutinesPhase) {
    Probe& host = NewHost();
    bool flag = false;
    int tests = 0;
    int stage = -1;
    host.StartRoutine(Await(WaitUntil([&] {
                                ++tests;
                                return flag;
                            }),
                            &stage));
    // The one test so far was made when the wait began, inside StartRoutine.
    EXPECT_EQ(tests, 1);
    world.StepFrames(3, kFrame);
    // One test at the start plus one for each of the three frames.
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(stage, 0);

    // Set in LateUpdate: the routines phase of that frame has passed, so it is seen next frame.
    Trace::React = [&](Probe&, std::string_view hook) {
        if (hook == "LateUpdate") flag = true;
    };
    world.StepFrames(1, kFrame);
    Trace::React = nullptr;
    EXPECT_EQ(stage, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(stage, 1);
    // The fifth test came before LateUpdate raised the flag, and the sixth saw it. The finished
    // routine is not tested again in the two frames that follow.
    EXPECT_EQ(tests, 6);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(tests, 6);
}

TEST_F(RoutineTest, WaitUntilSetDuringUpdateResumesInThatFrame) {
    Probe& host = NewHost();
    bool flag = false;
    int stage = -1;
    host.StartRoutine(Await(WaitUntil([&] { return flag; }), &stage));
    // Update runs before the routines phase, so a flag raised there is seen by that same frame's
    // test.
    Trace::React = [&](Probe&, std::string_view hook) {
        if (hook == "Update") flag = true;
    };
    world.StepFrames(1, kFrame);
    Trace::React = nullptr;
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, WaitWhileGoesOnOnceTheConditionFails) {
    Probe& host = NewHost();
    bool busy = true;
    int stage = -1;
    host.StartRoutine(Await(WaitWhile([&] { return busy; }), &stage));
    world.StepFrames(3, kFrame);
    EXPECT_EQ(stage, 0);
    busy = false;
    // Clearing the flag resumes nothing by itself; the routine has to wait for the next routines
    // phase to test it.
    EXPECT_EQ(stage, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    Probe& host = NewHost();
    int child = -1, parent = -1;
    RoutineHandle h = host.StartRoutine(Frames(3, &child));
    // Started after the routine it awaits, so in the frame where that one ends the waiter's place
    // in the order is still ahead.
    host.StartRoutine(AwaitHandle(h, &parent));
    world.StepFrames(2, kFrame);
    EXPECT_EQ(parent, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 1);  // the awaited routine ran first in this routines phase
}

TEST_F(RoutineTest, AwaitingARoutineStartedLaterResumesInTheFrameItEnds) {
    Probe& host = NewHost();
    int child = -1, parent = -1;
    // A static function copies its parameters into the coroutine frame. A capturing lambda would
    // keep its captures in the closure object, which would have to outlive the routine.
    struct Nested {
        static Routine Run(Probe* host, int* child, int* parent) {
            Counted alive;
            *parent = 0;
            // The child is started from the parent's first segment and so stands behind it in
            // start order. The parent still has to go on in the frame the child ends.
            co_await host->StartRoutine(Frames(2, child));
            *parent = 1;
        }
    };
    host.StartRoutine(Nested::Run(&host, &child, &parent));
    EXPECT_EQ(child, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(parent, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 1);  // right after the child's last step, though the child was started later
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, NestedRoutinesAllResumeInTheFrameTheInnermostEndsInnermostFirst) {
    Probe& host = NewHost();
    host.StartRoutine(Ticker("started before"));
    host.StartRoutine(Nest(&host, 3, 2));
    host.StartRoutine(Ticker("started after"));
    // Two tickers plus the three nested levels, which all started within the one call above.
    EXPECT_EQ(world.Routines().Count(), 5u);
    world.StepFrames(2, kFrame);
    // The first frame gives just the two ticker notes, since level 1 waits in silence. In the
    // second the three levels end from the inside out, in the place between the tickers where the
    // nest was started.
    EXPECT_EQ(Take(), (Lines{"started before", "started after", "started before", "level 1 ends in frame 2",
                             "level 2 ends in frame 2", "level 3 ends in frame 2", "started after"}));
    EXPECT_EQ(Counted::Live, 2);  // the two tickers
}

// When the awaited routine is stopped, its waiter goes on in the routines phase of that frame: at once
// when the stop comes from a routine's step, at the phase when it comes before it, in the next frame's
// phase when it comes after it.
TEST_F(RoutineTest, WaiterOfAStoppedRoutineGoesOnInTheFrameOfTheStop) {
    // Each case names the moment of the stop. The wait then ends in the same frame or one later,
    // depending on whether that frame's routines phase can still serve the waiter.
    struct Case {
        const char* name;
        const char* stopIn;  // "Update", "LateUpdate" or "routine"
        int resumesAfter;    // frames after the one of the stop
    };
    const Case cases[] = {
        {"stopped in Update", "Update", 0},
        {"stopped in LateUpdate, after the routines phase", "LateUpdate", 1},
        {"stopped by a routine resumed after the waiter", "routine", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& host = NewHost();
        // The world is shared by the cases and its frame count runs on, so the frame of the stop
        // is taken relative to the present one.
        const std::int64_t stopFrame = Time::FrameCount() + 1;
        int child = -1;
        std::int64_t resumedIn = -1;
        RoutineHandle h = host.StartRoutine(Frames(100, &child));
        host.StartRoutine(AwaitHandleMarkingFrame(h, &resumedIn));
        if (std::string_view(c.stopIn) == "routine") {
            // Started third, so its step comes after the waiter's turn in that phase. The waiter
            // must still go on in the same frame.
            host.StartRoutine(ActOnResume([&] { host.StopRoutine(h); }));
        } else {
            Trace::React = [&](Probe& p, std::string_view hook) {
                // The frame check matters because two frames are stepped and the hook runs in
                // both.
                if (&p == &host && hook == c.stopIn && Time::FrameCount() == stopFrame) host.StopRoutine(h);
            };
        }
        world.StepFrames(2, kFrame);
        Trace::React = nullptr;
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(resumedIn, stopFrame + c.resumesAfter);
        // Ends whatever is left on this host, so that the next case starts with no routine of this
        // one.
        DestroyImmediate(&host.GetGameObject());
        Take();
    }
    EXPECT_EQ(Counted::Live, 0);
}

// Ending a routine that waits on another ends that one too, down the chain, across hosts; other
// routines waiting on an ended one go on.
TEST_F(RoutineTest, EndingAWaiterStopsWhatItAwaitsDownTheChain) {
    // Four ways to end the outer routine. Each gets the host and the handle, though all but the
    // first need the host alone.
    const std::pair<const char*, std::function<void(Probe & a, RoutineHandle outer)>> ends[] = {
        {"StopRoutine", [](Probe& a, RoutineHandle outer) { a.StopRoutine(outer); }},
        {"StopAllRoutines", [](Probe& a, RoutineHandle) { a.StopAllRoutines(); }},
        {"deactivate the host", [](Probe& a, RoutineHandle) { a.GetGameObject().SetActive(false); }},
        {"DestroyImmediate the host", [](Probe& a, RoutineHandle) { DestroyImmediate(&a.GetGameObject()); }},
    };
    struct Chain {
        // outer (on a) awaits middle (on b), which awaits inner (on a again).
        static Routine Outer(Probe* a, Probe* b, RoutineHandle* middle) {
            Counted alive;
            *middle = b->StartRoutine(Middle(a));
            co_await *middle;
            Trace::Note("outer went on");
        }
        static Routine Middle(Probe* a) {
            Counted alive;
            // Started on the first host again, so the chain crosses from a to b and back. Stopping
            // by host alone would miss the middle routine.
            co_await a->StartRoutine(Ticker("inner"));
            Trace::Note("middle went on");
        }
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Probe& a = NewHost("a");
        // One of the ways destroys a's object, after which the reference must not be used; the
        // clean-up below goes through this handle.
        Handle<GameObject> aObject = &a.GetGameObject();
        Probe& b = NewHost("b");
        RoutineHandle middle;
        RoutineHandle outer = a.StartRoutine(Chain::Outer(&a, &b, &middle));
        RoutineHandle unrelated = b.StartRoutine(Ticker("unrelated"));
        int otherWaiter = -1;
        // A second waiter on the middle routine, outside the chain that is ended, and therefore
        // one that must go on and not be stopped.
        b.StartRoutine(AwaitHandle(middle, &otherWaiter));
        // Outer, middle, inner, the unrelated ticker and the second waiter.
        ASSERT_EQ(Counted::Live, 5);
        world.StepFrames(1, kFrame);
        end(a, outer);
        EXPECT_FALSE(outer.IsRunning());
        EXPECT_FALSE(middle.IsRunning());
        EXPECT_EQ(Counted::Live, 2);  // the unrelated ticker and the other waiter
        world.StepFrames(1, kFrame);
        EXPECT_EQ(otherWaiter, 1);
        EXPECT_TRUE(unrelated.IsRunning());
        // The inner ticker ran in the first frame alone and the unrelated one in both. No "went
        // on" note appears, since ended waiters must not continue past their wait.
        EXPECT_EQ(Take(), (Lines{"inner", "unrelated", "unrelated"}));
        DestroyImmediate(aObject.Get());
        DestroyImmediate(&b.GetGameObject());
        EXPECT_EQ(world.Routines().Count(), 0u);
        EXPECT_EQ(Counted::Live, 0);
    }
}

TEST_F(RoutineTest, RoutineStoppedFromInsideEndsWhatItThenAwaits) {
    Probe& host = NewHost();
    RoutineHandle self, child;
    struct Body {
        static Routine Run(Probe* host, RoutineHandle* self, RoutineHandle* child) {
            Counted alive;
            co_await NextFrame{};
            // The routine is stopped while its own body runs, so the body carries on and can still
            // start a child and await it.
            host->StopRoutine(*self);
            *child = host->StartRoutine(Ticker("child"));
            co_await *child;
        }
    };
    self = host.StartRoutine(Body::Run(&host, &self, &child));
    world.StepFrames(1, kFrame);
    EXPECT_FALSE(self.IsRunning());
    // Awaiting the child from a stopped routine ends the child too; otherwise it would keep
    // running with nobody waiting for it.
    EXPECT_FALSE(child.IsRunning());
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, AwaitingAnEndedOrEmptyRoutineGoesOnAtOnce) {
    Probe& host = NewHost();
    int stage = -1;
    // Ends within StartRoutine, so the handle is not empty but names a finished routine, the first
    // of the two cases.
    RoutineHandle ended = host.StartRoutine(Frames(0, &stage));
    host.StartRoutine(AwaitHandle(ended, &stage));
    // The waiter set the stage to 0 before its wait, so the 1 shows that it passed the wait within
    // StartRoutine.
    EXPECT_EQ(stage, 1);
    host.StartRoutine(AwaitHandle(RoutineHandle(), &stage));
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineGoesOnAtTheNextRoutinesPhase) {
    Probe& host = NewHost();
    int child = -1, parent = -1;
    RoutineHandle h = host.StartRoutine(Frames(100, &child));
    host.StartRoutine(AwaitHandle(h, &parent));
    world.StepFrames(1, kFrame);
    host.StopRoutine(h);
    // The stop alone does not run the waiter's body; that is left to the next routines phase.
    EXPECT_EQ(parent, 0);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(parent, 1);
}

// Every way a routine ends: it is not resumed again and its frame is freed.
TEST_F(RoutineTest, EveryWayOfEndingFreesTheFrame) {
    struct Case {
        const char* name;
        std::function<void(Probe& host, RoutineHandle h)> end;
        // 1 for the ways that go through Destroy, whose work is done at the flush in Step, and 0
        // for those that take effect within the call.
        int stepsAfter;  // frames needed after `end` before the frame is gone
    };
    const Case cases[] = {
        {"StopRoutine", [](Probe& host, RoutineHandle h) { host.StopRoutine(h); }, 0},
        {"StopAllRoutines", [](Probe& host, RoutineHandle) { host.StopAllRoutines(); }, 0},
        {"Destroy host", [](Probe& host, RoutineHandle) { Destroy(&host); }, 1},
        {"Destroy host object", [](Probe& host, RoutineHandle) { Destroy(&host.GetGameObject()); }, 1},
        {"DestroyImmediate host", [](Probe& host, RoutineHandle) { DestroyImmediate(&host); }, 0},
        {"DestroyImmediate host object",
         [](Probe& host, RoutineHandle) { DestroyImmediate(&host.GetGameObject()); }, 0},
        {"deactivate host object", [](Probe& host, RoutineHandle) { host.GetGameObject().SetActive(false); },
         0},
        {"deactivate a parent",
         [](Probe& host, RoutineHandle) { host.GetGameObject().Parent()->SetActive(false); }, 0},
        {"destroy a parent", [](Probe& host, RoutineHandle) { Destroy(host.GetGameObject().Parent()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parentObject = GameObject::Create("parent");
        // Some of the endings destroy the parent itself, so the clean-up at the end of the loop
        // reaches it through a handle.
        Handle<GameObject> parent = &parentObject;
        Probe& host = NewHost("host", &parentObject);
        int resumes = 0;
        RoutineHandle h = host.StartRoutine(Ticker("tick", &resumes));
        world.StepFrames(1, kFrame);
        ASSERT_EQ(Counted::Live, 1);
        c.end(host, h);
        world.StepFrames(c.stepsAfter, kFrame);
        EXPECT_EQ(Counted::Live, 0);
        EXPECT_FALSE(h.IsRunning());
        // Two more frames must leave this count unchanged, which shows that the ended routine has
        // left the scheduler's lists.
        const int resumesAtEnd = resumes;
        world.StepFrames(2, kFrame);
        EXPECT_EQ(resumes, resumesAtEnd);
        DestroyImmediate(parent.Get());
        Take();
    }
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ReturningFreesTheFrame) {
    Probe& host = NewHost();
    int stage = -1;
    RoutineHandle h = host.StartRoutine(Frames(2, &stage));
    world.StepFrames(1, kFrame);
    // After one of its two frames the routine is suspended, and its frame is still held.
    EXPECT_EQ(Counted::Live, 1);
    world.StepFrames(1, kFrame);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(Counted::Live, 0);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeferredDestroyOfTheHostEndsItOnlyAtTheFlush) {
    Probe& host = NewHost();
    int resumes = 0;
    host.StartRoutine(Ticker("tick", &resumes));
    Destroy(&host);
    world.StepFrames(1, kFrame);  // still resumed in this frame's routines phase, ended at its end
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, DisabledHostComponentKeepsItsRoutines) {
    Probe& host = NewHost();
    int resumes = 0;
    RoutineHandle h = host.StartRoutine(Ticker("tick", &resumes));
    // This disables the component, not its object. Deactivating the object would have ended the
    // routine.
    host.SetEnabled(false);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(resumes, 3);
    EXPECT_TRUE(h.IsRunning());
    // A disabled component on an active object may also start routines.
    RoutineHandle second = host.StartRoutine(Ticker("second"));
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatHost) {
    Probe& a = NewHost("a");
    Probe& b = NewHost("b");
    RoutineHandle ha = a.StartRoutine(Ticker("a"));
    RoutineHandle hb = b.StartRoutine(Ticker("b"));
    // Both hosts have one routine each, so a stop that ignored the host would silence b as well.
    a.StopAllRoutines();
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    world.StepFrames(1, kFrame);
    EXPECT_EQ(Take(), (Lines{"b"}));
}

// Ending a routine from inside itself: it runs on to its next wait and is never resumed again.
TEST_F(RoutineTest, EndedFromInsideItselfRunsOnToItsNextWaitOnly) {
    struct Case {
        const char* name;
        std::function<void(Probe& host, RoutineHandle self)> end;
        // Decides what the handle must say inside the body, straight after the ending call: not
        // running, or still running until the flush.
        bool endsAtOnce;  // false: it ends at the end-of-frame flush
    };
    const Case cases[] = {
        {"StopRoutine on itself", [](Probe& host, RoutineHandle self) { host.StopRoutine(self); }, true},
        {"StopAllRoutines", [](Probe& host, RoutineHandle) { host.StopAllRoutines(); }, true},
        {"Destroy its host", [](Probe& host, RoutineHandle) { Destroy(&host.GetGameObject()); }, false},
        {"DestroyImmediate its host object",
         [](Probe& host, RoutineHandle) { DestroyImmediate(&host.GetGameObject()); }, true},
        {"DestroyImmediate its host component", [](Probe& host, RoutineHandle) { DestroyImmediate(&host); },
         true},
        {"deactivate its host object",
         [](Probe& host, RoutineHandle) { host.GetGameObject().SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& host = NewHost();
        Handle<GameObject> object = &host.GetGameObject();
        Probe* hostPtr = &host;
        RoutineHandle self;
        RoutineHandle* selfPtr = &self;
        // The action runs at the first resume, when the assignment to self has long been made. It
        // reads the handle through the pointer at that time, not when the lambda is built.
        self = host.StartRoutine(ActOnResume([hostPtr, selfPtr, &c] {
            c.end(*hostPtr, *selfPtr);
            // The body is still executing at this point, yet its handle must already read as ended
            // for the ways that take effect at once.
            EXPECT_EQ(selfPtr->IsRunning(), !c.endsAtOnce);
        }));
        world.StepFrames(3, kFrame);
        // A third line, "after next wait", would mean that the ended routine had been resumed.
        EXPECT_EQ(Take(), (Lines{"before action", "after action"}));
        EXPECT_EQ(Counted::Live, 0);
        EXPECT_FALSE(self.IsRunning());
        DestroyImmediate(object.Get());
        Take();
    }
}

TEST_F(RoutineTest, ExceptionEndsThatRoutineOnlyAndIsLogged) {
    LogCapture log;
    Probe& host = NewHost();
    // Turned on so that the trace can show whether the frame goes on to LateUpdate after the
    // failure.
    host.TraceFrames = true;
    int resumes = 0;
    RoutineHandle other = host.StartRoutine(Ticker("other", &resumes));
    RoutineHandle broken = host.StartRoutine(ThrowOnResume());
    world.StepFrames(2, kFrame);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    // The ticker must be resumed in both frames, in the one with the failure and in the one after
    // it.
    EXPECT_EQ(resumes, 2);
    ASSERT_EQ(log.Count(LogKind::Exception), 1u);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "RoutineFailure: routine broke"));
    EXPECT_EQ(Counted::Live, 1);  // only the ticker is left
    Lines t = Take();
    // One LateUpdate per frame: the exception ended the routine, not the frame.
    EXPECT_EQ(std::count(t.begin(), t.end(), "host.LateUpdate"), 2);
}

TEST_F(RoutineTest, ExceptionInTheFirstSegmentIsLoggedNotThrown) {
    LogCapture log;
    Probe& host = NewHost();
    RoutineHandle h;
    // Calling ThrowAtOnce just builds the routine; its body first runs inside StartRoutine, which
    // must catch the failure and log it.
    EXPECT_NO_THROW(h = host.StartRoutine(ThrowAtOnce()));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogKind::Exception, "RoutineFailure: broke at start"));
    EXPECT_EQ(Counted::Live, 0);
}

// A failure is handed to the scheduler by the step that raised it: one raised by a routine started
// inside another's step is logged as its own, then the outer step's own failure as well.
TEST_F(RoutineTest, FailuresOfNestedStepsAreEachLoggedAsTheirOwn) {
    LogCapture log;
    Probe& host = NewHost();
    struct Outer {
        static Routine Run(Probe* host, RoutineHandle* inner) {
            Counted alive;
            co_await NextFrame{};
            *inner = host->StartRoutine(ThrowAtOnce());
            Trace::Note(inner->IsRunning() ? "inner running" : "inner ended");
            // Thrown after the inner failure has been dealt with, so a failure lost or overwritten
            // would show as a count other than two.
            throw RoutineFailure("outer broke");
        }
    };
    RoutineHandle inner;
    RoutineHandle outer = host.StartRoutine(Outer::Run(&host, &inner));
    world.StepFrames(1, kFrame);
    EXPECT_EQ(Take(), (Lines{"inner ended"}));
    // The handle is not empty although the routine has ended: it names a routine that did start.
    EXPECT_TRUE(inner);
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(log.Count(LogKind::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "RoutineFailure: broke at start"));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "RoutineFailure: outer broke"));
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, FailingConditionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    Probe& host = NewHost();
    bool fail = false;
    int stage = -1;
    RoutineHandle h = host.StartRoutine(Await(WaitUntil([&]() -> bool {
                                                  // The first test, made inside StartRoutine, returns
                                                  // false. The flag is raised afterwards, so the
                                                  // exception comes out of the test made by the
                                                  // routines phase.
                                                  if (fail) throw RoutineFailure("condition broke");
                                                  return false;
                                              }),
                                              &stage));
    fail = true;
    world.StepFrames(1, kFrame);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogKind::Exception, "RoutineFailure: condition broke"));
    EXPECT_EQ(Counted::Live, 0);
}

TEST_F(RoutineTest, ConditionThatEndsItsOwnRoutineIsSafe) {
    // The condition lives in the routine's frame; ending the routine from inside it must not free the
    // frame under the running condition.
    const std::pair<const char*, std::function<void(Probe&)>> ends[] = {
        {"StopAllRoutines", [](Probe& host) { host.StopAllRoutines(); }},
        {"DestroyImmediate", [](Probe& host) { DestroyImmediate(&host.GetGameObject()); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Probe& host = NewHost();
        // The second way destroys the host, so the clean-up asks this handle whether the host is
        // still there.
        Handle<Probe> kept = &host;
        int stage = -1;
        int tests = 0;
        std::string after;
        // The copies of end and tag are part of the condition, which is stored in the routine's
        // frame. Reading tag after the ending call therefore reads frame memory.
        RoutineHandle h = host.StartRoutine(Await(WaitUntil([&, end = end, tag = std::string("still here")] {
                                                      // The first test happens in StartRoutine, and the
                                                      // second comes from the routines phase, when the
                                                      // routine is suspended and could be freed.
                                                      if (++tests == 2) {
                                                          end(host);
                                                          after = tag;  // reads the condition's own state
                                                      }
                                                      return false;
                                                  }),
                                                  &stage));
        world.StepFrames(1, kFrame);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(after, "still here");
        // The body never got past its wait, although the frame had to outlast the condition's
        // return.
        EXPECT_EQ(stage, 0);
        EXPECT_EQ(Counted::Live, 0);
        world.StepFrames(2, kFrame);
        EXPECT_EQ(tests, 2);
        if (Probe* p = kept.Get()) DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveHostStartsNothing) {
    GameObject& parent = GameObject::Create("parent");
    Probe& host = NewHost("host", &parent);
    // The host's own flag is still set; it is inactive through its parent, which must be enough to
    // refuse the start.
    parent.SetActive(false);
    LogCapture log;
    int stage = -1;
    RoutineHandle h = host.StartRoutine(Frames(1, &stage));
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsRunning());
    // Still -1, so not even the first segment ran.
    EXPECT_EQ(stage, -1);
    EXPECT_EQ(Counted::Live, 0);
    EXPECT_EQ(log.Count(LogKind::Error), 1u);
    EXPECT_TRUE(log.Contains(LogKind::Error, "inactive"));
}

TEST_F(RoutineTest, StartingAnEmptyRoutineReturnsAnEmptyHandle) {
    Probe& host = NewHost();
    // A default-constructed Routine has no body to run, and the returned handle reads as false.
    EXPECT_FALSE(host.StartRoutine(Routine()));
}

TEST_F(RoutineTest, RoutineStartedFromInsideARoutineRunsItsFirstSegmentThere) {
    Probe& host = NewHost();
    struct Outer {
        static Routine Run(Probe* host) {
            Trace::Note("outer before");
            host->StartRoutine(Ticker("inner"));
            Trace::Note("outer after");
            co_await NextFrame{};
            Trace::Note("outer resumed");
        }
    };
    host.StartRoutine(Outer::Run(&host));
    // The inner ticker did begin in between, but it writes its first note after its first wait.
    EXPECT_EQ(Take(), (Lines{"outer before", "outer after"}));
    world.StepFrames(1, kFrame);
    // The outer routine began first and so resumes first, although the inner one reached its wait
    // earlier.
    EXPECT_EQ(Take(), (Lines{"outer resumed", "inner"}));
}

TEST_F(RoutineTest, StoppingAnotherSuspendedRoutineFreesItAtOnce) {
    Probe& host = NewHost();
    RoutineHandle victim = host.StartRoutine(Ticker("victim"));
    // The victim is suspended while another routine's step runs, so its frame can be freed on the
    // spot, without waiting for the end of the phase.
    host.StartRoutine(ActOnResume([&] { host.StopRoutine(victim); }));
    world.StepFrames(1, kFrame);
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_EQ(Counted::Live, 1);  // only the stopper is left, until its next wait ends
    world.StepFrames(1, kFrame);
    EXPECT_EQ(Counted::Live, 0);
    Lines t = Take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "victim"), 1);  // it ran before the stopper in the first frame
}

TEST(RoutineFrames, FreedFramesAreRecycledAndPoisonedWhileFree) {
    void* freed = Routine::promise_type::operator new(200);
    // Takes the size again because the size picks the class the block goes back to; it must match
    // the one passed to new.
    Routine::promise_type::operator delete(freed, 200);
#ifdef ROUTINE_TEST_ASAN
    // Touching a destroyed routine's frame is still reported while its block waits for reuse.
    EXPECT_TRUE(__asan_address_is_poisoned(freed));
    // The last of the 200 bytes, to show that the poison covers the block to its end.
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(freed) + 199));
#endif
    void* reused = Routine::promise_type::operator new(250);  // the same size class
    // The block freed last is handed out first, which proves the reuse for a request of a
    // different size in the same class.
    EXPECT_EQ(reused, freed);
#ifdef ROUTINE_TEST_ASAN
    // Returns the first poisoned address or null. The check spans 250 bytes, so the part beyond
    // the earlier 200 must be usable as well.
    EXPECT_EQ(__asan_region_is_poisoned(reused, 250), nullptr);
#endif
    Routine::promise_type::operator delete(reused, 250);
}

TEST(RoutineWorldLifetime, DestroyingTheWorldFreesSuspendedRoutines) {
    Counted::Live = 0;
    {
        World world;
        GameObject& go = GameObject::Create("host");
        Probe& host = go.AddComponent<Probe>("host");
        Probe& kept = GameObject::Create("kept").AddComponent<Probe>("kept");
        // A kept object outlives a change of scene, but it must not outlive the world, and neither
        // must its routine.
        DontDestroyOnLoad(kept.GetGameObject());
        int stage = -1;
        host.StartRoutine(Ticker("t"));
        host.StartRoutine(Await(WaitForSeconds(100), &stage));
        host.StartRoutine(Await(WaitUntil([] { return false; }), &stage));
        kept.StartRoutine(Await(WaitForSecondsRealtime(100), &stage));
        world.Step(0.1);
        // One routine per kind of wait: next frame, scaled time, condition and realtime. All four
        // are suspended when the world goes.
        EXPECT_EQ(Counted::Live, 4);
    }
    EXPECT_EQ(Counted::Live, 0);
}

TEST(RoutineWorldLifetime, HandleFromAnEarlierWorldNeverReadsAsRunning) {
    RoutineHandle old;
    {
        World world;
        Probe& host = GameObject::Create("host").AddComponent<Probe>("host");
        old = host.StartRoutine(Ticker("t"));
        EXPECT_TRUE(old.IsRunning());
    }
    World world;
    Probe& host = GameObject::Create("host").AddComponent<Probe>("host");
    RoutineHandle fresh = host.StartRoutine(Ticker("t"));
    EXPECT_TRUE(fresh.IsRunning());
    // The old routine was the first of its world, just as the fresh one is of this world. The
    // handle must tell them apart by more than their place.
    EXPECT_FALSE(old.IsRunning());
    EXPECT_FALSE(old == fresh);
    host.StopRoutine(old);  // must not stop the new world's routine
    EXPECT_TRUE(fresh.IsRunning());
}

// A burst of small frames fills the small class's cache; frames of another size are still recycled.
TEST(RoutineFrameCache, ABurstOfOneSizeLeavesTheOtherSizesRecycled) {
    // 4194304 / 64 = 65536 blocks of 64 bytes, plus 1000 to go past the cap.
    constexpr std::size_t burst = (4u << 20) / 64 + 1000;  // more than one class may keep
    std::vector<void*> small;
    // The list itself needs memory too; reserving it up front avoids repeated growth during the
    // burst.
    small.reserve(burst);
    for (std::size_t i = 0; i < burst; ++i) small.push_back(detail::AllocateRoutineFrame(64));
    for (void* frame : small) detail::FreeRoutineFrame(frame, 64);
    detail::FreeRoutineFrame(detail::AllocateRoutineFrame(200), 200);  // warms the 256-byte class

    const testsupport::AllocationCount count;
    for (int i = 0; i < 100; ++i) detail::FreeRoutineFrame(detail::AllocateRoutineFrame(200), 200);
    // The 200-byte frame is taken from its own class on each round, so a full cache of 64-byte
    // blocks must not push it out.
    EXPECT_EQ(count.Made(), 0);
}

// What a class holds beyond its own cap goes back to the heap, so it is taken anew afterwards.
TEST(RoutineFrameCache, AClassKeepsNoMoreThanItsCap) {
    // 4194304 / 512 = 8192 blocks. The frames of 500 bytes used below fall into this class.
    constexpr std::size_t cap = (4u << 20) / 512;  // blocks of the 512-byte class
    constexpr std::size_t over = 100;
    std::vector<void*> frames;
    for (std::size_t i = 0; i < cap + over; ++i) frames.push_back(detail::AllocateRoutineFrame(500));
    for (void* frame : frames) detail::FreeRoutineFrame(frame, 500);
    frames.clear();
    // Makes sure the vector has its full capacity before counting starts, so that the allocations
    // counted are those of frames alone.
    frames.reserve(cap + over);
    const testsupport::AllocationCount count;
    for (std::size_t i = 0; i < cap + over; ++i) frames.push_back(detail::AllocateRoutineFrame(500));
    // 8292 frames are asked for and 8192 come from the cache, which leaves 100 to be taken from
    // the heap.
    EXPECT_EQ(count.Made(), static_cast<long>(over));
    for (void* frame : frames) detail::FreeRoutineFrame(frame, 500);
}

// What a routine resumed by the routines phase calls sees the phase running; a routine's first step
// (inside StartRoutine) and the rest of the frame do not.
Routine RecordPhase(std::vector<bool>* seen) {
    // Adds one entry per step, the first from inside StartRoutine and the later ones from the
    // routines phase.
    for (;;) {
        seen->push_back(World::Require().Routines().IsResuming());
        co_await NextFrame{};
    }
}

TEST(RoutinePhase, OnlyTheRoutinesPhaseReadsAsResuming) {
    World world;
    Probe& host = GameObject::Create("host").AddComponent<Probe>("host");
    std::vector<bool> seen;
    host.StartRoutine(RecordPhase(&seen));
    EXPECT_FALSE(world.Routines().IsResuming());
    world.Step(0.1);
    world.Step(0.1);
    // False comes from the first step in StartRoutine, and the two true values from the two
    // frames.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    // The state must be reset when the phase ends and not stay set until the next frame.
    EXPECT_FALSE(world.Routines().IsResuming());
}

}  // namespace
