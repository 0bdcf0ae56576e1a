/*
 * Drives the scheduler through simulated frames and counts how often its callbacks run. A wait
 * belongs either to a host passed in or, when none is given, to the scheduler itself, and this
 * decides what ends it early. The tests cover scaled and real-time delays, waits on a condition
 * and the one-frame wait, along with the returned handles. The fixture creates the scheduler and
 * an active host before each test, and time moves when a test steps the world.
 */
#include "velmora/Common/Schedule/ScheduleManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class Host : public engine::Behaviour {};

class ScheduleManagerTest : public ::testing::Test {
protected:
    // CreateAtStartup has to come before Ins is read, since the tests use the pointer without
    // checking it again.
    void SetUp() override {
        ScheduleManager::CreateAtStartup();
        scheduler = ScheduleManager::Ins.Get();
        host = &engine::GameObject::Create("host").AddComponent<Host>();
    }
    // The callback captures the fixture, so several waits in one test add to the same counter.
    engine::Action<> Count() {
        return [this] { ++calls; };
    }
    testsupport::TestWorld world;
    ScheduleManager* scheduler = nullptr;
    Host* host = nullptr;
    int calls = 0;
};

TEST_F(ScheduleManagerTest, StartUpMakesOneKeptScheduler) {
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->GetGameObject().Name(), "ScheduleManager");
    // The scene handle of -1 goes with the object being kept across scene loads.
    EXPECT_EQ(scheduler->GetGameObject().SceneHandle(), -1);
    // A second start-up call must find the existing scheduler and add none.
    ScheduleManager::CreateAtStartup();
    EXPECT_EQ(engine::FindObjectsOfType<ScheduleManager>().size(), 1u);
}

TEST_F(ScheduleManagerTest, ADelayBelowTheSmallestPositiveFloatRunsAtOnce) {
    host->GetGameObject().SetActive(false);  // only a missing host drops it
    // Negative zero and negative infinity count as no delay too. Each value runs the callback
    // inside the call, once per method, so calls reaches 2 without a frame being stepped.
    for (float delay : {0.0f, -0.0f, -1.0f, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(delay);
        calls = 0;
        scheduler->Schedule(host, delay, Count());
        EXPECT_EQ(calls, 1);
        // Nothing is left to wait for, so the handle returned is empty.
        EXPECT_FALSE(scheduler->ScheduleRealTime(host, delay, Count()));
        EXPECT_EQ(calls, 2);
    }
    calls = 0;
    scheduler->Schedule(0.0f, Count());
    EXPECT_FALSE(scheduler->ScheduleRealTime(-1.0f, Count()));
    EXPECT_EQ(calls, 2);
    // A null callback is accepted even on the path that would run it at once.
    EXPECT_NO_THROW(scheduler->Schedule(host, 0.0f, nullptr));
}

TEST_F(ScheduleManagerTest, AMissingHostDropsTheCallback) {
    world.DestroyImmediate(host->GetGameObject());
    // A host can be missing in two ways: a null pointer, or a component whose object has been
    // destroyed. Both must drop the callback, even for a zero delay or a condition that already
    // holds.
    for (engine::Behaviour* missing :
         {static_cast<engine::Behaviour*>(nullptr), static_cast<engine::Behaviour*>(host)}) {
        scheduler->Schedule(missing, 0.0f, Count());
        scheduler->Schedule(missing, 0.5f, Count());
        EXPECT_FALSE(scheduler->ScheduleRealTime(missing, 0.0f, Count()));
        EXPECT_FALSE(scheduler->Schedule(
            missing, [] { return true; }, Count()));
        scheduler->ScheduleBeforeRender(missing, Count());
    }
    // A full second is longer than the 0.5 delay, so a wait started by mistake would show in the
    // count.
    world.Step(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScheduleManagerTest, ScaledDelayWaitsForScaledTime) {
    scheduler->Schedule(host, 0.5f, Count());
    EXPECT_EQ(calls, 0);
    world.Step(0.25);
    // With the scale at 0 these frames add nothing to the wait. The scaled total stays at 0.25,
    // reaches 0.375 after the next 0.125 and 0.5 after the last. These steps are exact in binary,
    // so rounding cannot move the firing frame.
    engine::Time::SetTimeScale(0);
    world.Simulate(0.5, 0.25);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1);
    world.Step(0.125);
    EXPECT_EQ(calls, 0);
    world.Step(0.125);
    EXPECT_EQ(calls, 1);
    // More time after firing shows that the wait does not repeat.
    world.Step(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScheduleManagerTest, RealTimeDelayFiresWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    // The real-time wait must count down although the scale is 0; two steps of 0.25 complete it.
    engine::RoutineHandle handle = scheduler->ScheduleRealTime(host, 0.5f, Count());
    EXPECT_TRUE(handle.IsRunning());
    world.Step(0.25);
    EXPECT_EQ(calls, 0);
    world.Step(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ScheduleManagerTest, AWaitDiesWithItsHost) {
    struct Case {
        const char* Name;
        bool Calls;
    };
    for (const Case& c :
         {Case{"deactivate", false}, Case{"deactivate parent", false}, Case{"destroy host", false},
          Case{"destroy object", false}, Case{"disable component", true}}) {
        SCOPED_TRACE(c.Name);
        calls = 0;
        engine::GameObject& parent = engine::GameObject::Create("parent");
        Host& h = engine::GameObject::Create("h", &parent).AddComponent<Host>();
        // The handle lets the test ask later whether the component still exists, which the plain
        // reference cannot tell after a destroy.
        engine::Handle<Host> alive = &h;
        // One scaled and one real-time wait are started per case, hence the expected count of 2 or
        // 0. Disabling the component alone ends neither; deactivating or destroying does.
        scheduler->Schedule(&h, 0.5f, Count());
        scheduler->ScheduleRealTime(&h, 0.5f, Count());
        world.Step(0.125);
        const std::string name = c.Name;
        if (name == "deactivate") h.GetGameObject().SetActive(false);
        if (name == "deactivate parent") parent.SetActive(false);
        if (name == "destroy host") engine::Destroy(&h);
        if (name == "destroy object") engine::Destroy(&h.GetGameObject());
        if (name == "disable component") h.SetEnabled(false);
        world.Step(0.125);  // a deferred destroy lands at the end of this frame, before the wait ends
        world.Step(0.25);
        // Reactivation comes after the full 0.5 has passed. The further 0.5 then shows that an
        // ended wait neither resumes nor starts over.
        if (Host* p = alive.Get()) p->GetGameObject().SetActive(true);
        parent.SetActive(true);
        world.Step(0.5);
        EXPECT_EQ(calls, c.Calls ? 2 : 0);
        world.DestroyImmediate(parent);
    }
}

TEST_F(ScheduleManagerTest, AnInactiveHostStartsNothing) {
    host->GetGameObject().SetActive(false);
    engine::LogCapture log;
    EXPECT_FALSE(scheduler->ScheduleRealTime(host, 0.5f, Count()));
    EXPECT_FALSE(scheduler->Schedule(
        host, [] { return true; }, Count()));
    // Reactivating the host must not bring back a request refused while it was inactive.
    host->GetGameObject().SetActive(true);
    world.Step(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScheduleManagerTest, AStoppedWaitNeverCallsBack) {
    engine::RoutineHandle handle = scheduler->ScheduleRealTime(host, 0.5f, Count());
    // The wait runs as a routine of its host, so the host is the one to stop it.
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    world.Step(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScheduleManagerTest, WaitsOnTheSchedulerSurviveSceneLoads) {
    world.RegisterScene(0, "a", [] {});
    world.RegisterScene(1, "b", [] {});
    world.LoadScene(0);
    // No host is given, so these waits live on the scheduler, which outlasts the scene unloaded by
    // the second load.
    scheduler->Schedule(0.5f, Count());
    scheduler->ScheduleRealTime(0.5f, Count());
    world.LoadScene(1);
    world.Simulate(0.5, 0.25);
    EXPECT_EQ(calls, 2);
}

TEST_F(ScheduleManagerTest, AConditionWaitCallsBackOnceWhenItFirstHolds) {
    int tests = 0;
    // Counting the tests as well as the callbacks shows when the scheduler stops asking. The
    // condition first holds on frame 3, so two frames pass without a call.
    auto condition = [&] {
        ++tests;
        return engine::Time::FrameCount() >= 3;
    };
    engine::RoutineHandle handle = scheduler->Schedule(condition, Count());
    EXPECT_TRUE(handle.IsRunning());
    world.StepFrames(2, 0.016);
    EXPECT_EQ(calls, 0);
    world.Step(0.016);  // frame 3
    EXPECT_EQ(calls, 1);
    // After the callback the condition must not be evaluated again, so this count has to stay the
    // same over three more frames.
    const int testsWhenDone = tests;
    world.StepFrames(3, 0.016);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tests, testsWhenDone);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ScheduleManagerTest, AConditionThatAlreadyHoldsCallsBackInsideTheCall) {
    // The condition is tested once inside the call itself, so no frame is needed when it already
    // holds.
    scheduler->Schedule(
        host, [] { return true; }, Count());
    EXPECT_EQ(calls, 1);
    EXPECT_NO_THROW(scheduler->Schedule([] { return true; }, nullptr));
}

TEST_F(ScheduleManagerTest, AConditionWaitOnAHostDiesWithIt) {
    bool ready = false;
    scheduler->Schedule(
        host, [&] { return ready; }, Count());
    // The host goes inactive and comes back with no frame between. The wait must end at the
    // deactivation itself; a check made once per frame would miss it.
    host->GetGameObject().SetActive(false);
    ready = true;
    host->GetGameObject().SetActive(true);
    world.Step(0.016);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScheduleManagerTest, BeforeRenderRunsOneFrameLater) {
    scheduler->ScheduleBeforeRender(host, Count());
    EXPECT_EQ(calls, 0);
    world.Step(0.016);
    EXPECT_EQ(calls, 1);
    world.Step(0.016);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScheduleManagerTest, AFailingCallbackReachesTheCallerOnlyWhenRunAtOnce) {
    engine::Action<> fail = [] { throw std::runtime_error("boom"); };
    // With no delay the callback runs on the caller's stack, so its exception comes straight out
    // of Schedule.
    EXPECT_THROW(scheduler->Schedule(host, 0.0f, fail), std::runtime_error);
    engine::LogCapture log;
    scheduler->Schedule(host, 0.5f, fail);
    // This wait ends at the same time as the failing one and must still be called: a failure in a
    // delayed callback is logged and does not disturb the others.
    scheduler->Schedule(host, 0.5f, Count());
    world.Simulate(0.5, 0.25);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "boom"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
