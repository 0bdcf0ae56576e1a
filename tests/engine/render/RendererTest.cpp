/*
 * Checks what renderers report: when they are visible, how they share materials, how a trail is
 * cleared, and how local bounds become world bounds. Each test builds its objects in a fresh test
 * world and reads the results straight back from the components.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(RendererTest, ARendererIsShownWhileEnabledOnAnActiveObject) {
    testsupport::TestWorld world;
    auto& go = engine::GameObject::Create("model");
    auto& r = go.AddComponent<engine::SkinnedMeshRenderer>();
    EXPECT_TRUE(r.IsVisible());
    r.SetEnabled(false);
    EXPECT_FALSE(r.IsVisible());
    r.SetEnabled(true);
    go.SetActive(false);
    EXPECT_FALSE(r.IsVisible());
    // The renderer's own flag is separate from its object's active state, so it shows again once
    // the object is reactivated.
    EXPECT_TRUE(r.IsEnabled());
    EXPECT_EQ(r.LightmapIndex(), -1);
    EXPECT_EQ(r.LightmapScaleOffset(), (engine::Vector4{1, 1, 0, 0}));
}

TEST(RendererTest, MaterialsAreSharedAndShadersFoundByName) {
    testsupport::TestWorld world;
    auto shader = engine::AssetDatabase::Create<engine::Shader>("Test/RendererTestLit");
    EXPECT_EQ(engine::Shader::Find("Test/RendererTestLit"), shader);
    EXPECT_EQ(engine::Shader::Find("Test/NoSuchShader"), nullptr);
    auto material = engine::AssetDatabase::Create<engine::Material>();
    auto& a = engine::GameObject::Create("a").AddComponent<engine::MeshRenderer>();
    auto& b = engine::GameObject::Create("b").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterials({material});
    b.SetSharedMaterials({material});
    // The shader is changed through a and read through b. This works only because both lists point
    // to the same material, not to copies.
    a.SharedMaterials()[0]->SetShader(shader);
    EXPECT_EQ(b.SharedMaterials()[0]->GetShader(), shader);
}

TEST(RendererTest, ATrailIsClearedAndSwitchedWithoutDisappearing) {
    testsupport::TestWorld world;
    auto& t = engine::GameObject::Create("trail").AddComponent<engine::TrailRenderer>();
    EXPECT_TRUE(t.IsEmitting());
    // The value -1 means never cleared, which keeps it apart from a clear in frame 0.
    EXPECT_EQ(t.LastClearFrame(), -1);
    world.StepFrames(3);
    t.Clear();
    EXPECT_EQ(t.LastClearFrame(), 3);
    t.SetEmitting(false);
    EXPECT_FALSE(t.IsEmitting());
    // Turning emission off does not hide the renderer.
    EXPECT_TRUE(t.IsVisible());
}

}  // namespace

namespace {

TEST(RendererBoundsTest, WorldBoundsHoldTheLocalBoxCarriedThroughTheTransform) {
    testsupport::TestWorld world;
    engine::GameObject& go = engine::GameObject::Create("r");
    auto& r = go.AddComponent<engine::MeshRenderer>();
    // Until local bounds are set, the box has no size.
    EXPECT_EQ(r.GetBounds().Size, engine::Vector3::Zero());
    // Centre (0, 1, 0) and size (2, 2, 4). Scaling x by 2 gives (4, 2, 4), then the quarter turn
    // about y swaps x and z. Scaling after the turn would give 8 by 2 across x and z instead.
    r.SetLocalBounds({{0, 1, 0}, {2, 2, 4}});
    go.GetTransform().SetPosition({10, 0, 0});
    go.GetTransform().SetLocalScale({2, 1, 1});
    go.GetTransform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    const engine::Bounds b = r.GetBounds();
    // The local centre lies on the turning axis, so only the position moves it, to (10, 1, 0).
    EXPECT_NEAR(b.Center.x, 10, 1e-5f);
    EXPECT_NEAR(b.Center.y, 1, 1e-5f);
    EXPECT_NEAR(b.Size.x, 4, 1e-5f);  // the local z extent, turned onto x
    EXPECT_NEAR(b.Size.y, 2, 1e-5f);
    EXPECT_NEAR(b.Size.z, 4, 1e-5f);  // the scaled local x extent
}

}  // namespace
