#pragma once
// Deferred callbacks (global namespace).
//
// Contract:
// - A callback runs later as a routine (see engine/Routine.h) on a host behaviour that the caller
//   names, or on the scheduler itself: after a delay in scaled time (Schedule), after a delay in
//   unscaled time (ScheduleRealTime), once a condition holds, or one frame later
//   (ScheduleBeforeRender).
// - Delay forms: a missing host (null or torn down) drops the callback. A delay below the smallest
//   positive float (zero or negative) runs the callback at once, inside the call, whatever the
//   host's state; a failure it raises reaches the caller. Otherwise a fresh wait object is made for
//   the delay and the callback runs in the routines phase of the first frame whose clock has reached
//   the deadline.
// - A wait ends without calling back when its host is torn down or the host's object becomes
//   inactive in hierarchy before the wait ends (disabling the host component alone does not stop
//   it); a host whose object is inactive at the call starts nothing (the engine logs it). A wait
//   stopped through its handle never calls back. A failure raised by a callback inside a routine
//   ends that routine only.
// - Condition forms test the condition when the wait starts and then once per frame, and run
//   onComplete once, as soon as a test finds it true (at once, inside the call, if it already
//   holds).
// - ScheduleRealTime returns the routine's handle, or an empty handle when nothing was started
//   (missing host, or run at once). Condition forms return the routine's handle; with a missing host
//   they start nothing and return an empty handle, as ScheduleBeforeRender starts nothing then.
// - A null task or onComplete is allowed: the wait runs and nothing is called.
// - Ins is the scheduler; at creation (Awake) it stores itself there and keeps its object across
//   scene loads, so waits it runs itself survive scene changes. CreateAtStartup (a start-up hook for
//   BeforeFirstScene) creates "ScheduleManager" unless a live scheduler exists.
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"

class ScheduleManager : public engine::Behaviour {
public:
    static inline engine::WorldHandle<ScheduleManager> Ins;

    static void CreateAtStartup();

    void Schedule(engine::Behaviour* host, float delay, engine::Action<> task);
    engine::RoutineHandle ScheduleRealTime(engine::Behaviour* host, float delay, engine::Action<> task);
    void Schedule(float delay, engine::Action<> task);
    engine::RoutineHandle ScheduleRealTime(float delay, engine::Action<> task);
    engine::RoutineHandle Schedule(engine::Func<bool> condition, engine::Action<> onComplete);
    engine::RoutineHandle Schedule(engine::Behaviour* host, engine::Func<bool> condition,
                                   engine::Action<> onComplete);
    void ScheduleBeforeRender(engine::Behaviour* host, engine::Action<> task);

    void Awake() override;

private:
    static constexpr float SmallestDelay = std::numeric_limits<float>::denorm_min();

    static bool IsMissing(const engine::Behaviour* host) { return !host || !host->IsAlive(); }
    static engine::RoutineHandle StartDelayed(engine::Behaviour* host, float delay, engine::Action<> task,
                                              bool realTime);
    static engine::Routine IeScheduleDelay(float delay, engine::Action<> task, bool realTime);
    static engine::Routine IeScheduleCondition(engine::Func<bool> condition, engine::Action<> onComplete);
    static engine::Routine IeScheduleNextFrame(engine::Action<> task);
};
