#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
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
    a.SharedMaterials()[0]->SetShader(shader);
    EXPECT_EQ(b.SharedMaterials()[0]->GetShader(), shader);
}

TEST(RendererTest, ATrailIsClearedAndSwitchedWithoutDisappearing) {
    testsupport::TestWorld world;
    auto& t = engine::GameObject::Create("trail").AddComponent<engine::TrailRenderer>();
    EXPECT_TRUE(t.IsEmitting());
    EXPECT_EQ(t.LastClearFrame(), -1);
    world.StepFrames(3);
    t.Clear();
    EXPECT_EQ(t.LastClearFrame(), 3);
    t.SetEmitting(false);
    EXPECT_FALSE(t.IsEmitting());
    EXPECT_TRUE(t.IsVisible());
}

}  // namespace
