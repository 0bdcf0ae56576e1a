/*
 * Covers which camera Camera::Main picks and how points map between world and screen. The lookup
 * tests put tagged cameras in a fresh World, then switch, retag, move or destroy them and look
 * again, so each expectation depends on the steps before it. The projection tests share a fixture
 * that pins the screen to its default profile, which lets the expected pixels be worked out by
 * hand.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The default tag makes the new camera a candidate for Camera::Main; pass another tag to keep it
// out.
Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
    GameObject& go = GameObject::Create(name);
    go.SetTag(tag);
    return go.AddComponent<Camera>();
}

TEST(Camera, DefaultsMatchTheUsualViewSettings) {
    World world;
    Camera& camera = MakeCamera("cam");
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.Depth(), 0.0f);
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera("untagged", "Untagged");
    Camera& disabled = MakeCamera("disabled");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("inactive");
    inactive.GetGameObject().SetActive(false);
    // Each of the three cameras fails just one condition: the first its tag, the second its
    // enabled flag, the third its object's active state.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::Main(), &first);

    // Looked up on every call: it follows switching, retagging and destruction.
    first.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &second);
    disabled.SetEnabled(true);
    // It was created before second, so once enabled it comes ahead of it.
    EXPECT_EQ(Camera::Main(), &disabled);
    world.DestroyImmediate(disabled.GetGameObject());
    EXPECT_EQ(Camera::Main(), &second);
    untagged.GetGameObject().SetTag("MainCamera");
    // This one was created before all the others, so the tag alone puts it in front.
    EXPECT_EQ(Camera::Main(), &untagged);
}

TEST(Camera, MainGoesByFindOrderNotByTheOrderCamerasWereEnabled) {
    World world;
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);  // enabled again after second: still first in find order
    EXPECT_EQ(Camera::Main(), &first);
    first.GetGameObject().SetActive(false);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &first);
    // The kept scene comes after the active scene; a child after its parent.
    Camera& kept = MakeCamera("kept");
    // Moves kept out of the active scene. Although it was created before child, it is now searched
    // after it.
    DontDestroyOnLoad(kept.GetGameObject());
    GameObject& holder = GameObject::Create("holder");
    Camera& child = GameObject::Create("child", &holder).AddComponent<Camera>();
    child.GetGameObject().SetTag("MainCamera");
    world.DestroyImmediate(first.GetGameObject());
    world.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Camera::Main(), &child);
    // Only the parent is switched off. The child's own flag is untouched, yet it no longer counts
    // as active, which leaves kept as the one candidate.
    holder.SetActive(false);
    EXPECT_EQ(Camera::Main(), &kept);
}

TEST(Camera, MainWithoutAWorldIsNull) {
    EXPECT_EQ(Camera::Main(), nullptr);
}

// ---- Projection -------------------------------------------------------------------------------------

class CameraProjection : public ::testing::Test {
protected:
    // The profile is static and outlives a test, so it is reset on both sides: before, against
    // what an earlier test left, and after, for those that follow.
    void SetUp() override { Screen::SetProfile(ScreenProfile{}); }  // 1080 x 1920
    void TearDown() override { Screen::SetProfile(ScreenProfile{}); }
    World _world;
};

TEST_F(CameraProjection, AFrustumCornerLandsOnTheScreenCornerWithItsDepth) {
    Camera& camera = MakeCamera("cam");
    camera.SetFieldOfView(90);  // tan 45 = 1: at depth 10 the view is 20 high
    // The view's width is its height times the aspect ratio: 1080 / 1920 = 0.5625, so half the
    // width at depth 10 is 5.625.
    const float halfWidth = 10.0f * 1080 / 1920;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // In the last case the view is 20 high on each side of the axis at depth 20, so y = 5 is a
    // quarter of the way up from the centre: 960 + 0.25 * 960 = 1200. Screen y grows upwards.
    for (const Case& c : {Case{{0, 0, 10}, {540, 960, 10}}, Case{{halfWidth, 10, 10}, {1080, 1920, 10}},
                          Case{{-halfWidth, -10, 10}, {0, 0, 10}}, Case{{0, 5, 20}, {540, 1200, 20}}}) {
        const Vector3 p = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(p.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(p.z, c.screen.z, 1e-5f);
    }
}

TEST_F(CameraProjection, APosedCameraProjectsWhatItLooksAtToTheCentre) {
    Camera& camera = MakeCamera("cam");
    Transform& pose = camera.GetTransform();
    pose.SetPosition({3, 4, -2});
    const Vector3 target{-5, 1, 7};
    pose.SetRotation(Quaternion::LookRotation(target - pose.Position()));
    const Vector3 p = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(p.x, 540, 1e-2f);
    EXPECT_NEAR(p.y, 960, 1e-2f);
    // The target lies on the forward axis, so its depth equals its distance from the camera.
    EXPECT_NEAR(p.z, (target - pose.Position()).Magnitude(), 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint(pose.Position() - pose.Forward()).z, 0)
        << "behind has negative depth";
}

TEST_F(CameraProjection, ARayThroughAPixelProjectsBackToThatPixel) {
    Camera& camera = MakeCamera("cam");
    camera.GetTransform().SetPosition({1, 2, 3});
    camera.GetTransform().SetRotation(Quaternion::Euler(20, -35, 0));
    for (Vector2 pixel : {Vector2{540, 960}, Vector2{0, 0}, Vector2{1080, 1920}, Vector2{100, 1700}}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.Direction.Magnitude(), 1, 1e-5f);
        // A ray's origin is not the camera's position, so distances along it count from the near
        // plane.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.Origin).z, camera.NearClipPlane(), 1e-4f)
            << "starts on the near plane";
        // Every point of the ray must land on the same pixel; distance 0 tests the origin itself.
        for (float distance : {0.0f, 1.0f, 50.0f}) {
            const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
        }
    }
}

TEST_F(CameraProjection, APointInTheCameraPlaneIsNeverInfiniteOrNaN) {
    Camera& camera = MakeCamera("cam");
    // The point has depth zero, and a plain perspective divide by that depth would give infinity.
    const Vector3 p = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p.z, 0);
}

}  // namespace
