/*
 * Checks how cameras and their query set-ups are registered with TouchPhysic, and which colliders
 * a new touch then reports. A camera has to be added before a set-up can be attached to it. The
 * tests take a reference to the default set-up and read its hit list after each step, because a
 * served list is refilled or emptied every frame. The two tests that expect hits also create a
 * TouchEvent and put a finger on the centre of the screen.
 */
#include "velmora/Core/Input/TouchPhysic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Input/TouchEvent.h"

using velmora::PhysicEnvType;
using velmora::TouchEnvInfo;
using velmora::TouchHitInfo;
using velmora::TouchPhysic;

namespace {

// Creates the component and two cameras but registers neither camera, so that a test can start
// from the empty state.
class TouchPhysicTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
        first = &engine::GameObject::Create("first").AddComponent<engine::Camera>();
        second = &engine::GameObject::Create("second").AddComponent<engine::Camera>();
    }
    testsupport::TestWorld world;
    engine::Camera* first = nullptr;
    engine::Camera* second = nullptr;
};

// The ThreeD set-up is added first but belongs to the second camera. Getting TwoD back shows that
// the default is the first camera's set-up and not the first one added, and that leaving out the
// camera means the first one. Leaving out the flag gives FrameInput true.
TEST_F(TouchPhysicTest, SetUpsGoToTheNamedOrTheFirstCamera) {
    TouchPhysic::AddCam(first);
    TouchPhysic::AddCam(second);
    TouchPhysic::AddEnv(PhysicEnvType::ThreeD, false, second);
    TouchPhysic::AddEnv(PhysicEnvType::TwoD);
    TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();
    EXPECT_EQ(info.PhysicEnvType, PhysicEnvType::TwoD);
    EXPECT_TRUE(info.FrameInput);
}

// The order of these lines matters, as each failure depends on what is registered by then.
TEST_F(TouchPhysicTest, RegistrationFailuresThrow) {
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError);
    EXPECT_THROW(TouchPhysic::AddCam(nullptr), engine::ArgumentNullError);
    TouchPhysic::AddCam(first);
    EXPECT_THROW(TouchPhysic::AddCam(first), engine::ArgumentError);
    EXPECT_THROW(TouchPhysic::AddEnv(PhysicEnvType::TwoD, true, second), engine::KeyNotFoundError);
    // The error differs from the one at the top of the test: a camera is registered now, but it
    // has no set-up, because the AddEnv call just above failed.
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::ArgumentOutOfRangeError);
}

// The hit is pushed by hand and no touch is down, so the size after the frame shows only whether
// the list was emptied: 0 for a served set-up, 1 for the other.
TEST(TouchPhysicWorldTest, ServedSetUpsAreEmptiedEveryFrameAndOthersKeepTheirHits) {
    struct Case {
        std::string Name;
        bool FrameInput;
        std::size_t HitsAfterFrame;
    };
    const std::vector<Case> cases = {{"served", true, 0}, {"not served", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TestWorld world;
        engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
        TouchPhysic::AddCam(&engine::GameObject::Create("first").AddComponent<engine::Camera>());
        TouchPhysic::AddEnv(PhysicEnvType::ThreeD, c.FrameInput);
        // This is a reference to the stored set-up. With a copy, the pushed hit would never reach
        // the one that the frame works on.
        TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();
        info.TouchHitInfos.push_back(TouchHitInfo{});
        world.StepFrames(1, 0.016);
        EXPECT_EQ(info.TouchHitInfos.size(), c.HitsAfterFrame);
    }
}

// No TouchPhysic component is created here: registering needs a world, not an instance.
TEST(TouchPhysicWorldTest, RegistrationsEndWithTheirWorld) {
    {
        testsupport::TestWorld world;
        TouchPhysic::AddCam(&engine::GameObject::Create("cam").AddComponent<engine::Camera>());
        TouchPhysic::AddEnv(PhysicEnvType::TwoD);
        EXPECT_NO_THROW(TouchPhysic::GetDefaultTouchHitInfos());
    }
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError) << "no world";
    testsupport::TestWorld next;
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError)
        << "the next world starts with no camera";
    EXPECT_THROW(TouchPhysic::AddEnv(PhysicEnvType::TwoD), engine::InvalidOperationError);
}

// A camera at the origin looking along +z over the default 1080 x 1920 screen: the screen's centre
// looks straight down the axis.
TEST(TouchPhysicWorldTest, AThreeDSetUpFindsTheCollidersUnderANewTouchAtMostSixteen) {
    // With the default profile the centre of the screen is (1080 / 2, 1920 / 2) = (540, 960), the
    // point touched below.
    engine::Screen::SetProfile(engine::ScreenProfile{});
    testsupport::TestWorld world;
    engine::GameObject::Create("TouchEvent").AddComponent<velmora::TouchEvent>();
    engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
    engine::Camera& camera = engine::GameObject::Create("cam").AddComponent<engine::Camera>();
    TouchPhysic::AddCam(&camera);
    TouchPhysic::AddEnv(PhysicEnvType::ThreeD);
    auto ball = [](const char* name, engine::Vector3 at, bool trigger) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetIsTrigger(trigger);
        return go;
    };
    engine::GameObject& near = ball("near", {0, 0, 10}, false);
    // Lies behind the first ball and 0.3 off the axis. It must still be hit, so the query does not
    // stop at the nearest collider.
    engine::GameObject& sensor = ball("sensor", {0, 0.3f, 30}, true);
    // Sits 5 units to the side at the same depth as the first ball, so the ray passes it by and
    // the expected count stays at 2.
    ball("aside", {5, 0, 10}, false);
    TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();

    engine::TouchFeed::Begin(0, {540, 960});
    world.StepFrames(1);
    // The hits are looked up one by one instead of compared as a list, so the test does not depend
    // on the order in which the query returns them.
    std::vector<engine::GameObject*> hit;
    for (const TouchHitInfo& h : info.TouchHitInfos) {
        ASSERT_TRUE(h.HitTf);
        hit.push_back(&h.HitTf->GetGameObject());
        EXPECT_EQ(h.BelongtoTouch.FingerId, 0);
    }
    EXPECT_EQ(hit.size(), 2u);
    EXPECT_NE(std::find(hit.begin(), hit.end(), &near), hit.end());
    EXPECT_NE(std::find(hit.begin(), hit.end(), &sensor), hit.end()) << "triggers count";

    world.StepFrames(1);
    EXPECT_TRUE(info.TouchHitInfos.empty()) << "a held touch is new in one frame only";
    engine::TouchFeed::End(0);
    world.StepFrames(1);

    // Adds balls at z = 50, 52 and so on up to 88. With the two already on the axis that makes 22
    // colliders under the touch, more than the 16 that can be reported.
    for (int i = 0; i < 20; ++i) ball("row", {0, 0, 50.0f + 2.0f * static_cast<float>(i)}, false);
    engine::TouchFeed::Begin(1, {540, 960});
    world.StepFrames(1);
    EXPECT_EQ(info.TouchHitInfos.size(), 16u) << "the buffer holds 16";
    engine::TouchFeed::End(1);
}

// A camera at (3, 2, -10) looking along +z: a touch at the screen's centre starts its ray at
// (3, 2, -9.7), so the 2D query looks around (3, 2).
TEST(TouchPhysicWorldTest, ATwoDSetUpReportsThe2DColliderUnderANewTouch) {
    engine::Screen::SetProfile(engine::ScreenProfile{});
    testsupport::TestWorld world;
    engine::GameObject::Create("TouchEvent").AddComponent<velmora::TouchEvent>();
    // Kept in a variable because its collider buffer is read at the end of the test.
    auto& physic = engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
    engine::GameObject& camObject = engine::GameObject::Create("cam");
    camObject.GetTransform().SetPosition({3, 2, -10});
    engine::Camera& camera = camObject.AddComponent<engine::Camera>();
    TouchPhysic::AddCam(&camera);
    TouchPhysic::AddEnv(PhysicEnvType::TwoD);
    engine::GameObject& card = engine::GameObject::Create("card");
    // A width of 1 around x = 3.4 covers 2.9 to 3.9, so the query point at x = 3 lies inside the
    // card.
    card.GetTransform().SetPosition({3.4f, 2, 0});
    card.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
    // The coin and the next circle mark out how far the query reaches. The coin's edge is 0.5 -
    // 0.495 = 0.005 from the point and counts; the other's edge is 0.6 - 0.5 = 0.1 away and does
    // not.
    engine::GameObject& coin = engine::GameObject::Create("coin");
    coin.GetTransform().SetPosition({3, 2.5f, 0});
    coin.AddComponent<engine::CircleCollider2D>().SetRadius(0.495f);  // its edge 0.005 from the point
    engine::GameObject& far = engine::GameObject::Create("far");
    far.GetTransform().SetPosition({3, 2.6f, 0});
    far.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);  // 0.1 - 0.01 away
    engine::GameObject::Create("3d").AddComponent<engine::SphereCollider>();
    TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();

    engine::TouchFeed::Begin(0, {540, 960});
    world.StepFrames(1);
    std::vector<engine::GameObject*> hit;
    for (const TouchHitInfo& h : info.TouchHitInfos) {
        ASSERT_TRUE(h.HitTf);
        hit.push_back(&h.HitTf->GetGameObject());
    }
    // Unlike in the 3D test, the order is checked as well: the card comes before the coin.
    EXPECT_EQ(hit, (std::vector<engine::GameObject*>{&card, &coin}));
    EXPECT_EQ(physic.Collider2ds().size(), 2u);

    world.StepFrames(1);
    EXPECT_TRUE(info.TouchHitInfos.empty()) << "a held touch is new in one frame only";
    engine::TouchFeed::End(0);
}

}  // namespace
