/*
 * Exercises touch input from both ends: TouchFeed and the simulated mouse supply changes, a world
 * Step turns them into that frame's touch list, and Input reads the list back. Tests therefore
 * queue, Step and only then check phases. The calls are static but their state belongs to the
 * current World, so tests that need a clean start build a new one. A finger shows one phase per
 * frame, and a change that would hide its Began or Ended waits for a later frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using engine::Input;
using engine::Touch;
using engine::TouchFeed;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Seconds passed to Step where the length of the frame does not matter to the test.
constexpr double Frame = 0.016;

class InputTest : public ::testing::Test {
protected:
    // Starts over with a new World: the input of the old one goes with it. The new World takes the
    // old one's storage, so `world` names it.
    void FreshWorld() {
        _world.reset();
        _world.emplace();
    }

    // The phase of the finger in this frame's list; None when it is not listed.
    static TouchPhase PhaseOf(int fingerId) {
        Touch t;
        return Input::TryGetTouch(fingerId, t) ? t.Phase : TouchPhase::None;
    }

    // Must stay declared before `world`: members are initialised in order, and in_place builds the
    // World at once so the reference below binds to a live object.
    std::optional<testsupport::TestWorld> _world{std::in_place};
    testsupport::TestWorld& world = *_world;
};

TEST_F(InputTest, ATouchLivesFromBeganToEndedAndIsGoneTheFrameAfter) {
    world.GetClock().TimeScale = 0;  // the start time is real time, not game time
    world.Step(0.25);
    TouchFeed::Begin(3, {10, 20});
    EXPECT_EQ(Input::TouchCount(), 0) << "queued changes wait for the next Input phase";
    world.Step(0.25);

    ASSERT_EQ(Input::TouchCount(), 1);
    Touch began = Input::GetTouch(0);
    EXPECT_TRUE(began.Valid);
    EXPECT_EQ(began.FingerId, 3);
    EXPECT_EQ(began.Phase, TouchPhase::Began);
    EXPECT_EQ(began.Position, Vector2(10, 20));
    EXPECT_EQ(began.StartPosition, Vector2(10, 20));
    EXPECT_EQ(began.DeltaPosition, Vector2(0, 0));
    // Begin was called at 0.25, but the touch takes the time of the Step that applied it: 0.25 +
    // 0.25 = 0.5.
    EXPECT_DOUBLE_EQ(began.StartTime, 0.5);
    EXPECT_EQ(began.TapCount, 1);

    // With nothing queued a finger that is down reads Stationary by itself; the Hold that follows
    // leads to the same phase.
    world.Step(Frame);
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    TouchFeed::Hold(3);
    world.Step(Frame);
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

    TouchFeed::Move(3, {14, 20});
    TouchFeed::Move(3, {15, 18});
    world.Step(Frame);
    Touch moved;
    ASSERT_TRUE(Input::TryGetTouch(3, moved));
    EXPECT_EQ(moved.Phase, TouchPhase::Moved);
    EXPECT_EQ(moved.Position, Vector2(15, 18));
    EXPECT_EQ(moved.RawPosition, Vector2(15, 18));
    // The delta is taken from the last frame's position, not from the last move: (10, 20) to (15,
    // 18) gives (5, -2), though the second move alone was (1, -2).
    EXPECT_EQ(moved.DeltaPosition, Vector2(5, -2)) << "moves of one frame add up";
    EXPECT_EQ(moved.StartPosition, Vector2(10, 20));
    EXPECT_DOUBLE_EQ(moved.StartTime, 0.5);

    world.Step(Frame);
    ASSERT_TRUE(Input::TryGetTouch(3, moved));
    EXPECT_EQ(moved.Phase, TouchPhase::Stationary);
    EXPECT_EQ(moved.DeltaPosition, Vector2(0, 0));

    TouchFeed::End(3, {16, 18});
    world.Step(Frame);
    Touch ended;
    ASSERT_TRUE(Input::TryGetTouch(3, ended));
    EXPECT_EQ(ended.Phase, TouchPhase::Ended);
    EXPECT_TRUE(ended.IsEnded());
    EXPECT_FALSE(ended.IsInProgress());
    EXPECT_EQ(ended.Position, Vector2(16, 18));

    world.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0);
    Touch gone;
    // A value that no look-up would leave by chance, to show that a failed one overwrites the
    // caller's record.
    gone.FingerId = 99;
    EXPECT_FALSE(Input::TryGetTouch(3, gone));
    EXPECT_FALSE(gone.Valid);
    EXPECT_EQ(gone.FingerId, 0) << "a failed look-up leaves an empty record";
    EXPECT_EQ(gone.Phase, TouchPhase::None);
}

// Changes of one finger queued before a frame, and the phases it must read in the frames after.
struct SameFrameCase {
    std::string Name;
    // May be shorter than Expected; the remaining frames then run with nothing queued, which shows
    // how waiting changes drain.
    std::vector<std::function<void()>> BeforeFrame;  // one entry per frame; runs before that Step
    std::vector<TouchPhase> Expected;                // phase of finger 0 after each Step
};

TEST_F(InputTest, ChangesQueuedInOneFrameShowEveryPhase) {
    const std::vector<SameFrameCase> cases = {
        {"tap shorter than a frame",
         {[] {
             // Both calls come before the first Step, yet the End is held until the second so that
             // Began can be read; the third finds the finger gone.
             TouchFeed::Begin(0, {1, 1});
             TouchFeed::End(0);
         }},
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::None}},
        {"cancel right after begin",
         {[] {
             TouchFeed::Begin(0, {1, 1});
             TouchFeed::Cancel(0);
         }},
         {TouchPhase::Began, TouchPhase::Canceled, TouchPhase::None}},
        {"drag shorter than a frame",
         {[] {
             // Began takes the first frame. The Move and the End then apply together in the
             // second, where Ended wins, so Moved is never seen.
             TouchFeed::Begin(0, {1, 1});
             TouchFeed::Move(0, {5, 5});
             TouchFeed::End(0);
         }},
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::None}},
        {"lift and press again",
         {[] {
              TouchFeed::Begin(0, {1, 1});
          },
          [] {
              // The finger is already listed, so Ended takes the second frame and the new Begin
              // waits for the third. The fourth has nothing queued and reads Stationary.
              TouchFeed::End(0);
              TouchFeed::Begin(0, {2, 2});
          }},
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Stationary}},
        {"move to the same spot",
         {[] {
              TouchFeed::Begin(0, {1, 1});
          },
          [] {
              // A Move only counts as Moved when the position really changes.
              TouchFeed::Move(0, {1, 1});
          }},
         {TouchPhase::Began, TouchPhase::Stationary}},
    };
    for (const SameFrameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshWorld();
        world.Step(Frame);
        for (std::size_t frame = 0; frame < c.Expected.size(); ++frame) {
            if (frame < c.BeforeFrame.size()) c.BeforeFrame[frame]();
            world.Step(Frame);
            EXPECT_EQ(PhaseOf(0), c.Expected[frame]) << "frame " << frame;
        }
    }
}

TEST_F(InputTest, ALateChangeOfOneFingerDoesNotHoldBackTheOthers) {
    TouchFeed::Begin(0, {1, 1});
    TouchFeed::Move(0, {9, 9});  // waits: finger 0 must read Began first
    TouchFeed::Begin(1, {2, 2});
    world.Step(Frame);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // Finger 1 was queued after the waiting Move of finger 0 and still begins in the same frame,
    // so waiting is per finger and not for the whole queue.
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    world.Step(Frame);
    Touch t;
    ASSERT_TRUE(Input::TryGetTouch(0, t));
    EXPECT_EQ(t.Phase, TouchPhase::Moved);
    EXPECT_EQ(t.DeltaPosition, Vector2(8, 8));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
}

TEST_F(InputTest, TheListKeepsTouchesInTheOrderTheyBegan) {
    TouchFeed::Begin(7, {1, 1});
    TouchFeed::Begin(2, {2, 2});
    world.Step(Frame);
    TouchFeed::Begin(5, {3, 3});
    TouchFeed::End(7);
    world.Step(Frame);
    std::vector<int> ids;
    for (const Touch& t : Input::Touches()) ids.push_back(t.FingerId);
    // Finger 7 keeps its place in the frame it ends, and 5 joins at the back; the ids are not
    // sorted.
    EXPECT_EQ(ids, (std::vector<int>{7, 2, 5}));
    world.Step(Frame);
    ids.clear();
    for (const Touch& t : Input::Touches()) ids.push_back(t.FingerId);
    EXPECT_EQ(ids, (std::vector<int>{2, 5}));
    // Finger 7 has left, so index 0 is finger 2 and index 1 is finger 5, which began one Step
    // later.
    EXPECT_GT(Input::GetTouch(1).StartTime, Input::GetTouch(0).StartTime);
}

TEST_F(InputTest, RefusedCallsThrowAndQueueNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TouchFeed::Begin(0, {1, 1});
    // Finger 0 already counts as down although its Begin is still queued: calls are checked
    // against what has been queued, not against the touch list.
    EXPECT_THROW(TouchFeed::Begin(0, {2, 2}), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::Move(1, {2, 2}), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::Hold(1), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::End(1), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::Cancel(1), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::Begin(Input::MouseFingerId, {2, 2}), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TouchFeed::Begin(2, {nan, 2}), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TouchFeed::Move(0, {1, std::numeric_limits<float>::infinity()}),
                 engine::ArgumentOutOfRangeError);
    EXPECT_FALSE(TouchFeed::IsDown(2));
    TouchFeed::End(0);
    EXPECT_THROW(TouchFeed::End(0), engine::InvalidOperationError) << "already lifted by the queued End";
    EXPECT_FALSE(TouchFeed::IsDown(0));

    world.Step(Frame);
    // Only the first Begin shows. The accepted End waits a frame, and the refused calls left no
    // trace in the count or the position.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(1, 1));
    // Valid indices run from 0 to TouchCount() - 1, so with one touch both 1 and -1 are out of
    // range.
    EXPECT_THROW(Input::GetTouch(1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Input::GetTouch(-1), engine::ArgumentOutOfRangeError);
}

TEST_F(InputTest, TheListIsBuiltBeforeOtherInputHooksAndUpdates) {
    struct Reader : engine::Behaviour {
        TouchPhase Seen = TouchPhase::None;
        void Update() override {
            Touch t;
            Seen = Input::TryGetTouch(0, t) ? t.Phase : TouchPhase::None;
        }
    };
    // The hook writes here by reference, so this must outlive every Step that runs the hook.
    TouchPhase seenByHook = TouchPhase::None;
    // Registered first and at an order lower than UI hooks would use: still runs after the feed.
    world.AddFrameHook(
        engine::FramePhase::Input, [&] { seenByHook = PhaseOf(0); }, Input::FeedHookOrder + 1);
    Reader& reader = engine::GameObject::Create("reader").AddComponent<Reader>();
    world.Step(Frame);
    TouchFeed::Begin(0, {1, 1});
    world.Step(Frame);
    EXPECT_EQ(seenByHook, TouchPhase::Began);
    EXPECT_EQ(reader.Seen, TouchPhase::Began);
}

TEST_F(InputTest, TapCountGrowsForQuickNearbyTaps) {
    struct TapCase {
        std::string Name;
        double Gap;      // real seconds between the first End and the second Begin
        Vector2 Second;  // where the second touch begins (the first ends at the origin)
        bool CancelFirst;
        int Expected;
    };
    // The limits come from Input's own constants, so those cases follow when a constant changes.
    // The (30, 40) case is fixed: it relies on TapRadius admitting a point 50 away in a straight
    // line.
    const std::vector<TapCase> cases = {
        {"quick and near", 0.25, {30, 40}, false, 2},
        {"just inside the interval", Input::TapInterval - 0.01, {0, 0}, false, 2},
        {"too late", Input::TapInterval + 0.1, {0, 0}, false, 1},
        {"too far", 0.1, {Input::TapRadius + 1, 0}, false, 1},
        {"after a cancel", 0.1, {0, 0}, true, 1},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshWorld();
        TouchFeed::Begin(0, {0, 0});
        world.Step(Frame);
        if (c.CancelFirst)
            TouchFeed::Cancel(0);
        else
            TouchFeed::End(0);
        world.Step(Frame);
        // Another finger id on purpose: taps are joined by time and place, not by finger.
        TouchFeed::Begin(1, c.Second);
        // The gap is the length of this Step. The lift was applied at the end of the previous one
        // and this touch starts at the end of this one, so exactly Gap lies between them. Counting
        // the lift from its End call would add 0.016 and push the "just inside" case, 0.01 under
        // the limit, over it.
        world.Step(c.Gap);
        Touch t;
        ASSERT_TRUE(Input::TryGetTouch(1, t));
        EXPECT_EQ(t.TapCount, c.Expected);
        TouchFeed::End(1);
        world.Step(Frame);
    }
}

TEST_F(InputTest, TheMouseStandsInForOneFingerOnlyWhileSimulated) {
    Input::MouseButtonDown({5, 6});
    world.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0);
    // The button and position are tracked even when the mouse makes no touches, and the position
    // below changes without a Step.
    EXPECT_TRUE(Input::GetMouseButton());
    Input::MouseMove({7, 8});
    EXPECT_EQ(Input::MousePosition(), Vector2(7, 8));

    Input::SetSimulateMouseWithTouches(true);
    world.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0) << "a press made before the switch starts no touch";
    // Ends the old press; otherwise the next down would count as a repeat and be ignored.
    Input::MouseButtonUp({7, 8});

    Input::MouseButtonDown({10, 10});
    Input::MouseButtonDown({99, 99});  // a repeated down is ignored
    world.Step(Frame);
    EXPECT_EQ(PhaseOf(Input::MouseFingerId), TouchPhase::Began);
    Input::MouseMove({12, 10});
    world.Step(Frame);
    Touch t;
    ASSERT_TRUE(Input::TryGetTouch(Input::MouseFingerId, t));
    EXPECT_EQ(t.Phase, TouchPhase::Moved);
    // Still the first press point, so the repeated down at (99, 99) neither moved nor restarted
    // the touch.
    EXPECT_EQ(t.StartPosition, Vector2(10, 10));
    Input::MouseButtonUp({13, 10});
    Input::MouseButtonUp({13, 10});  // an up without a down is ignored
    world.Step(Frame);
    ASSERT_TRUE(Input::TryGetTouch(Input::MouseFingerId, t));
    EXPECT_EQ(t.Phase, TouchPhase::Ended);
    EXPECT_EQ(t.Position, Vector2(13, 10));
    world.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::MouseButtonDown({1, 1});
    world.Step(Frame);
    // Switching off during a press cancels the touch instead of leaving it down with nothing to
    // end it. The button release that follows then adds no second ending.
    Input::SetSimulateMouseWithTouches(false);
    world.Step(Frame);
    EXPECT_EQ(PhaseOf(Input::MouseFingerId), TouchPhase::Canceled);
    Input::MouseButtonUp({1, 1});
    world.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheObserverSeesEveryAcceptedFeedCallInOrderAndNothingElse) {
    std::vector<engine::TouchFeedCall> calls;
    // Holds `calls` by reference, so the vector has to live as long as the observer is set.
    TouchFeed::SetObserver([&](const engine::TouchFeedCall& call) { calls.push_back(call); });
    TouchFeed::Begin(2, {1, 2});
    TouchFeed::Move(2, {3, 4});
    EXPECT_THROW(TouchFeed::Begin(2, {9, 9}), engine::InvalidOperationError);
    EXPECT_THROW(TouchFeed::Move(5, {9, 9}), engine::InvalidOperationError);
    world.Step(Frame);
    TouchFeed::Hold(2);
    TouchFeed::End(2);
    TouchFeed::Begin(3, {5, 6});
    TouchFeed::End(3, {7, 8});
    TouchFeed::Begin(4, {1, 1});
    TouchFeed::Cancel(4);
    Input::SetSimulateMouseWithTouches(true);
    // A simulated mouse press makes a touch but is no feed call, so the expected list has no entry
    // for it.
    Input::MouseButtonDown({5, 5});
    world.Step(Frame);

    struct Expected {
        int finger;
        TouchPhase phase;
        Vector2 position;
        // False for a Hold, a Cancel and an End given without a position; the recorded position is
        // then not compared.
        bool hasPosition;
    };
    const std::vector<Expected> expected = {
        {2, TouchPhase::Began, {1, 2}, true},   {2, TouchPhase::Moved, {3, 4}, true},
        {2, TouchPhase::Stationary, {}, false}, {2, TouchPhase::Ended, {}, false},
        {3, TouchPhase::Began, {5, 6}, true},   {3, TouchPhase::Ended, {7, 8}, true},
        {4, TouchPhase::Began, {1, 1}, true},   {4, TouchPhase::Canceled, {}, false},
    };
    // An ASSERT, because the loop below indexes `expected` by the size of `calls`.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].FingerId, expected[i].finger);
        EXPECT_EQ(calls[i].Phase, expected[i].phase);
        EXPECT_EQ(calls[i].HasPosition, expected[i].hasPosition);
        if (expected[i].hasPosition) {
            EXPECT_EQ(calls[i].Position, expected[i].position);
        }
    }

    TouchFeed::SetObserver({});
    TouchFeed::Begin(6, {1, 1});
    EXPECT_EQ(calls.size(), expected.size()) << "a removed observer sees nothing";
    // Set again so that the new World, and not the removal above, is what silences it.
    TouchFeed::SetObserver([&](const engine::TouchFeedCall& call) { calls.push_back(call); });
    FreshWorld();
    TouchFeed::Begin(6, {1, 1});
    EXPECT_EQ(calls.size(), expected.size()) << "the observer goes with its world";
}

// Outside the fixture, which would already have built a World; the first check needs none to
// exist.
TEST(InputWorldTest, TouchesEndWithTheirWorld) {
    EXPECT_THROW(TouchFeed::Begin(0, {1, 1}), std::logic_error) << "no world";
    {
        engine::World world;
        TouchFeed::Begin(0, {1, 1});
        world.Step(Frame);
        // Not stepped, so the World ends with one touch listed, one still queued and the mouse
        // button held. None of the three may survive it.
        TouchFeed::Begin(1, {2, 2});
        ASSERT_EQ(Input::TouchCount(), 1);
        Input::SetSimulateMouseWithTouches(true);
        Input::MouseButtonDown({4, 4});
    }
    // Without a World, reads give empty answers while calls that would change state throw.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::MouseButtonDown({1, 1}), std::logic_error) << "no world";
    EXPECT_THROW(Input::SetSimulateMouseWithTouches(true), std::logic_error) << "no world";
    EXPECT_FALSE(TouchFeed::IsDown(0));
    EXPECT_FALSE(TouchFeed::IsDown(1));
    engine::World next;
    EXPECT_FALSE(Input::SimulateMouseWithTouches()) << "the mouse and its settings go with their world";
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    next.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 0) << "changes queued in the old world do not reach the new one";
    TouchFeed::Begin(0, {3, 3});  // the finger is free again and the feed works in the new world
    next.Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
