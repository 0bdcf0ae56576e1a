/*
 * Walks one overlay camera through joining a base camera's stack, being refused a second time,
 * being removed, and being destroyed while still listed.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(CameraStack, OverlaysJoinOnceAndReadAsGoneWhenTornDown) {
    testsupport::TestWorld world;
    auto& main = GameObject::Create("main").AddComponent<Camera>();
    GameObject& uiObject = GameObject::Create("ui");
    auto& ui = uiObject.AddComponent<Camera>();
    ui.SetRenderType(CameraRenderType::Overlay);
    EXPECT_EQ(main.RenderType(), CameraRenderType::Base);
    EXPECT_TRUE(main.AddToStack(&ui));
    EXPECT_FALSE(main.AddToStack(&ui));
    EXPECT_FALSE(main.AddToStack(&main));
    EXPECT_FALSE(main.AddToStack(nullptr));
    EXPECT_EQ(main.Stack().size(), 1u);
    EXPECT_TRUE(main.StackContains(&ui));
    main.RemoveFromStack(&ui);
    EXPECT_FALSE(main.StackContains(&ui));
    main.AddToStack(&ui);
    DestroyImmediate(&uiObject);
    // The destroyed overlay keeps its slot, so front() has an entry to return, and that entry
    // tests false.
    EXPECT_FALSE(main.Stack().front());
    // Asking for null must not match the dead entry, though it reads as null.
    EXPECT_FALSE(main.StackContains(nullptr));
}

}  // namespace
}  // namespace engine
