/*
 * Spins a wheel in a test world, whose frames last 1/60 s by default, and checks its speed, angle,
 * events and chosen sector. The fixture hangs counters on the controller's events; a test then
 * sets speeds, curves and sectors, calls StartSpin or StopSpin and steps the frames by hand. The
 * speed follows a curve sampled over the time since the start or the stop, and the angle grows by
 * speed times frame time. The last test builds the controller from a JSON template instead, so
 * that its calls run through authored events.
 */
#include "velmora/Core/UI/Spin/UISpinController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/Core/UI/UIKitTypes.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;

struct UISpinControllerTest : ::testing::Test {
    // Declared first, so the world exists before SetUp creates objects in it and is destroyed
    // after the other members.
    testsupport::TestWorld world;
    UISpinController* spin = nullptr;
    engine::Transform* wheel = nullptr;
    int enters = 0, exits = 0, receives = 0, starts = 0, stops = 0;

    void SetUp() override {
        engine::GameObject& go = engine::GameObject::Create("spin");
        engine::GameObject& root = engine::GameObject::Create("wheel", &go);
        wheel = &root.GetTransform();
        spin = &go.AddComponent<UISpinController>();
        spin->rotateRoot = wheel;
        spin->EnterRewardEvent.AddListener([this] { ++enters; });
        spin->ExitRewardEvent.AddListener([this] { ++exits; });
        spin->ReceiveRewardEvent.AddListener([this] { ++receives; });
        spin->EventBeginStartSpin.AddListener([this] { ++starts; });
        spin->EventBeginStopSpin.AddListener([this] { ++stops; });
    }

    // Places the wheel directly, without a spin, so a test can choose the angle at which a stop
    // decides.
    void SetAngle(float z) { wheel->SetLocalEulerAngles({0, 0, z}); }
};

TEST_F(UISpinControllerTest, TheSpeedFollowsTheStartCurveAndTheWheelTurnsBySpeedTimesFrameTime) {
    spin->initSpeed = 0;
    spin->rotateSpeed = 720;
    spin->speedCurveStart = AnimationCurve::Linear(0, 0, 1, 1);
    spin->StartSpin();  // no frame has run yet: the first step counts no time
    EXPECT_TRUE(spin->IsSpinning);
    EXPECT_EQ(starts, 1);

    // The angle is compared with the speed the same step left behind, so the check holds while the
    // speed is still rising.
    float before = spin->lastRotate.z;
    world.StepFrames(1);
    const float dt = engine::Time::DeltaTime();
    EXPECT_NEAR(spin->lastRotate.z - before, spin->currentSpped * dt, 1e-3f);

    // With the frame above this makes 30 frames, or 0.5 s: the linear curve gives 0.5, and 0.5 of
    // the way from 0 to 720 is 360.
    world.StepFrames(29);  // 0.5 s
    EXPECT_NEAR(spin->currentSpped, 360.0f, 0.05f);
    world.StepFrames(30);  // 1 s
    EXPECT_NEAR(spin->currentSpped, 720.0f, 0.05f);
    world.StepFrames(60);  // the curve's blend is held at 1 past its end
    EXPECT_FLOAT_EQ(spin->currentSpped, 720.0f);
    before = spin->lastRotate.z;
    world.StepFrames(1);
    float turned = spin->lastRotate.z - before;
    // A full-speed frame turns 720 / 60 = 12 degrees. If the stored angle wraps within it, say
    // from 354 to 6, the difference is -348, and adding 360 gives 12 again.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 720.0f * dt, 1e-3f);
}

TEST_F(UISpinControllerTest, AStopHalvesTheSpeedAtOneSecondAndRestsOnceTheCurveReachesZero) {
    spin->initSpeed = 500;
    spin->rotateSpeed = 500;
    spin->speedCurveStart = AnimationCurve::Constant(0, 1, 1);
    // Falls from 1 to 0 over two seconds, so after 1 s the factor is 0.5 and the speed 500 * 0.5 =
    // 250.
    spin->speedCurveEnd = AnimationCurve::Linear(0, 1, 2, 0);
    // One sector covers the whole circle, so the reward is index 0 wherever the wheel comes to
    // rest.
    spin->spinItems = {{0, 360}};
    spin->StartSpin();
    world.StepFrames(10);
    ASSERT_FLOAT_EQ(spin->currentSpped, 500.0f);

    spin->StopSpin();  // its first step counts the frame time of the frame it is made in
    EXPECT_EQ(stops, 1);
    // The stop ends the spinning routine at once, so the start curve no longer sets the speed
    // while the wheel turns down.
    EXPECT_FALSE(spin->spinCoroutine.IsRunning());
    world.StepFrames(59);  // 1 s of stop time
    EXPECT_NEAR(spin->currentSpped, 250.0f, 0.1f);
    EXPECT_TRUE(spin->IsSpinning);
    EXPECT_EQ(receives, 0);
    world.StepFrames(58);  // 1.98 s

    // The curve reaches 0 at 2 s of stop time (the frame times summed in floats land a hair either
    // side of it): the speed reaches 0 in that step, and the next step finds it there and rests.
    int frames = 0;
    // Holds the speed as it was before the latest frame. After the loop it is the speed the
    // resting step found, which must already be zero or less. The limit of 10 frames makes a wheel
    // that never rests fail the test instead of hanging it.
    float before = spin->currentSpped;
    while (spin->IsSpinning && frames < 10) {
        before = spin->currentSpped;
        world.StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(spin->IsSpinning);
    EXPECT_LE(before, 0.0f);
    EXPECT_LE(spin->currentSpped, 0.0f);
    EXPECT_EQ(receives, 1);
    EXPECT_EQ(spin->SpinRewardIndex, 0);
}

TEST_F(UISpinControllerTest, AStopOnAnIdleWheelDecidesAtOnceAndASharedBoundaryGoesToTheFirstSector) {
    struct Case {
        float angle;
        int expectedIndex;
        int expectedReceives;
    };
    // 30 is both the end of the first sector and the start of the second, and the first in the
    // list wins. 45 lies only in the second. 90 lies in neither, so no reward is raised and the
    // index keeps its old value.
    const Case cases[] = {{30, 0, 1}, {45, 1, 1}, {90, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        receives = 0;
        spin->spinItems = {{0, 30}, {30, 60}};
        // 7 is no valid index into two sectors, so finding it afterwards proves that the stop did
        // not write the index.
        spin->SpinRewardIndex = 7;
        SetAngle(c.angle);
        // No spin was started and no frame is stepped, so the whole decision has to happen inside
        // this call.
        spin->StopSpin();
        EXPECT_FALSE(spin->IsSpinning);
        EXPECT_FALSE(spin->IsStopping());
        EXPECT_EQ(spin->SpinRewardIndex, c.expectedIndex);
        EXPECT_EQ(receives, c.expectedReceives);
    }
}

TEST_F(UISpinControllerTest, AStepPassingTwoSectorStartsRaisesEnterOnceAndExitOnce) {
    // The first frame goes from 0 to 60 and passes both starts (10 and 40) and both ends (20 and
    // 50). Each event is still raised once for the step, not once for each sector.
    spin->spinItems = {{10, 20}, {40, 50}};
    spin->initSpeed = spin->rotateSpeed = 3600;  // 60 degrees in a frame of 1/60 s
    spin->speedCurveStart = AnimationCurve::Constant(0, 1, 1);
    spin->StartSpin();
    // The step made inside StartSpin counts no time, so the wheel is still at 0 and has entered
    // nothing.
    EXPECT_EQ(enters, 0);
    world.StepFrames(1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // 60 -> 120 passes no boundary.
    world.StepFrames(1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(UISpinControllerTest, AStartWhileSpinningAndASecondStopWhileStoppingAreIgnored) {
    spin->initSpeed = spin->rotateSpeed = 100;
    spin->speedCurveStart = AnimationCurve::Constant(0, 1, 1);
    spin->speedCurveEnd = AnimationCurve::Linear(0, 1, 0.5f, 0);
    spin->spinItems = {{0, 360}};
    spin->StartSpin();
    // Kept to show that the second StartSpin leaves the running routine in place; a restarted one
    // would compare unequal.
    const engine::RoutineHandle first = spin->spinCoroutine;
    spin->StartSpin();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(spin->spinCoroutine == first);
    world.StepFrames(5);

    spin->StopSpin();
    EXPECT_TRUE(spin->IsStopping());
    spin->StopSpin();
    spin->StartSpin();  // still turning down: no new spin
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 1);
    // 60 frames are 1 s, twice the length of the 0.5 s stop curve, so the wheel has come to rest
    // with time to spare.
    world.StepFrames(60);
    EXPECT_FALSE(spin->IsSpinning);
    EXPECT_EQ(receives, 1);

    // Once at rest the wheel starts again.
    spin->StartSpin();
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(spin->IsSpinning);
}

TEST_F(UISpinControllerTest, ATimeScaleOfZeroFreezesTheWheel) {
    spin->initSpeed = spin->rotateSpeed = 100;
    spin->speedCurveStart = AnimationCurve::Constant(0, 1, 1);
    spin->StartSpin();
    world.StepFrames(2);
    // Scaled frame time becomes 0, so each step adds speed * 0 to the angle, although the spin
    // itself goes on.
    engine::Time::SetTimeScale(0);
    const float at = spin->lastRotate.z;
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(spin->lastRotate.z, at);
}

}  // namespace

namespace {

// A wheel as a designer wires it: a button starts it, its rest calls back into the template.
const char* kWheel = R"({
  "template": "SpinWheel",
  "root": {
    "components": [
      {"type": "UISpinController", "fields": {
        "spinItems": [{"Start": 0, "End": 180}, {"Start": 180, "End": 360}],
        "rotateRoot": {"object": "Wheel"},
        "initSpeed": 90, "rotateSpeed": 90,
        "speedCurveStart": [{"time": 0, "value": 1}],
        "speedCurveEnd": [{"time": 0, "value": 1, "outTangent": -2}, {"time": 0.5, "value": 0, "inTangent": -2}],
        "ReceiveRewardEvent": [{"object": "Button", "component": "ButtonController", "method": "ToInActive"}]}}],
    "children": [
      {"name": "Wheel"},
      {"name": "Button", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "ButtonController", "fields": {"PointerClickedEvent": [
          {"object": "", "component": "UISpinController", "method": "StartSpin"}]}}]}
    ]
  }
})";

TEST(UISpinControllerAuthoringTest, AnAuthoredButtonStartsTheWheelAndItsRestCallsBackIntoTheTemplate) {
    testsupport::TestWorld world;
    // The type names in the JSON can only be resolved once they are registered, so this comes
    // before the template is read and instantiated.
    velmora::RegisterUIKitTypes();
    auto t = engine::TemplateFiles::Read(kWheel, "spin-wheel.json");
    engine::GameObject& root = engine::Instantiate(t);
    auto* spin = root.GetComponent<UISpinController>();
    ASSERT_NE(spin, nullptr);
    auto* button = root.FindChild("Button")->GetComponent<ButtonController>();
    ASSERT_EQ(spin->spinItems.size(), 2u);
    EXPECT_EQ(spin->rotateRoot.Get(), &root.FindChild("Wheel")->GetTransform());

    // The click raises PointerClickedEvent, whose authored call runs StartSpin on the controller
    // at the root of the template.
    button->OnPointerClick({});
    EXPECT_TRUE(spin->IsSpinning);
    world.StepFrames(30);  // 0.5 s at 90 degrees per second
    EXPECT_NEAR(spin->lastRotate.z, 45.0f, 0.01f);
    spin->StopSpin();
    // The stop curve is a straight line from 1 to 0 over 0.5 s, since a tangent of -2 over 0.5 s
    // drops it by 1. The 40 frames outlast it. The wheel turns about 90 * 0.5 / 2 = 22.5 degrees
    // more and rests near 67.5, inside the first sector of 0 to 180.
    world.StepFrames(40);
    EXPECT_FALSE(spin->IsSpinning);
    EXPECT_EQ(spin->SpinRewardIndex, 0);
    // ReceiveRewardEvent is wired to the button's ToInActive, so a button that is off shows that
    // the call back was made.
    EXPECT_FALSE(button->IsOn());
    engine::TemplateLibrary::Clear();
}

}  // namespace
