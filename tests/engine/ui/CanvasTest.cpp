/*
 * Checks the state a new canvas starts in and how its reference to a camera behaves once that
 * camera is destroyed. The camera is reached through the canvas before the destroy, between the
 * destroy and the end of the frame, and after it.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(Canvas, DefaultsToAnEnabledOverlayAtPlaneDistance100) {
    World world;
    Canvas& canvas = GameObject::Create("ui").AddComponent<Canvas>();
    EXPECT_TRUE(canvas.IsEnabled());
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(canvas.PlaneDistance(), 100.0f);
    EXPECT_EQ(canvas.SortingOrder(), 0);
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
}

TEST(Canvas, WorldCameraReadsNullOnceTheCameraIsTornDown) {
    World world;
    Canvas& canvas = GameObject::Create("ui").AddComponent<Canvas>();
    Camera& camera = GameObject::Create("cam").AddComponent<Camera>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    EXPECT_EQ(canvas.WorldCamera(), &camera);
    Destroy(&camera.GetGameObject());
    EXPECT_EQ(canvas.WorldCamera(), &camera);  // a deferred destroy lands at the end of the frame
    world.Step(0.016);
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
    // Losing the camera clears only the reference; the canvas keeps its render mode and does not
    // fall back to the overlay default.
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::ScreenSpaceCamera);
}

}  // namespace
