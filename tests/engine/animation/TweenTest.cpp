/*
 * Checks the life of a tween: when it steps, which values its setter gets, when its completion
 * runs, and how it ends. Tween::To and its relatives register a tween with the current World,
 * World::Step advances it, and Kill or KillAll can end it between steps. A TweenHandle refers to
 * one tween and goes inactive once that tween has ended, even if its storage is used again. The
 * fixture's Record helper logs values and counts completions, so many cases compare those two
 * after a known series of steps.
 */
#include "engine/animation/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can destroy the world halfway through and make another.
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<float> values;
    int completions = 0;

    // Both callbacks write into the fixture through this, so values and completions gather the
    // results of every recorded tween in a test. Tests that need a clean start reset them by hand.
    TweenHandle Record(float from, float to, float duration) {
        return Tween::To(from, to, duration, [this](float v) { values.push_back(v); }).OnComplete([this] {
            ++completions;
        });
    }
};

TEST_F(TweenTest, OneSecondInFourQuarterStepsEndsExactlyOnTheFourthWithOneCompletion) {
    TweenHandle h = Record(10, 20, 1);  // default ease: OutQuad
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(values.empty());  // nothing at creation
    for (int i = 0; i < 3; ++i) world->Step(0.25);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    world->Step(0.25);
    ASSERT_EQ(values.size(), 4u);
    // OutQuad is 1 - (1 - t)^2. At t = 0.25, 0.5 and 0.75 it gives 0.4375, 0.75 and 0.9375, so the
    // values are 14.375, 17.5 and 19.375.
    EXPECT_FLOAT_EQ(values[0], 10 + 10 * 0.4375f);
    EXPECT_FLOAT_EQ(values[1], 10 + 10 * 0.75f);
    EXPECT_FLOAT_EQ(values[2], 10 + 10 * 0.9375f);
    EXPECT_EQ(values[3], 20.0f);  // exactly the end value
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    // One more step shows that a finished tween is not called again.
    world->Step(0.25);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DecimalStepsThatSumToTheDurationEndOnTheExpectedStep) {
    struct Case {
        float duration;
        double step;
        int steps;
    };
    // These sums are not exact in binary. Ten double steps of 0.1 add up to slightly less than 1,
    // and 0.3f is about 0.300000012, more than three such steps. A strict comparison of elapsed
    // time with duration would end these a step late, so the end needs a small tolerance.
    for (Case c : {Case{1.0f, 0.1, 10}, Case{0.3f, 0.1, 3}, Case{0.2f, 1.0 / 60, 12}, Case{0.9f, 0.3, 3}}) {
        // The fixture is shared by the whole loop, so the results of the previous case must go
        // first.
        values.clear();
        completions = 0;
        Record(0, 1, c.duration).SetEase(Ease::Linear);
        for (int i = 0; i < c.steps - 1; ++i) world->Step(c.step);
        EXPECT_EQ(completions, 0) << c.duration << " / " << c.step;
        world->Step(c.step);
        EXPECT_EQ(completions, 1) << c.duration << " / " << c.step;
        EXPECT_EQ(values.back(), 1.0f);
    }
}

// Makes a single tween from inside a frame. Done stops later updates from making more. Values must
// be set before the tween first steps, because the setter dereferences it, and the component must
// outlive the tween, whose setter holds this.
class StartsTweenInUpdate : public Behaviour {
public:
    std::vector<float>* Values = nullptr;
    bool Done = false;
    void Update() override {
        if (Done) return;
        Done = true;
        Tween::To(0, 1, 0.5f, [this](float v) { Values->push_back(v); }).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    auto& starter = GameObject::Create("s").AddComponent<StartsTweenInUpdate>();
    starter.Values = &values;
    world->Step(0.25);  // made in this frame's Update: not stepped yet
    EXPECT_TRUE(values.empty());
    world->Step(0.25);
    world->Step(0.25);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndIndependentOnesIgnoreIt) {
    // An empty optional would mean that the setter was not called. A frozen clock still steps the
    // scaled tween, which reports 0, and the optional tells that apart from no call.
    std::optional<float> scaled, unscaled;
    Tween::To(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::To(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    world->Step(0.25);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.25f);
    Time::SetTimeScale(0.5f);
    world->Step(0.25);
    // The frozen frame added nothing, and this one adds 0.25 * 0.5 = 0.125. The independent tween
    // has run for 0.25 + 0.25.
    EXPECT_EQ(scaled, 0.125f);
    EXPECT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, DelayIsWaitedOutAndItsRemainderGoesIntoTheTween) {
    Record(0, 1, 1).SetEase(Ease::Linear).SetDelay(0.25f);
    world->Step(0.2);
    EXPECT_TRUE(values.empty());
    world->Step(0.3);  // 0.25 past the delay
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    // Three quarter steps take the value from 0.25 to 1. If the time left over from the delay were
    // dropped, a fourth would be needed.
    for (int i = 0; i < 3; ++i) world->Step(0.25);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithoutCompleteStopsSilentlyAndWithCompleteEndsAtTheEndValue) {
    TweenHandle a = Record(0, 1, 1);
    world->Step(0.25);
    a.Kill();
    world->Step(0.25);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    values.clear();
    TweenHandle b = Record(0, 5, 1);
    // The tween has not stepped yet, so the end value 5 is the one value its setter gets, straight
    // from Kill.
    b.Kill(true);
    EXPECT_EQ(values, (std::vector<float>{5.0f}));
    EXPECT_EQ(completions, 1);
    b.Kill(true);  // inactive: nothing more
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACallbackCannotCompleteItsOwnTweenTwice) {
    // Declared before the tween because both callbacks capture it by reference. They run during
    // Step, when the assignment is already done.
    TweenHandle h;
    h = Tween::To(0, 1, 0.25f, [&](float v) {
            values.push_back(v);
            h.Kill(true);
        }).OnComplete([&] {
        ++completions;
        h.Kill(true);
    });
    // This step covers the full duration, so the tween is already ending when its setter asks for
    // completion, and the completion callback asks again. Neither request may start a second
    // ending: one value, one completion.
    world->Step(0.25);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenStartedInACompletionCallbackRunsToItsEnd) {
    std::vector<float> second;
    int secondDone = 0;
    // This OnComplete replaces the callback that Record installed and does not add to it; with
    // both in place, completions would be 2 after the first step.
    Record(0, 1, 0.25f).OnComplete([&] {
        ++completions;
        Tween::To(1, 0, 0.5f, [&](float v) { second.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
            ++secondDone;
        });
    });
    world->Step(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(second.empty());  // first advance in the next frame
    world->Step(0.25);
    world->Step(0.25);
    EXPECT_EQ(second, (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
    GameObject& go = GameObject::Create("target");
    TweenHandle h = Record(0, 1, 1).SetTarget(Handle<Object>(&go));
    world->Step(0.25);
    DestroyImmediate(&go);
    // The handle goes inactive as soon as the target is gone, before any further step.
    EXPECT_FALSE(h.IsActive());
    world->Step(0.25);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllTouchesOnlyTheTweensOfThatTarget) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    TweenHandle ta1 = Record(0, 1, 1).SetTarget(Handle<Object>(&a));
    TweenHandle ta2 = Record(0, 1, 1).SetTarget(Handle<Object>(&a));
    TweenHandle tb = Record(0, 1, 1).SetTarget(Handle<Object>(&b));
    TweenHandle free = Record(0, 1, 1);
    // The return value counts the tweens that were ended. Passing true also completes them, which
    // explains the two completions. The tween without a target matches no target and stays.
    EXPECT_EQ(Tween::KillAll(Handle<Object>(&a), true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_TRUE(free.IsActive());
    EXPECT_EQ(Tween::KillAll(Handle<Object>(&a)), 0);
}

TEST_F(TweenTest, LocalMoveAndScaleDriveTheTransformAndStopWhenItIsDestroyed) {
    GameObject& go = GameObject::Create("panel");
    Transform& tr = go.GetTransform();
    // Two tweens drive different properties of one transform and end on different steps: the move
    // after two steps of 0.1, the scale after three.
    Tween::LocalScale(tr, Vector3(0.8f, 0.8f, 0.8f), Vector3::One(), 0.3f).SetEase(Ease::OutBack);
    TweenHandle move = Tween::LocalMove(tr, Vector3(-100, 0, 0), Vector3::Zero(), 0.2f).SetEase(Ease::Linear);
    world->Step(0.1);
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, -50);
    // OutBack overshoots its end before settling, so on the way only a lower bound is checked; the
    // final value is compared exactly.
    EXPECT_GT(tr.LocalScale().x, 0.8f);
    world->Step(0.1);
    EXPECT_EQ(tr.LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(move.IsActive());
    world->Step(0.1);
    EXPECT_EQ(tr.LocalScale(), Vector3::One());

    TweenHandle again = Tween::LocalMove(tr, Vector3::Zero(), Vector3(1, 1, 1), 1);
    // LocalMove registers the Transform as the target, not its GameObject, so KillAll has to be
    // given the transform's handle. The two finished tweens are not counted.
    EXPECT_EQ(Tween::KillAll(Handle<Object>(&tr)), 1);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndKillsOnlyItsOwnTween) {
    LogCapture log;
    // The exception must not leave Step, or the tweens after this one would miss their frame. It
    // is logged and this tween ends without its completion, which would have raised the same
    // counter as the good one.
    TweenHandle bad = Tween::To(0, 1, 1, [](float) {
                          throw std::runtime_error("setter broke");
                      }).OnComplete([this] { ++completions; });
    TweenHandle good = Record(0, 1, 0.5f);
    world->Step(0.25);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "setter broke"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    world->Step(0.25);
    EXPECT_EQ(completions, 1);  // the good one only
}

TEST_F(TweenTest, AZeroDurationTweenCompletesAtItsFirstStepEvenWhenTimeIsFrozen) {
    Record(3, 7, 0);
    Time::SetTimeScale(0);
    world->Step(0.1);
    // The start value 3 is not reported: a zero duration is already over at the first step,
    // whatever time has passed, so the setter gets the end value at once.
    EXPECT_EQ(values, (std::vector<float>{7.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensEndWithTheirWorldAndTheNextWorldRunsItsOwn) {
    TweenHandle old = Record(0, 1, 1);
    world.reset();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(completions, 0);
    // A tween belongs to the current world, so making one while there is none throws.
    EXPECT_THROW(Tween::To(0, 1, 1, [](float) {}), std::logic_error);

    // The new world fills its tween storage from the start again, so the new tween can take the
    // place the old one had. The old handle must still not match it, and a Kill through that
    // handle must do nothing.
    world = std::make_unique<World>();
    TweenHandle fresh = Record(0, 1, 0.25f);
    EXPECT_FALSE(old.IsActive()) << "the old handle does not match the new world's tween in its slot";
    EXPECT_FALSE(old == fresh);
    old.Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(completions, 0);
    world->Step(0.25);
    EXPECT_EQ(completions, 1);
}

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndHaveTheirKnownMidpoints) {
    struct Case {
        Ease ease;
        // Expected value at t = 0.5. In and Out curves mirror each other, as in 0.25 and 0.75 for
        // the quadratic pair, and InOut curves pass through 0.5. The Back curves leave the range 0
        // to 1: InBack is below 0 here and OutBack above 1.
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710677f},
        {Ease::InOutSine, 0.5f},  {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0), 0, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 1), 1, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.half, 1e-5) << static_cast<int>(c.ease);
    }
    EXPECT_EQ(Tween::Evaluate(Ease::Linear, 2), 1);  // clamped
}

}  // namespace

TEST_F(TweenTest, ARecycledTweenIsNeverReachedThroughTheHandleOfTheOneBeforeIt) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    TweenHandle old = Tween::To(0, 1, 0.1f, [captured](float) {});
    // Drops the test's own reference, so the copy inside the setter is the last one. The weak
    // pointer then expires exactly when the tween lets go of its setter.
    captured.reset();
    world->Step(0.1);
    world->Step(0.1);  // the finished tween has left the list and its storage waits for reuse
    EXPECT_TRUE(watch.expired()) << "a dead tween's setter and its captures are released, not kept for reuse";

    TweenHandle fresh = Record(0, 1, 0.2f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    // Both calls go through a stale handle and must do nothing. If they reached the reused
    // storage, fresh would be completed early or frozen at scale 0.
    old.Kill(true);
    old.SetTimeScale(0);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.TimeScale(), 1.0f);
    world->Step(0.2);
    world->Step(0.2);
    EXPECT_EQ(completions, 1);
}

namespace {

// Tweens made while a callback runs wait beside the list; they still step in creation order, after
// every tween made before them and before every tween made after them.
TEST_F(TweenTest, TweensMadeInsideCallbacksKeepCreationOrderWithTheOthers) {
    std::vector<int> order;
    // Builds a setter that logs its id on each step. The id is copied, while order stays a
    // reference to the vector above. The 10 s durations keep the marked tweens from finishing
    // during the test.
    auto marker = [&order](int id) { return [&order, id](float) { order.push_back(id); }; };
    TweenHandle first = Tween::To(0, 1, 10, marker(1));
    Tween::To(0, 1, 0.1f, [](float) {}).OnComplete([&] { Tween::To(0, 1, 10, marker(3)); });
    TweenHandle made = Tween::To(0, 1, 10, marker(2));
    world->Step(0.1);  // the short tween completes in the pass: 3 is made inside it
    // Outside any pass: a completion run by Kill makes 4, then plain code makes 5.
    Tween::To(0, 1, 10, [](float) {}).OnComplete([&] { Tween::To(0, 1, 10, marker(4)); }).Kill(true);
    Tween::To(0, 1, 10, marker(5));
    first.Kill();  // a death before the next pass leaves the others' order alone
    // Drops the ids logged in the first pass, so the vector holds a single pass. If 5 joined the
    // list directly while 4 was still waiting, the result would be 2, 3, 5, 4.
    order.clear();
    world->Step(0.1);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(made.IsActive());
}

// A setter that makes many tweens while it runs (enough to grow any storage several times over)
// keeps its own tween, its handle and every setting intact.
TEST_F(TweenTest, ASetterThatMakesManyTweensKeepsItsOwnTweenIntact) {
    std::vector<TweenHandle> made;
    int calls = 0;
    TweenHandle self = Tween::To(0, 1, 1, [&](float) {
        ++calls;
        for (int i = 0; i < 500; ++i) made.push_back(Tween::To(0, 1, 1, [](float) {}));
    });
    // At half speed each 0.25 step moves this tween by 0.125, so it is far from its end after both
    // steps and its setter runs again.
    self.SetEase(Ease::Linear).SetTimeScale(0.5f);
    world->Step(0.25);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(self.IsActive());
    EXPECT_EQ(self.TimeScale(), 0.5f);
    // The setter's own tween plus the 500 it made; those still waiting to join the list count as
    // active too.
    EXPECT_EQ(Tween::ActiveCount(), 501u);
    for (const TweenHandle& h : made) ASSERT_TRUE(h.IsActive());
    made.front().Kill();
    EXPECT_EQ(Tween::ActiveCount(), 500u);
    world->Step(0.25);
    EXPECT_EQ(calls, 2);
    // The second step runs the setter once more, which adds another 500 handles.
    EXPECT_EQ(made.size(), 1000u);
}

// KillAll reaches the tweens still waiting to join the list, but not those its completions make.
TEST_F(TweenTest, KillAllReachesWaitingTweensButNotThoseItsCompletionsMake) {
    GameObject& target = GameObject::Create("t");
    // Both handles start empty and are filled by callbacks. Kill(true) runs the first callback
    // outside any step, so the tween it makes is still waiting to join the list when KillAll is
    // called.
    TweenHandle waiting;
    TweenHandle madeByCompletion;
    Tween::To(0, 1, 10, [](float) {
    }).OnComplete([&] {
          waiting = Tween::To(0, 1, 10, [](float) {}).SetTarget(Handle<Object>(&target));
      }).Kill(true);
    waiting.OnComplete(
        [&] { madeByCompletion = Tween::To(0, 1, 10, [](float) {}).SetTarget(Handle<Object>(&target)); });
    // The completion of the waiting tween makes another with the same target during this call.
    // That one is neither counted nor ended; otherwise a completion that keeps making tweens could
    // hold KillAll in an endless loop.
    EXPECT_EQ(Tween::KillAll(Handle<Object>(&target), true), 1);
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_TRUE(madeByCompletion.IsActive());
}

}  // namespace
