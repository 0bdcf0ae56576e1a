/*
 * Checks that a spline container answers in world space, so moving, scaling or turning its object
 * changes length, positions and tangents without the spline being set again.
 */
#include "engine/geometry/SplineContainer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::Spline;
using engine::Vector3;

TEST(SplineContainerTest, ThePathFollowsItsObjectInWorldSpace) {
    testsupport::TestWorld world;
    auto& go = engine::GameObject::Create("path");
    auto& path = go.AddComponent<engine::SplineContainer>();
    path.SetSpline(Spline({{0, 0, 0}, {10, 0, 0}}, false));
    EXPECT_NEAR(path.CalculateLength(), 10.0f, 1e-4f);

    go.GetTransform().SetPosition({1, 2, 3});
    go.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path.CalculateLength(), 20.0f, 1e-3f);
    // Halfway is 5 in local space; the scale doubles it and the position adds 1, so x is 5 * 2 + 1
    // = 11.
    EXPECT_NEAR(path.EvaluatePosition(0.5f).x, 11.0f, 0.01f);
    EXPECT_EQ(path.EvaluatePosition(0).y, 2.0f);

    go.GetTransform().SetEulerAngles({0, 90, 0});  // +x turns to -z
    EXPECT_NEAR(path.EvaluateTangent(0.5f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(path.EvaluatePosition(1).z, 3.0f - 20.0f, 0.01f);
    EXPECT_FALSE(path.Closed());
}

}  // namespace
