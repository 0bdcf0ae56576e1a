/*
 * Checks the 2D circle query: which shapes it finds, in what order, and how it treats layers,
 * disabled or empty shapes and a full buffer. Tests place colliders with At and ask through Query,
 * mostly without stepping the world, since a query takes in the current poses and settings by
 * itself. Expected results are lists of collider pointers or plain counts.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

GameObject& At(const char* name, Vector3 position) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    return go;
}

struct Physics2DTest : ::testing::Test {
    testsupport::TestWorld world;
    // The default mask of -1 has its bits all set, so it lets through colliders on any layer.
    std::vector<Collider2D*> Query(Vector2 c, float r, int mask = -1) {
        return Physics2D::Get().OverlapCircleAll(c, r, mask);
    }
};

TEST_F(Physics2DTest, ACircleFindsTheShapesItOverlapsOrTouchesOldestFirst) {
    auto& box = At("box", {0, 0, 5}).AddComponent<BoxCollider2D>();  // z plays no part
    box.SetSize({2, 1});
    auto& circle = At("circle", {2, 0, 0}).AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    struct Case {
        Vector2 centre;
        float radius;
        std::vector<Collider2D*> expected;
    };
    // The box spans x from -1 to 1 and y from -0.5 to 0.5, and the circle begins at x = 1.5. A
    // query at x = 1.25 with radius 0.25 reaches exactly 1 and 1.5, and touching counts. The point
    // {1.2, 0.8} lies about 0.36 from the corner {1, 0.5}, beyond its radius of 0.1. A negative
    // radius finds nothing.
    const Case cases[] = {
        {{0, 0}, 0.01f, {&box}},
        {{1.25f, 0}, 0.25f, {&box, &circle}},  // touches the box's edge and the circle's
        {{1.2f, 0.8f}, 0.1f, {}},              // beside the box's corner, no skin added to it
        {{5, 5}, 1, {}},
        {{0, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.radius);
        // The vectors are compared in order, so this also checks that the older box comes before
        // the circle.
        EXPECT_EQ(Query(c.centre, c.radius), c.expected);
    }
}

TEST_F(Physics2DTest, PosesScalesOffsetsAndLayersAreTakenInByTheNextQuery) {
    GameObject& go = At("box", {0, 0, 0});
    auto& box = go.AddComponent<BoxCollider2D>();
    // The box reaches only y = 0.1 as made. Turned by 90 degrees it reaches y = 2 and covers 1.5,
    // and scaled by 10 in y it reaches 1 and covers 0.9.
    box.SetSize({4, 0.2f});
    EXPECT_EQ(Query({0, 1.5f}, 0.01f).size(), 0u);
    go.GetTransform().SetRotation(Quaternion::Euler({0, 0, 90}));
    EXPECT_EQ(Query({0, 1.5f}, 0.01f).size(), 1u);
    go.GetTransform().SetRotation(Quaternion::Identity());
    go.GetTransform().SetLocalScale({1, 10, 1});
    EXPECT_EQ(Query({0, 0.9f}, 0.01f).size(), 1u);
    go.GetTransform().SetLocalScale({1, 1, 1});
    box.SetOffset({10, 0});
    EXPECT_EQ(Query({0, 0}, 0.01f).size(), 0u);
    EXPECT_EQ(Query({10, 0}, 0.01f).size(), 1u);
    go.SetLayer(3);
    EXPECT_EQ(Query({10, 0}, 0.01f, 1 << 3).size(), 1u);
    EXPECT_EQ(Query({10, 0}, 0.01f, 1 << 2).size(), 0u);
}

TEST_F(Physics2DTest, DisabledDestroyedAndZeroSizedCollidersAreNotFoundAndBadSizesAreRefused) {
    auto& a = At("a", {0, 0, 0}).AddComponent<CircleCollider2D>();
    GameObject& b = At("b", {0, 0, 0});
    b.AddComponent<CircleCollider2D>();
    auto& flat = At("flat", {0, 0, 0}).AddComponent<BoxCollider2D>();
    // A height of zero is accepted without an error, but the shape overlaps nothing, so the query
    // finds two colliders and not three.
    flat.SetSize({1, 0});
    EXPECT_EQ(Query({0, 0}, 0.1f).size(), 2u);
    a.SetEnabled(false);
    Destroy(&b);
    // Destroy does its work later, so a frame must pass before b is gone.
    world.StepFrames(1);
    EXPECT_TRUE(Query({0, 0}, 0.1f).empty());
    // Only flat is left in the count: a is disabled and b destroyed. Being impossible to find does
    // not take a collider out of the count.
    EXPECT_EQ(Physics2D::Get().ColliderCount(), 1u);
    a.SetEnabled(true);
    EXPECT_EQ(Query({0, 0}, 0.1f), (std::vector<Collider2D*>{&a}));

    LogCapture log;
    a.SetRadius(-1);
    a.SetOffset({Mathf::Infinity, 0});
    flat.SetSize({-1, 1});
    EXPECT_EQ(log.Count(LogKind::Error), 3u);
    EXPECT_FLOAT_EQ(a.Radius(), 0.5f);
}

TEST_F(Physics2DTest, TheBufferFormStopsAtTheBuffersSize) {
    for (int i = 0; i < 5; ++i) At("c", {0, 0, 0}).AddComponent<CircleCollider2D>();
    std::array<Collider2D*, 3> buffer{};
    // Five circles overlap, but the result is the number written to the buffer, here 3, and not
    // the number that would match.
    EXPECT_EQ(Physics2D::Get().OverlapCircleAll({0, 0}, 1, buffer), 3u);
    EXPECT_EQ(Query({0, 0}, 1).size(), 5u);
}

}  // namespace
}  // namespace engine
