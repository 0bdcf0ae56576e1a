/*
 * Checks the switch that puts the main camera into performance mode: entering disables its driver
 * and shortens the far plane, leaving enables the driver again but does not restore the plane.
 */
#include "velmora/Core/Camera/CameraExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::CameraExtensions;

engine::Camera& MainCamera() {
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    // The tag, not the object's name, is set explicitly here so the code under test can look the
    // camera up.
    go.SetTag("MainCamera");
    return go.AddComponent<engine::Camera>();
}

TEST(CameraExtensionsTest, EnteringDisablesTheDriverAndSetsTheFarPlaneLeavingOnlyEnablesIt) {
    testsupport::TestWorld world;
    engine::Camera& cam = MainCamera();
    auto& driver = cam.GetGameObject().AddComponent<engine::VirtualCameraDriver>();
    // With no distance given, the far plane falls back to 5.
    CameraExtensions::SetMainCamToPerformanceMode(true);
    EXPECT_FALSE(driver.IsEnabled());
    EXPECT_FLOAT_EQ(cam.FarClipPlane(), 5.0f);
    CameraExtensions::SetMainCamToPerformanceMode(true, 12);
    EXPECT_FLOAT_EQ(cam.FarClipPlane(), 12.0f);
    CameraExtensions::SetMainCamToPerformanceMode(false);
    EXPECT_TRUE(driver.IsEnabled());
    // Still 12 after leaving, so a caller that needs the earlier distance must save it first.
    EXPECT_FLOAT_EQ(cam.FarClipPlane(), 12.0f);
}

TEST(CameraExtensionsTest, NoMainCameraOrNoDriverChangesNothing) {
    testsupport::TestWorld world;
    CameraExtensions::SetMainCamToPerformanceMode(true);  // no camera at all
    engine::Camera& cam = MainCamera();
    // A camera without a driver is left alone entirely: its far plane stays at 1000 instead of
    // dropping to 5.
    CameraExtensions::SetMainCamToPerformanceMode(true);
    EXPECT_FLOAT_EQ(cam.FarClipPlane(), 1000.0f);
}

}  // namespace
