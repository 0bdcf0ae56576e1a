/*
 * Tests the renderer, layer and component helpers and the search for children by name on one small
 * object tree. The fixture builds the tree anew for each test, with everything on layer 2 and one
 * branch inactive. The layer tests follow a round trip: setting a layer returns records of the old
 * values in depth-first order, and ResetLayers takes those records to put them back.
 */
#include "velmora/Core/ObjectLayer/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::GameObjectExtensions;
using velmora::TransformExtensions;

// root (renderer) -> a (renderer) -> a1 (renderer); root -> off (inactive, renderer); root -> b
struct GameObjectExtensionsTest : ::testing::Test {
    testsupport::TestWorld world;
    engine::GameObject* root = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* a1 = nullptr;
    engine::GameObject* off = nullptr;
    engine::GameObject* b = nullptr;

    void SetUp() override {
        root = &engine::GameObject::Create("root");
        root->AddComponent<engine::MeshRenderer>();
        a = &engine::GameObject::Create("a", root);
        a->AddComponent<engine::MeshRenderer>();
        a1 = &engine::GameObject::Create("a1", a);
        // A different renderer type from the others, so the searches must match through the common
        // Renderer base.
        a1->AddComponent<engine::SkinnedMeshRenderer>();
        off = &engine::GameObject::Create("off", root);
        off->AddComponent<engine::MeshRenderer>();
        off->SetActive(false);
        b = &engine::GameObject::Create("b", root);
        // A shared starting layer makes a change visible, and the inactive object can be shown to
        // have kept it.
        for (engine::GameObject* g : {root, a, a1, off, b}) g->SetLayer(2);
    }
};

TEST_F(GameObjectExtensionsTest, RenderablesAreFoundDepthFirstWithoutInactiveOnesAndAMissingRootGivesNone) {
    EXPECT_TRUE(GameObjectExtensions::HasRenderer(root));
    EXPECT_FALSE(GameObjectExtensions::HasRenderer(b));
    EXPECT_FALSE(GameObjectExtensions::HasRenderer(nullptr));
    EXPECT_EQ(GameObjectExtensions::GetAllRenderableGameObjects(root),
              (std::vector<engine::GameObject*>{root, a, a1}));
    EXPECT_TRUE(GameObjectExtensions::GetAllRenderableGameObjects(nullptr).empty());
    // A missing root yields an empty record list, which a caller can pass on without a check of
    // its own.
    EXPECT_TRUE(GameObjectExtensions::SetLayerForAllRenderableGameObjects(nullptr, 5).empty());
}

TEST_F(GameObjectExtensionsTest, LayersSetForRenderablesComeBackAndADestroyedObjectIsSkipped) {
    // Gives a its own layer, so that restoring one common value to everything would fail:
    // records[1] must hold 3, not 2.
    a->SetLayer(3);
    const auto records = GameObjectExtensions::SetLayerForAllRenderableGameObjects(root, 9);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].second, 3);
    for (engine::GameObject* g : {root, a, a1}) EXPECT_EQ(g->Layer(), 9);
    EXPECT_EQ(off->Layer(), 2);

    // The record for a1 now refers to a destroyed object; ResetLayers has to step over it and
    // still restore root to 2 and a to 3.
    engine::DestroyImmediate(a1);
    GameObjectExtensions::ResetLayers(records);
    EXPECT_EQ(root->Layer(), 2);
    EXPECT_EQ(a->Layer(), 3);
}

TEST_F(GameObjectExtensionsTest, RemoveComponentDestroysTheFirstOneOrReportsThatThereIsNone) {
    EXPECT_FALSE(GameObjectExtensions::RemoveComponent<engine::Renderer>(*b));
    EXPECT_TRUE(GameObjectExtensions::RemoveComponent<engine::Renderer>(*a));
    EXPECT_FALSE(GameObjectExtensions::RemoveComponent<engine::Renderer>(*a));  // already on its way
    // Removal is a request until the frame ends, so the renderer is checked for absence after a
    // frame.
    world.StepFrames(1);
    EXPECT_FALSE(GameObjectExtensions::HasRenderer(a));
}

TEST_F(GameObjectExtensionsTest, AChildsSubtreeIsSearchedBeforeALaterSiblingAndTheTargetItselfIsNotMatched) {
    // Two objects are now named b: this one at root/a/a1/b and the direct child root/b.
    // Depth-first search meets the deeper one first, where a search level by level would return
    // the direct child.
    engine::GameObject& deep = engine::GameObject::Create("b", a1);  // a grandchild named like a later child
    deep.SetActive(false);
    EXPECT_EQ(TransformExtensions::GetChildOrGrandChildByName(root->GetTransform(), "b"),
              &deep.GetTransform());
    EXPECT_EQ(TransformExtensions::GetChildOrGrandChildByName(root->GetTransform(), "root"), nullptr);
    // The comparison is case-sensitive, so B does not find b.
    EXPECT_EQ(TransformExtensions::GetChildOrGrandChildByName(root->GetTransform(), "B"), nullptr);
    EXPECT_EQ(TransformExtensions::GetChildOrGrandChildByName(root->GetTransform(), "off"),
              &off->GetTransform());
}

}  // namespace
