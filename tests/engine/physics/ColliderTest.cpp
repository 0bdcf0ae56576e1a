/*
 * Checks how the 3D colliders guard their settings, how direction and scale shape a capsule, and
 * what changes when a trigger turns solid. Results are read through getters and the warning count,
 * through overlap queries with a tiny sphere, and through where a ball stands after some steps.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

TEST(ColliderTest, BadSizesAreRefused) {
    World world;
    GameObject& go = GameObject::Create("shapes");
    auto& sphere = go.AddComponent<SphereCollider>();
    auto& capsule = go.AddComponent<CapsuleCollider>();
    auto& box = go.AddComponent<BoxCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    // Six refused calls follow, each keeping the default value and logging one warning. One bad
    // component refuses a whole vector, as with the box size {1, -1, 1}.
    sphere.SetRadius(-1);
    sphere.SetCenter({0, nan, 0});
    capsule.SetRadius(nan);
    capsule.SetHeight(-2);
    capsule.SetDirection(3);
    box.SetSize({1, -1, 1});
    EXPECT_EQ(0.5f, sphere.Radius());
    EXPECT_EQ(Vector3::Zero(), sphere.Center());
    EXPECT_EQ(0.5f, capsule.Radius());
    EXPECT_EQ(2.0f, capsule.Height());
    EXPECT_EQ(1, capsule.Direction());
    EXPECT_EQ(Vector3::One(), box.Size());
    EXPECT_EQ(6u, log.Count(LogKind::Warning));
}

TEST(ColliderTest, CapsuleLiesAlongItsDirectionAndScales) {
    struct Case {
        int Direction;
        Vector3 Scale;
        Vector3 Probe;  // a point just inside the capsule's end, or outside it
        bool Inside;
    };
    // With the default radius 0.5 and height 2 the capsule ends 1 unit from its centre, so 0.95
    // along the direction is inside and 0.95 across it is outside. Scale {1, 2, 1} moves the end
    // of a y capsule out to 2, which takes in 1.9, and scale {2, 1, 1} widens the radius to 1,
    // which takes in 0.9.
    for (const Case& c :
         {Case{1, Vector3::One(), {0, 0.95f, 0}, true}, Case{1, Vector3::One(), {0.95f, 0, 0}, false},
          Case{0, Vector3::One(), {0.95f, 0, 0}, true}, Case{2, Vector3::One(), {0, 0, 0.95f}, true},
          Case{1, {1, 2, 1}, {0, 1.9f, 0}, true}, Case{1, {2, 1, 1}, {0.9f, 0, 0}, true}}) {
        SCOPED_TRACE(c.Direction);
        testsupport::TestWorld world;
        GameObject& go = physicstest::Make("capsule", Vector3::Zero());
        go.GetTransform().SetLocalScale(c.Scale);
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetDirection(c.Direction);
        EXPECT_EQ(c.Inside, !PhysicsWorld::Get().OverlapSphere(c.Probe, 0.01f).empty());
    }
}

TEST(ColliderTest, TurningATriggerIntoASolidSwapsItsContactKind) {
    testsupport::TestWorld world;
    BoxCollider& box = physicstest::Box({0, 0, 0}, {1, 1, 1});
    box.SetIsTrigger(true);
    Rigidbody& ball = physicstest::Ball({0, 0, 0}, 0.2f);
    // Without gravity only the contact can move the ball, so its position tells a trigger from a
    // solid.
    ball.SetUseGravity(false);
    world.StepFrames(1, physicstest::FixedStep);
    PhysicsWorld& physics = PhysicsWorld::Get();
    EXPECT_EQ(1u, physics.ContactPairCount());
    EXPECT_EQ(Vector3::Zero(), ball.GetTransform().Position()) << "a trigger does not push";

    box.SetIsTrigger(false);
    world.StepFrames(5, physicstest::FixedStep);
    EXPECT_NE(Vector3::Zero(), ball.GetTransform().Position()) << "a solid box pushes the ball out";
}

}  // namespace
}  // namespace engine
