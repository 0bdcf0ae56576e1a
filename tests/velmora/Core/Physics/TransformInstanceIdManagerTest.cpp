/*
 * Follows the static map from transform ids to transforms as tags wake and are destroyed. A tag
 * adds the entry for its object's transform, and its removal takes that entry out again, unless
 * the tag failed to register. The map is reached without an instance, so the last test checks that
 * nothing carries over from one world to the next.
 */
#include "velmora/Core/Physics/TransformInstanceIdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::SimpleTransformInstanceIdTag;
using velmora::TransformInstanceIdManager;

TEST(TransformInstanceIdManagerTest, ATagKeepsItsTransformFoundByIdUntilItsObjectIsDestroyed) {
    testsupport::TestWorld world;
    engine::GameObject& go = engine::GameObject::Create("tagged");
    go.AddComponent<SimpleTransformInstanceIdTag>();
    // The key is the id of the transform, not of the tag or the object; it is read now because go
    // is gone after the Step.
    const auto id = go.GetTransform().GetInstanceID();
    ASSERT_EQ(TransformInstanceIdManager::Map().count(id), 1u);
    EXPECT_EQ(TransformInstanceIdManager::Map().at(id).Get(), &go.GetTransform());

    engine::Destroy(&go);
    world.StepFrames(1);
    EXPECT_EQ(TransformInstanceIdManager::Map().count(id), 0u);
}

TEST(TransformInstanceIdManagerTest, ADuplicateTagFailsAndItsRemovalLeavesTheFirstEntryInPlace) {
    testsupport::TestWorld world;
    engine::GameObject& go = engine::GameObject::Create("tagged");
    go.AddComponent<SimpleTransformInstanceIdTag>();
    auto& second = go.AddComponent<SimpleTransformInstanceIdTag>();  // its Awake fails and is logged
    const auto id = go.GetTransform().GetInstanceID();
    EXPECT_EQ(TransformInstanceIdManager::Map().at(id).Get(), &go.GetTransform());

    // Both tags share one transform and so one key. Erasing by key without regard to ownership
    // would lose the first tag's entry here.
    engine::Destroy(&second);
    world.StepFrames(1);
    ASSERT_EQ(TransformInstanceIdManager::Map().count(id), 1u);
    EXPECT_EQ(TransformInstanceIdManager::Map().at(id).Get(), &go.GetTransform());
}

TEST(TransformInstanceIdManagerTest, ANewWorldStartsWithAnEmptyMap) {
    {
        // The inner block ends this world with its tag still registered, before the next world
        // begins.
        testsupport::TestWorld world;
        engine::GameObject::Create("tagged").AddComponent<SimpleTransformInstanceIdTag>();
        EXPECT_EQ(TransformInstanceIdManager::Map().size(), 1u);
    }
    testsupport::TestWorld world;
    EXPECT_TRUE(TransformInstanceIdManager::Map().empty());
}

}  // namespace
