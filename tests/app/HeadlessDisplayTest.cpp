/*
 * Checks that HeadlessDisplay::Install gives a test world a main camera and a screen profile. Each
 * test builds a world, installs the display and then reads the engine's static Camera or Screen
 * queries. The screen profile is static state, so the fixture sets it back to the default after
 * each test.
 */
#include "app/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using app::HeadlessDisplay;

class HeadlessDisplayTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::SetProfile(engine::ScreenProfile{}); }
};

TEST_F(HeadlessDisplayTest, TheWorldGetsOneMainCameraThatLastsAcrossRefreshes) {
    testsupport::TestWorld world;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    HeadlessDisplay::Install(world);
    world.StepFrames(1);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Tag(), "MainCamera");
    world.StepFrames(3);
    // Identity is checked as well as the count, since replacing the camera with a new one would
    // still leave exactly one.
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);
}

TEST_F(HeadlessDisplayTest, AScenesOwnMainCameraIsKeptAndNoneIsAdded) {
    testsupport::TestWorld world;
    engine::GameObject& own = engine::GameObject::Create("Scene Camera");
    own.SetTag("MainCamera");
    engine::Camera& camera = own.AddComponent<engine::Camera>();
    HeadlessDisplay::Install(world);
    world.StepFrames(2);
    EXPECT_EQ(engine::Camera::Main(), &camera);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);
}

TEST_F(HeadlessDisplayTest, TheScreenIsTheOneGivenOrTheDefaultPhone) {
    {
        testsupport::TestWorld world;
        HeadlessDisplay::Install(world, {720, 1280, 320.0f, {}});
        EXPECT_EQ(engine::Screen::Width(), 720);
        EXPECT_EQ(engine::Screen::Height(), 1280);
        EXPECT_EQ(engine::Screen::Dpi(), 320.0f);
    }
    // The first world's scope has ended; this Install is given no profile and must yield the
    // default, not the 720 by 1280 set above.
    testsupport::TestWorld world;
    HeadlessDisplay::Install(world);
    EXPECT_EQ(engine::Screen::Width(), engine::ScreenProfile{}.Width);
    EXPECT_EQ(engine::Screen::Height(), engine::ScreenProfile{}.Height);
    EXPECT_EQ(engine::Screen::Dpi(), engine::ScreenProfile{}.Dpi);
}

}  // namespace
