/*
 * Drives the touch tracker with simulated input and checks what its static queries and click event
 * report frame by frame. Input is queued through TouchFeed or engine::Input, a world step lets the
 * tracker take it in, and only then do the queries show it. The fixture's tests share one set-up
 * of world, tracker and click counter. The last three tests build their own worlds instead, to
 * check that nothing the tracker holds statically passes from one world to the next.
 */
#include "velmora/Core/Input/TouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Input/TouchExtensions.h"

using engine::Touch;
using engine::TouchFeed;
using engine::TouchPhase;
using engine::Vector2;
using velmora::TouchEvent;
using velmora::TouchExtensions;

namespace {

constexpr double Frame = 0.016;

class TouchEventTest : public ::testing::Test {
protected:
    // The world member is built before this runs, so the tracker has a world to live in. The idle
    // step at the end means that a test's first touch meets a tracker that has already run a
    // frame.
    void SetUp() override {
        tracker = &engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        TouchEvent::EventClick.Add([this] { ++clicks; });
        world.Step(Frame);
    }

    // Keeps list order, so comparing the result checks the order of the touches as well as which
    // ones are there.
    static std::vector<int> Ids(const std::vector<Touch>& touches) {
        std::vector<int> ids;
        for (const Touch& t : touches) ids.push_back(t.FingerId);
        return ids;
    }

    testsupport::TestWorld world;
    TouchEvent* tracker = nullptr;
    int clicks = 0;
};

// A touch is new only in the frame that first lists it, but it counts as clicking for as long as
// it is listed, the frame of its lifting included.
TEST_F(TouchEventTest, ATapIsNewInOneFrameAndClickingWhileListed) {
    EXPECT_FALSE(TouchEvent::IsClicking());
    TouchFeed::Begin(0, {10, 10});
    world.Step(Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
    EXPECT_TRUE(TouchEvent::IsClicking());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Ids(TouchEvent::CurrentFrameTouches()), (std::vector<int>{0}));
    EXPECT_TRUE(TouchEvent::IsSingleTouchThisFrame());

    // Holding the finger still keeps IsClicking true, while the list of new touches stays empty.
    for (int i = 0; i < 3; ++i) {
        world.Step(Frame);
        EXPECT_FALSE(TouchEvent::JustClicked());
        EXPECT_TRUE(TouchEvent::IsClicking());
        EXPECT_TRUE(TouchEvent::CurrentFrameTouches().empty());
    }
    // End is not seen until the next step, and that step still lists the touch. IsClicking
    // therefore drops on the second step after End, not the first.
    TouchFeed::End(0);
    world.Step(Frame);
    EXPECT_TRUE(TouchEvent::IsClicking()) << "the lifted touch is still listed in this frame";
    world.Step(Frame);
    EXPECT_FALSE(TouchEvent::IsClicking());
    EXPECT_FALSE(TouchEvent::JustClicked());
    EXPECT_EQ(clicks, 1);
}

// Begin and End both arrive before the step. Three steps then show that the tap is neither lost
// nor raised again in a later frame.
TEST_F(TouchEventTest, ATapShorterThanAFrameIsStillReportedOnce) {
    TouchFeed::Begin(0, {10, 10});
    TouchFeed::End(0);
    world.Step(Frame);
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(TouchEvent::IsClicking());
}

// Finger 1 goes down two frames after finger 0, which is still held. The click event is raised for
// it too, so the count reaches 2 although the first finger never left the screen.
TEST_F(TouchEventTest, ASecondFingerIsNewInItsOwnFrameAndIsTheNewest) {
    TouchFeed::Begin(0, {10, 10});
    world.Step(Frame);
    world.Step(Frame);
    TouchFeed::Begin(1, {50, 50});
    world.Step(Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
    // The two lists differ here: the new touches hold only finger 1, the current ones hold 0 and
    // 1.
    EXPECT_EQ(Ids(TouchEvent::CurrentFrameTouches()), (std::vector<int>{1}));
    EXPECT_EQ(TouchEvent::TouchCount(), 2);
    EXPECT_EQ(Ids(TouchEvent::CurrentTouches()), (std::vector<int>{0, 1}));
    Touch newest;
    ASSERT_TRUE(TouchEvent::TryGetNewestTouch(newest));
    EXPECT_EQ(newest.FingerId, 1);
    EXPECT_EQ(clicks, 2);
}

// The event is raised once per frame that has new touches, not once per finger. The ids 4 and 2
// are out of numeric order to show that the list follows the order of Begin and that the newest
// touch is not the one with the highest id.
TEST_F(TouchEventTest, TouchesBegunTogetherAreReportedTogetherOnce) {
    TouchFeed::Begin(4, {10, 10});
    TouchFeed::Begin(2, {20, 20});
    world.Step(Frame);
    EXPECT_EQ(Ids(TouchEvent::CurrentFrameTouches()), (std::vector<int>{4, 2}));
    EXPECT_FALSE(TouchEvent::IsSingleTouchThisFrame());
    EXPECT_EQ(clicks, 1);
    Touch newest;
    ASSERT_TRUE(TouchEvent::TryGetNewestTouch(newest));
    EXPECT_EQ(newest.FingerId, 2) << "equal start times: the last in the list";

    TouchFeed::Move(4, {11, 10});
    world.Step(Frame);
    EXPECT_TRUE(TouchEvent::CurrentFrameTouches().empty());
    // True here with two fingers down and no new touch, so the query means "fewer than two new
    // touches in this frame" and not "exactly one finger on the screen".
    EXPECT_TRUE(TouchEvent::IsSingleTouchThisFrame());
    EXPECT_EQ(clicks, 1);
}

// A failed look-up overwrites its output. The record goes in with Valid set and FingerId 5 and
// comes back invalid with id 0, so a caller cannot carry on with old data.
TEST_F(TouchEventTest, LookUpsFailWithAnEmptyTouchWhenNothingIsDown) {
    Touch t;
    t.Valid = true;
    t.FingerId = 5;
    EXPECT_FALSE(TouchEvent::TryGetNewestTouch(t));
    EXPECT_FALSE(t.Valid);
    EXPECT_EQ(t.FingerId, 0);
    t.Valid = true;
    EXPECT_FALSE(TouchEvent::TryGetTouchById(t, 0));
    EXPECT_FALSE(t.Valid);
    EXPECT_EQ(TouchEvent::TouchCount(), 0);

    TouchFeed::Begin(3, {1, 1});
    world.Step(Frame);
    EXPECT_FALSE(TouchEvent::TryGetTouchById(t, 4)) << "no active touch has that id";
    ASSERT_TRUE(TouchEvent::TryGetTouchById(t, 3));
    EXPECT_EQ(t.StartPosition, Vector2(1, 1));
}

// The aiming loop's pattern: take the newest touch when a click starts, then re-read it by id every
// frame and follow it while it is touching.
TEST_F(TouchEventTest, AFollowedTouchIsTouchingUntilItIsLifted) {
    TouchFeed::Begin(8, {100, 100});
    world.Step(Frame);
    ASSERT_TRUE(TouchEvent::JustClicked());
    Touch followed;
    ASSERT_TRUE(TouchEvent::TryGetNewestTouch(followed));
    const int id = followed.FingerId;
    EXPECT_TRUE(TouchExtensions::IsTouching(followed));

    // The record is a copy and does not follow the finger, so it has to be fetched again by id
    // after each step. StartPosition keeps (100, 100), which gives 130 - 100 = 30 and 90 - 100 =
    // -10.
    TouchFeed::Move(id, {130, 90});
    world.Step(Frame);
    ASSERT_TRUE(TouchEvent::TryGetTouchById(followed, id));
    EXPECT_TRUE(TouchExtensions::IsTouching(followed));
    EXPECT_EQ(followed.Position - followed.StartPosition, Vector2(30, -10));

    TouchFeed::End(id);
    world.Step(Frame);
    ASSERT_TRUE(TouchEvent::TryGetTouchById(followed, id));
    EXPECT_FALSE(TouchExtensions::IsTouching(followed)) << "Ended, though IsClicking holds";
    EXPECT_TRUE(TouchEvent::IsClicking());
    world.Step(Frame);
    EXPECT_FALSE(TouchEvent::TryGetTouchById(followed, id));
    EXPECT_FALSE(TouchExtensions::IsTouching(followed));
}

// Lower orders run first, so the sequence in a frame is -2000, the tracker at -1001, then 0. A
// behaviour that must see a click in its own frame needs an order above the tracker's.
TEST_F(TouchEventTest, ItRunsBeforeTheSceneBehavioursOfTheFrame) {
    struct Reader : engine::Behaviour {
        explicit Reader(int order) : _order(order) {}
        int ExecutionOrder() const override { return _order; }
        void Update() override { Seen.push_back(TouchEvent::JustClicked()); }
        std::vector<bool> Seen;
        int _order;
    };
    // Both created after the tracker; one of them runs earlier than the tracker by its order.
    Reader& normal = engine::GameObject::Create("normal").AddComponent<Reader>(0);
    Reader& earlier = engine::GameObject::Create("earlier").AddComponent<Reader>(-2000);
    EXPECT_EQ(tracker->ExecutionOrder(), -1001);
    world.Step(Frame);  // Start
    TouchFeed::Begin(0, {1, 1});
    world.Step(Frame);
    world.Step(Frame);
    // Three steps give three entries, and the touch arrives for the second. Order 0 reads it in
    // that step, while order -2000 reads before the tracker updates and sees it one step later.
    EXPECT_EQ(normal.Seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(earlier.Seen, (std::vector<bool>{false, false, true})) << "reads the previous frame's state";
}

// Nothing in the test turns the simulation on; it is already on once the fixture's tracker has
// run. A mouse press then takes the same path as a finger, under the id reserved for the mouse.
TEST_F(TouchEventTest, ItSwitchesOnTheMouseAsATouch) {
    EXPECT_TRUE(engine::Input::SimulateMouseWithTouches());
    engine::Input::MouseButtonDown({40, 60});
    world.Step(Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
    Touch t;
    ASSERT_TRUE(TouchEvent::TryGetNewestTouch(t));
    EXPECT_EQ(t.FingerId, engine::Input::MouseFingerId);
    EXPECT_EQ(t.Position, Vector2(40, 60));
    engine::Input::MouseButtonUp({40, 60});
}

// The first touch begins at a time past 100, the second at a few hundredths. If the last reported
// time were carried over, the second touch would look older than one already reported and would be
// missed.
TEST(TouchEventLifeTest, ANewTrackerForgetsTheTimesReportedBefore) {
    {
        engine::World first;
        engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        first.Step(100);
        TouchFeed::Begin(0, {1, 1});
        first.Step(Frame);
        ASSERT_TRUE(TouchEvent::JustClicked());
    }
    engine::World second;  // its clock starts again at 0
    engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
    second.Step(Frame);
    TouchFeed::Begin(0, {1, 1});
    second.Step(Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
}

TEST(TouchEventLifeTest, TheTrackingStateAndItsHandlersEndWithTheWorld) {
    int clicks = 0;
    {
        testsupport::TestWorld world;
        engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        TouchEvent::EventClick.Add([&clicks] { ++clicks; });
        TouchFeed::Begin(0, {1, 1});
        world.StepFrames(1, Frame);
        ASSERT_TRUE(TouchEvent::JustClicked());
        ASSERT_EQ(clicks, 1);
    }
    // The finger was never lifted, so it is the end of the world that clears these answers.
    EXPECT_FALSE(TouchEvent::IsClicking()) << "no world: the start-up state";
    EXPECT_FALSE(TouchEvent::JustClicked());
    EXPECT_TRUE(TouchEvent::CurrentFrameTouches().empty());
    testsupport::TestWorld next;
    engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
    TouchFeed::Begin(0, {1, 1});
    next.StepFrames(1, Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
    EXPECT_EQ(clicks, 1) << "the old world's handler is gone";
}

// The touch is lifted before the world ends here, and the handler count is read directly: it is 0
// before the second world has seen any input.
TEST(TouchEventAcrossWorlds, AClickHandlerOfOneWorldIsNotHeardInTheNext) {
    int clicks = 0;
    {
        testsupport::TestWorld world;
        engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        TouchEvent::EventClick.Add([&clicks] { ++clicks; });
        TouchFeed::Begin(1, Vector2(10, 10));
        world.Step(Frame);
        ASSERT_EQ(clicks, 1);
        TouchFeed::End(1);
        world.Step(Frame);
    }
    testsupport::TestWorld next;
    engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
    EXPECT_EQ(TouchEvent::EventClick.Count(), 0u);
    TouchFeed::Begin(2, Vector2(10, 10));
    next.Step(Frame);
    EXPECT_TRUE(TouchEvent::JustClicked());
    EXPECT_EQ(clicks, 1);
    TouchFeed::End(2);
    next.Step(Frame);
}

}  // namespace
