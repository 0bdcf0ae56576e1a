#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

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
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::Main(), &first);

    // Looked up on every call: it follows switching, retagging and destruction.
    first.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &second);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &disabled);
    world.DestroyImmediate(disabled.GetGameObject());
    EXPECT_EQ(Camera::Main(), &second);
    untagged.GetGameObject().SetTag("MainCamera");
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
    DontDestroyOnLoad(kept.GetGameObject());
    GameObject& holder = GameObject::Create("holder");
    Camera& child = GameObject::Create("child", &holder).AddComponent<Camera>();
    child.GetGameObject().SetTag("MainCamera");
    world.DestroyImmediate(first.GetGameObject());
    world.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Camera::Main(), &child);
    holder.SetActive(false);
    EXPECT_EQ(Camera::Main(), &kept);
}

TEST(Camera, MainWithoutAWorldIsNull) {
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
