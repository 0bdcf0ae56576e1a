/*
 * Runs queued actions as a routine on a host object and steps frames by hand to see when each one
 * starts. An action is called once, then the control waits until its finish check returns true or
 * the action is removed, and only then goes on to the next.
 */
#include "velmora/Core/SequeneAction/SequeneActionControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using velmora::SequeneAction;
using velmora::SequeneActionControl;

namespace {

class Host : public engine::Behaviour {};

class SequeneActionControlTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    // Members are initialised in declaration order, so the world exists before this object is
    // created.
    Host& host = engine::GameObject::Create("host").AddComponent<Host>();
    SequeneActionControl control;
    std::vector<std::string> calls;

    // done is kept as a pointer, so a test can finish an action later by flipping its flag. The
    // flag must outlive the routine.
    std::shared_ptr<SequeneAction> Make(std::string name, bool* done, int priority) {
        return std::make_shared<SequeneAction>(engine::Action<>([this, name] { calls.push_back(name); }),
                                               engine::Func<bool>([done] { return *done; }), priority);
    }
};

TEST_F(SequeneActionControlTest, EqualPrioritiesRunDACB) {
    bool done = true;
    for (const char* n : {"A", "B", "C", "D"}) control.AddAction(Make(n, &done, 0));
    host.StartRoutine(control.IeExecuteActions());
    world.StepFrames(6, 0.02);
    // Equal priorities run neither in the order added nor in reverse. The exact sequence is fixed
    // here, so a different way of sorting or removing entries will show.
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "A", "C", "B"}));
}

TEST_F(SequeneActionControlTest, WaitsForFinishCheckerAndHigherPriorityFirst) {
    bool lowDone = false, highDone = false;
    control.AddAction(Make("low", &lowDone, 0));
    control.AddAction(Make("high", &highDone, 5));
    host.StartRoutine(control.IeExecuteActions());
    // The control already counts as invoking before the first frame step.
    EXPECT_TRUE(control.IsInvoking());
    world.StepFrames(2, 0.02);
    // "low" was added first but has to wait: two frames pass and "high" is still unfinished.
    EXPECT_EQ(calls, (std::vector<std::string>{"high"}));
    highDone = true;
    world.Step(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "low"}));
    lowDone = true;
    world.StepFrames(2, 0.02);
    EXPECT_FALSE(control.IsInvoking());
}

TEST_F(SequeneActionControlTest, RemovedActionEndsItsWaitAndNullActionIsStillWaitedOn) {
    bool never = false, done = false;
    auto stuck = Make("stuck", &never, 10);
    auto silent =
        std::make_shared<SequeneAction>(engine::Action<>(), engine::Func<bool>([&] { return done; }), 0);
    control.AddAction(stuck);
    control.AddAction(silent);
    host.StartRoutine(control.IeExecuteActions());
    world.Step(0.02);
    // The check of "stuck" never returns true, so removing it is the only way the routine can move
    // on.
    control.RemoveAction(stuck);
    world.Step(0.02);
    // An empty action has nothing to call, but its finish check still holds it in the list until
    // done is set.
    EXPECT_TRUE(control.IsContainAction(silent));
    EXPECT_TRUE(control.IsInvoking());
    done = true;
    world.Step(0.02);
    EXPECT_FALSE(control.IsContainAction(silent));
    EXPECT_EQ(calls, (std::vector<std::string>{"stuck"}));
}

}  // namespace
