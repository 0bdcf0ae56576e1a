/*
 * Checks how canvas groups on an object and its ancestors combine into a single answer for one UI
 * object: may it be interacted with, does it take raycasts, how opaque is it. The fixture builds a
 * three-level chain of objects, and the tests put groups on the upper levels and then query the
 * bottom one, which never has a group of its own.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class CanvasGroupTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the world exists before the objects are created
    // and each parent before its child.
    World world;
    GameObject& root = GameObject::Create("root");
    GameObject& panel = GameObject::Create("panel", &root);
    GameObject& button = GameObject::Create("button", &panel);
};

TEST_F(CanvasGroupTest, WithoutGroupsEverythingIsAllowed) {
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(button));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(button));
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(button), 1);
}

TEST_F(CanvasGroupTest, AncestorGroupsApplyUntilOneIgnoresItsParents) {
    auto& top = root.AddComponent<CanvasGroup>();
    top.SetInteractable(false);
    top.SetBlocksRaycasts(false);
    top.SetAlpha(0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(button));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(button));
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(button), 0.5f);

    auto& mid = panel.AddComponent<CanvasGroup>();
    mid.SetAlpha(0.5f);
    // Alphas multiply along the chain: 0.5 on the root times 0.5 on the panel gives 0.25.
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(button), 0.25f);
    mid.SetIgnoreParentGroups(true);  // the root's group no longer reaches below the panel
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(button));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(button));
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(button), 0.5f);
    // Ignoring parents works from the panel downward, so the root still obeys its own group.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(root));
}

TEST_F(CanvasGroupTest, ADisabledGroupHasNoEffect) {
    auto& g = panel.AddComponent<CanvasGroup>();
    g.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(button));
    g.SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(button));
}

TEST_F(CanvasGroupTest, AlphaIsClampedAndDefaultsAreOpenAndOpaque) {
    auto& g = panel.AddComponent<CanvasGroup>();
    EXPECT_EQ(g.Alpha(), 1);
    EXPECT_TRUE(g.Interactable() && g.BlocksRaycasts() && !g.IgnoreParentGroups());
    g.SetAlpha(3);
    EXPECT_EQ(g.Alpha(), 1);
    g.SetAlpha(-1);
    EXPECT_EQ(g.Alpha(), 0);
}

}  // namespace
