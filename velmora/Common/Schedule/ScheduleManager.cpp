/*
 * Turns a callback into a coroutine that waits first and calls it afterwards. The overloads
 * without a host pass the scheduler itself as host, and the others start the matching routine on
 * the host they are given. Both delay forms meet in StartDelayed, which chooses between calling at
 * once and starting a routine.
 */
#include "velmora/Common/Schedule/ScheduleManager.h"

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void ScheduleManager::CreateAtStartup() {
    if (Ins) return;
    engine::GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
}

void ScheduleManager::Awake() {
    Ins = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

engine::RoutineHandle ScheduleManager::StartDelayed(engine::Behaviour* host, float delay,
                                                    engine::Action<> task, bool realTime) {
    // Tested before the delay, so a missing host drops even a callback that would otherwise run at
    // once.
    if (IsMissing(host)) return {};
    // Delays of 0 and -1 run the task here, while 0.5 starts a routine. NaN fails this comparison
    // and the one in IeScheduleDelay, so its routine calls the task without a timed wait.
    if (delay < SmallestDelay) {
        task();
        return {};
    }
    return host->StartRoutine(IeScheduleDelay(delay, std::move(task), realTime));
}

// The handle is dropped here, so the caller gets nothing with which to stop a scaled wait.
void ScheduleManager::Schedule(engine::Behaviour* host, float delay, engine::Action<> task) {
    StartDelayed(host, delay, std::move(task), false);
}

engine::RoutineHandle ScheduleManager::ScheduleRealTime(engine::Behaviour* host, float delay,
                                                        engine::Action<> task) {
    return StartDelayed(host, delay, std::move(task), true);
}

void ScheduleManager::Schedule(float delay, engine::Action<> task) {
    Schedule(this, delay, std::move(task));
}

engine::RoutineHandle ScheduleManager::ScheduleRealTime(float delay, engine::Action<> task) {
    return ScheduleRealTime(this, delay, std::move(task));
}

engine::RoutineHandle ScheduleManager::Schedule(engine::Func<bool> condition, engine::Action<> onComplete) {
    return Schedule(this, std::move(condition), std::move(onComplete));
}

engine::RoutineHandle ScheduleManager::Schedule(engine::Behaviour* host, engine::Func<bool> condition,
                                                engine::Action<> onComplete) {
    if (IsMissing(host)) return {};
    return host->StartRoutine(IeScheduleCondition(std::move(condition), std::move(onComplete)));
}

void ScheduleManager::ScheduleBeforeRender(engine::Behaviour* host, engine::Action<> task) {
    if (IsMissing(host)) return;
    host->StartRoutine(IeScheduleNextFrame(std::move(task)));
}

// The parameters are taken by value because the coroutine keeps its own copies across the wait;
// references could dangle once the starting call has returned.
engine::Routine ScheduleManager::IeScheduleDelay(float delay, engine::Action<> task, bool realTime) {
    // A fresh wait object per call, not YieldManager's shared ones.
    if (delay > SmallestDelay) {
        if (realTime)
            co_await engine::WaitForSecondsRealtime(delay);
        else
            co_await engine::WaitForSeconds(delay);
    }
    task();
}

engine::Routine ScheduleManager::IeScheduleCondition(engine::Func<bool> condition,
                                                     engine::Action<> onComplete) {
    co_await engine::WaitUntil(std::function<bool()>(condition));
    onComplete();
}

engine::Routine ScheduleManager::IeScheduleNextFrame(engine::Action<> task) {
    co_await engine::NextFrame{};
    task();
}
