/*
 * Lets virtual cameras compete by priority and checks which one the main camera follows. The
 * leader is known as soon as a camera goes live, changes or is destroyed, but the main camera
 * takes over its pose only when a frame is stepped. Tests therefore read Leading() directly and
 * call StepFrames before looking at the main camera.
 */
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct VirtualCameraTest : ::testing::Test {
    testsupport::TestWorld world;
    // Members are initialised in declaration order, so the world already exists when this creates
    // the camera object. Keep it below `world`.
    Camera& main = []() -> Camera& {
        auto& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        return go.AddComponent<Camera>();
    }();
    // The component is live on return, so among equal priorities the order of Make calls decides
    // who leads.
    VirtualCamera& Make(const char* name, Vector3 at, int priority) {
        auto& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        auto& v = go.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        return v;
    }
};

TEST_F(VirtualCameraTest, TheMainCameraTakesThePoseOfTheHighestPriorityAfterLateUpdate) {
    auto& normal = Make("normal", {0, 5, -10}, 10);
    auto& aim = Make("aim", {0, 2, -3}, 9);
    aim.GetTransform().SetEulerAngles({10, 0, 0});
    aim.SetFieldOfView(40);
    EXPECT_EQ(main.GetTransform().Position(), Vector3::Zero());  // nothing moves before the frame
    world.StepFrames(1);
    EXPECT_EQ(CameraBrain::Current().Leading(), &normal);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{0, 5, -10}));
    // Raises aim from 9 to 20, past normal's 10. Switching aim off further down hands the lead
    // back to normal.
    aim.SetPriority(20);
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{0, 2, -3}));
    EXPECT_EQ(main.GetTransform().Rotation(), aim.GetTransform().Rotation());
    EXPECT_EQ(main.FieldOfView(), 40.0f);
    aim.GetGameObject().SetActive(false);
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{0, 5, -10}));
}

TEST_F(VirtualCameraTest, AMainCameraWhoseDriverIsDisabledStaysWhereItIs) {
    // The main camera follows without a driver in the other tests; one is added here so that it
    // can be switched off.
    auto& driver = main.GetGameObject().AddComponent<VirtualCameraDriver>();
    Make("normal", {0, 5, -10}, 10);
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{0, 5, -10}));
    driver.SetEnabled(false);
    // With priority 30 this one would win at once, so an unmoved main camera shows that the
    // disabled driver holds it.
    Make("close", {1, 1, 1}, 30);
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{0, 5, -10}));
    driver.SetEnabled(true);
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{1, 1, 1}));
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheLatestLiveAndADestroyedOneLeavesTheRace) {
    auto& a = Make("a", {1, 0, 0}, 10);
    auto& b = Make("b", {2, 0, 0}, 10);
    EXPECT_EQ(CameraBrain::Current().Leading(), &b);
    // Going off and on again makes a the latest to go live, although b was created after it.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(CameraBrain::Current().Leading(), &a);
    DestroyImmediate(&a.GetGameObject());
    EXPECT_EQ(CameraBrain::Current().Leading(), &b);
    DestroyImmediate(&b.GetGameObject());
    EXPECT_EQ(CameraBrain::Current().Leading(), nullptr);
    // With nobody leading, a pose set by hand has to survive the frame.
    main.GetTransform().SetPosition({7, 7, 7});
    world.StepFrames(1);
    EXPECT_EQ(main.GetTransform().Position(), (Vector3{7, 7, 7}));
}

}  // namespace
}  // namespace engine
