/*
 * Checks how RichText turns marked-up text into plain characters and a vertex mesh, and when it
 * rebuilds that mesh. Setting text only marks the object as changed; the rebuild and its
 * notification come with the next frame or at once through ForceMeshUpdate.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(RichText, MarkupIsTakenOutAndEachVisibleCharacterGetsAQuad) {
    testsupport::TestWorld world;
    auto& text = GameObject::Create("label").AddComponent<RichText>();
    text.SetFontSize(10);
    // The unknown tag stays as text, so six characters remain. Each is 6 wide at this size, giving
    // a total width of 36.
    text.SetText("<b>A</b> <color=#ff0000>b</color><x>");
    text.ForceMeshUpdate();
    EXPECT_EQ(text.ParsedText(), "A b<x>");
    ASSERT_EQ(text.CharacterCount(), 6);
    EXPECT_EQ(text.CharacterInfo(0).Character, U'A');
    EXPECT_TRUE(text.CharacterInfo(0).IsVisible);
    EXPECT_FALSE(text.CharacterInfo(1).IsVisible);
    // The space has no quad, so b's vertices follow directly after A's four; five visible
    // characters make 20 vertices.
    EXPECT_EQ(text.CharacterInfo(2).VertexIndex, 4);
    EXPECT_EQ(text.Vertices().size(), 20u);
    // b: the third character, from x = 12 to 18, y = -2 to 8, in the stored corner order.
    const auto& v = text.Vertices();
    EXPECT_FLOAT_EQ(v[4].x, 12);
    EXPECT_FLOAT_EQ(v[4].y, -2);
    EXPECT_FLOAT_EQ(v[5].y, 8);
    EXPECT_FLOAT_EQ(v[6].x, 18);
    EXPECT_FLOAT_EQ(text.BoundsMin().x, 0);
    EXPECT_FLOAT_EQ(text.BoundsMax().x, 36);
}

TEST(RichText, AChangeRebuildsTheMeshAfterTheLateUpdatesAndNotifiesOnce) {
    testsupport::TestWorld world;
    auto& text = GameObject::Create("label").AddComponent<RichText>();
    std::vector<RichText*> changed;
    RichText::TextChanged().Add([&](RichText* t) { changed.push_back(t); });
    text.SetText("hi");
    text.SetText("hey");
    EXPECT_TRUE(text.HavePropertiesChanged());
    // The mesh is still the old, empty one until the frame runs, and two changes within a frame
    // cause one rebuild.
    EXPECT_EQ(text.CharacterCount(), 0);
    world.StepFrames(1);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], &text);
    EXPECT_EQ(text.CharacterCount(), 3);
    EXPECT_FALSE(text.HavePropertiesChanged());
    world.StepFrames(1);
    EXPECT_EQ(changed.size(), 1u);
    // A forced update notifies even though nothing has changed.
    text.ForceMeshUpdate();
    EXPECT_EQ(changed.size(), 2u);
}

TEST(RichText, AWarmRebuildAllocatesNothing) {
    testsupport::TestWorld world;
    auto& text = GameObject::Create("label").AddComponent<RichText>();
    text.SetText("score 120");
    world.StepFrames(2);
    testsupport::AllocationCount count;
    // Marks the same text as changed, so the rebuild runs at a size its buffers have already held.
    text.SetHavePropertiesChanged(true);
    world.StepFrames(1);
    EXPECT_EQ(count.Made(), 0);
}

}  // namespace
}  // namespace engine
