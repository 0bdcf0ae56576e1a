/*
 * Checks the queries of the physics world and how colliders attach to bodies. Queries are asked
 * right after the scene is built or changed, without a step, because they must see colliders as
 * they stand. The attachment and gravity tests do step the world, since they tell a static
 * collider from one in a body by whether it moves. The world is reached through
 * PhysicsWorld::Get(), so each test first makes the test world that its objects and queries live
 * in.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::Box;
using physicstest::FixedStep;

// Compares addresses and ignores order, for queries whose result order is not being checked.
bool Holds(const std::vector<Collider*>& found, const Collider& c) {
    return std::find(found.begin(), found.end(), &c) != found.end();
}

TEST(PhysicsWorldTest, OverlapSphereFiltersByLayerMaskAndTriggers) {
    testsupport::TestWorld world;
    BoxCollider& plain = Box({0, 0, 0}, {1, 1, 1}, 0);
    BoxCollider& third = Box({0.2f, 0, 0}, {1, 1, 1}, 3);
    BoxCollider& trigger = Box({0, 0.2f, 0}, {1, 1, 1}, 5);
    trigger.SetIsTrigger(true);
    Box({10, 0, 0}, {1, 1, 1}, 0);  // far away
    PhysicsWorld& physics = PhysicsWorld::Get();

    struct Case {
        int Mask;
        QueryTriggers Triggers;
        std::vector<const Collider*> Expected;
    };
    // The mask has one bit per layer: (1 << 0) | (1 << 5) lets through layers 0 and 5, so plain
    // and trigger are found. Layer 5 alone with triggers ignored leaves nothing.
    for (const Case& c : {Case{AllLayers, QueryTriggers::Collide, {&plain, &third, &trigger}},
                          Case{AllLayers, QueryTriggers::Ignore, {&plain, &third}},
                          Case{1 << 3, QueryTriggers::Collide, {&third}},
                          Case{(1 << 0) | (1 << 5), QueryTriggers::Collide, {&plain, &trigger}},
                          Case{1 << 5, QueryTriggers::Ignore, {}}, Case{0, QueryTriggers::Collide, {}}}) {
        SCOPED_TRACE(c.Mask);
        const std::vector<Collider*> found = physics.OverlapSphere({0, 0, 0}, 0.3f, c.Mask, c.Triggers);
        // The equal size together with the lookups below shows that nothing extra was found.
        EXPECT_EQ(c.Expected.size(), found.size());
        for (const Collider* e : c.Expected) EXPECT_TRUE(Holds(found, *e));
    }
}

TEST(PhysicsWorldTest, OverlapIntoBufferStopsAtItsSizeAndReportsEachColliderOnce) {
    testsupport::TestWorld world;
    for (int i = 0; i < 3; ++i) Box({0.1f * static_cast<float>(i), 0, 0}, {1, 1, 1});
    // A body with two colliders counts as two colliders.
    Rigidbody& body = physicstest::Ball({0, 0.3f, 0}, 0.4f);
    body.SetIsKinematic(true);
    body.GetGameObject().AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    PhysicsWorld& physics = PhysicsWorld::Get();

    std::array<Collider*, 16> buffer{};
    // Three boxes and the two colliders of the one body make five.
    EXPECT_EQ(5u, physics.OverlapSphere({0, 0, 0}, 0.5f, buffer));
    std::array<Collider*, 2> small{};
    EXPECT_EQ(2u, physics.OverlapSphere({0, 0, 0}, 0.5f, small));
    // Both slots must hold different colliders, so one collider cannot fill the buffer twice.
    EXPECT_NE(small[0], small[1]);
}

TEST(PhysicsWorldTest, ThinLongCapsuleFindsWhatLiesAlongIt) {
    testsupport::TestWorld world;
    BoxCollider& ahead = Box({0, 0, 500}, {1, 1, 1});
    // It spans x from 2.5 to 3.5, out of reach of the thin capsule along z, but in the path of the
    // sideways one at z = 5.
    BoxCollider& aside = Box({3, 0, 5}, {1, 1, 1});
    BoxCollider& onLayer4 = Box({0, 0, 50}, {1, 1, 1}, 4);
    Box({0, 0, -5}, {1, 1, 1});  // behind the start
    // A capsule along a touch ray, as the touch picker builds it: 1000 units long, radius 0.01.
    const std::vector<Collider*> found = PhysicsWorld::Get().OverlapCapsule({0, 0, 0}, {0, 0, 1000}, 0.01f);
    EXPECT_EQ(2u, found.size());
    EXPECT_TRUE(Holds(found, ahead));
    EXPECT_TRUE(Holds(found, onLayer4));
    EXPECT_FALSE(Holds(found, aside));
    // Into a fixed buffer, as the picker does, with layer 4 masked out.
    std::array<Collider*, 16> buffer{};
    // ~(1 << 4) sets each bit except that of layer 4. The assert stops the test before buffer[0]
    // is read if nothing was found.
    ASSERT_EQ(1u, PhysicsWorld::Get().OverlapCapsule({0, 0, 0}, {0, 0, 1000}, 0.01f, buffer, ~(1 << 4)));
    EXPECT_EQ(&ahead, buffer[0]);
    const std::vector<Collider*> sideways =
        PhysicsWorld::Get().OverlapCapsule({-10, 0, 5}, {10, 0, 5}, 0.01f);
    EXPECT_EQ((std::vector<Collider*>{&aside}), sideways);
}

TEST(PhysicsWorldTest, RaycastHitsTheNearest) {
    testsupport::TestWorld world;
    BoxCollider& nearBox = Box({0, 0, 5}, {1, 1, 1}, 2);
    BoxCollider& farBox = Box({0, 0, 10}, {1, 1, 1}, 0);
    Rigidbody& body = physicstest::Ball({0, 0, 20}, 0.5f);  // a collider inside a body
    body.SetIsKinematic(true);
    PhysicsWorld& physics = PhysicsWorld::Get();

    RaycastHit hit;
    // The direction has length 2, yet the distance is in world units: the near face lies at 5 -
    // 0.5 = 4.5. The normal points back towards the start of the ray.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(&nearBox, hit.HitCollider);
    EXPECT_NEAR(4.5f, hit.Distance, 1e-4f);
    EXPECT_NEAR(4.5f, hit.Point.z, 1e-4f);
    EXPECT_NEAR(-1.0f, hit.Normal.z, 1e-4f);

    // With layer 2 masked out the ray passes through the near box and meets the far one at 10 -
    // 0.5 = 9.5.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::Forward(), hit, 1e6f, ~(1 << 2)));
    EXPECT_EQ(&farBox, hit.HitCollider);
    EXPECT_NEAR(9.5f, hit.Distance, 1e-4f);

    ASSERT_TRUE(physics.Raycast({0, 0, 15}, Vector3::Forward(), hit));
    EXPECT_EQ(body.GetComponent<SphereCollider>(), hit.HitCollider);
    EXPECT_NEAR(4.5f, hit.Distance, 1e-3f);

    // The nearest face is 4.5 away, beyond the limit of 4. A miss also clears the collider left in
    // hit by the call before.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::Forward(), hit, 4.0f));
    EXPECT_EQ(nullptr, hit.HitCollider);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::Back(), hit));
}

// The colliders of one body may stand on objects of different layers: the mask picks them one by one.
TEST(PhysicsWorldTest, MaskSelectsEachColliderOfABodyByItsOwnLayer) {
    testsupport::TestWorld world;
    Rigidbody& body = physicstest::Ball({0, 0, 5}, 0.5f);  // layer 0, the sphere at the body's origin
    body.SetIsKinematic(true);
    GameObject& wing = GameObject::Create("wing");
    wing.SetParent(&body.GetGameObject(), false);
    wing.SetLayer(3);
    // With the body at z = 5 the wing stands at z = 3. Its near face is at 2.5, in front of the
    // sphere's at 4.5, so an unmasked ray meets the wing first.
    wing.GetTransform().SetLocalPosition({0, 0, -2});
    auto& wingBox = wing.AddComponent<BoxCollider>();
    PhysicsWorld& physics = PhysicsWorld::Get();
    auto* sphere = body.GetComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_EQ(&wingBox, hit.HitCollider);
    EXPECT_NEAR(2.5f, hit.Distance, 1e-3f);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::Forward(), hit, 1e6f, ~(1 << 3)));
    EXPECT_EQ(sphere, hit.HitCollider) << "the ray passes through the masked wing";
    EXPECT_NEAR(4.5f, hit.Distance, 1e-3f);

    EXPECT_EQ((std::vector<Collider*>{&wingBox}),
              physics.OverlapCapsule({0, 0, 0}, {0, 0, 10}, 0.1f, 1 << 3));
    // The wing is on layer 3 and is left out here, although it belongs to the same body as the
    // sphere.
    EXPECT_EQ((std::vector<Collider*>{sphere}), physics.OverlapCapsule({0, 0, 0}, {0, 0, 10}, 0.1f, 1 << 0));
    EXPECT_EQ(2u, physics.OverlapCapsule({0, 0, 0}, {0, 0, 10}, 0.1f).size());
}

TEST(PhysicsWorldTest, BadQueryArgumentsFindNothing) {
    testsupport::TestWorld world;
    Box({0, 0, 0}, {1, 1, 1});
    PhysicsWorld& physics = PhysicsWorld::Get();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    // A sound ray from here along +z would hit the box, so each miss below comes from the bad
    // argument: no direction, a distance of zero or less, or a NaN origin.
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, Vector3::Zero(), hit));
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, Vector3::Forward(), hit, 0));
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, Vector3::Forward(), hit, -1));
    EXPECT_FALSE(physics.Raycast({nan, 0, -5}, Vector3::Forward(), hit));
    // An infinite distance is valid and simply sets no limit.
    EXPECT_TRUE(physics.Raycast({0, 0, -5}, Vector3::Forward(), hit, std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(physics.OverlapSphere({0, nan, 0}, 1).empty());
    EXPECT_TRUE(physics.OverlapCapsule({0, 0, 0}, {0, 0, 1}, nan).empty());
    std::array<Collider*, 4> buffer{};
    EXPECT_EQ(0u, physics.OverlapSphere({0, 0, 0}, -1, buffer));
}

TEST(PhysicsWorldTest, QueriesSeeCollidersAsTheyStandWithoutAStep) {
    testsupport::TestWorld world;
    BoxCollider& box = Box({0, 0, 0}, {1, 1, 1});
    PhysicsWorld& physics = PhysicsWorld::Get();
    EXPECT_EQ(1u, physics.OverlapSphere({0, 0, 0}, 0.1f).size());

    // No step runs between the move and the query, so the query itself must pick up the new
    // position.
    box.GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(1u, physics.OverlapSphere({5, 0, 0}, 0.1f).size());

    // Scale and settings are taken in too.
    box.GetTransform().SetLocalScale({4, 1, 1});
    // Scaled by 4, the box spans x from 3 to 7 and holds 6.8. With its size cut to 0.5 it spans 4
    // to 6, and the probe, reaching down to 6.7, misses it.
    EXPECT_EQ(1u, physics.OverlapSphere({6.8f, 0, 0}, 0.1f).size());
    box.SetSize({0.5f, 1, 1});
    EXPECT_TRUE(physics.OverlapSphere({6.8f, 0, 0}, 0.1f).empty());

    box.SetEnabled(false);
    EXPECT_TRUE(physics.OverlapSphere({5, 0, 0}, 0.1f).empty());
    // Disabling takes the collider out of the world's count as well as out of the queries.
    EXPECT_EQ(0u, physics.ColliderCount());
    box.GetGameObject().SetActive(true);
    box.SetEnabled(true);
    EXPECT_EQ(1u, physics.OverlapSphere({5, 0, 0}, 0.1f).size());
}

TEST(PhysicsWorldTest, ColliderJoinsAndLeavesItsObjectsBody) {
    testsupport::TestWorld world;
    Box({0, -0.5f, 0}, {10, 1, 10});
    GameObject& go = physicstest::Make("crate", {0, 3, 0});
    auto& box = go.AddComponent<BoxCollider>();
    PhysicsWorld& physics = PhysicsWorld::Get();
    world.StepFrames(10, FixedStep);
    // The position is compared exactly, since a collider without a body must not be moved at all.
    EXPECT_EQ(Vector3(0, 3, 0), go.GetTransform().Position()) << "static without a body";
    EXPECT_EQ(nullptr, box.AttachedRigidbody());

    Rigidbody& body = go.AddComponent<Rigidbody>();
    // The new body takes in the collider that was already there at once, before any step.
    EXPECT_EQ(&body, box.AttachedRigidbody());
    world.StepFrames(100, FixedStep);
    EXPECT_NEAR(0.5f, go.GetTransform().Position().y, 0.05f) << "a body now: it fell onto the floor";
    EXPECT_EQ(1u, physics.BodyCount());

    // Disabling the body turns its box into a static collider again, so it hangs at y = 3 where it
    // is put and the body count drops to zero.
    body.SetEnabled(false);
    go.GetTransform().SetPosition({0, 3, 0});
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(Vector3(0, 3, 0), go.GetTransform().Position()) << "static again";
    EXPECT_EQ(0u, physics.BodyCount());
}

TEST(PhysicsWorldTest, ColliderMovedUnderABodyJoinsItAndLeavesWhenMovedOut) {
    testsupport::TestWorld world;
    BoxCollider& plank = Box({0, 3, 0}, {1, 1, 1});
    Rigidbody& cart = physicstest::Ball({5, 3, 0});
    cart.SetUseGravity(false);
    // The plank hangs 5 units to one side. Without a turn of the cart it moves straight down along
    // with it, which the position check below relies on.
    cart.SetFreezeRotation(true);
    world.StepFrames(5, FixedStep);
    EXPECT_EQ(nullptr, plank.AttachedRigidbody());

    // Passing true keeps the plank's world position, so with the cart at x = 5 its local x becomes
    // -5.
    plank.GetGameObject().SetParent(&cart.GetGameObject(), true);
    EXPECT_EQ(&cart, plank.AttachedRigidbody());
    cart.SetVelocity({0, -1, 0});
    world.StepFrames(10, FixedStep);
    // Ten steps of 0.02 s at 1 unit per second lower it by 0.2, to y = 2.8.
    EXPECT_NEAR(3.0f - 10 * FixedStep, plank.GetTransform().Position().y, 1e-4f) << "it rides with the cart";
    EXPECT_EQ(Vector3(-5, 0, 0), plank.GetTransform().LocalPosition());
    EXPECT_LT(cart.CenterOfMass().x, -1.0f) << "the plank weighs in the centre of mass";

    // The cart goes on moving after this, so a plank still attached would leave its place. Its
    // weight goes too, and the centre of mass returns to the ball's own centre.
    plank.GetGameObject().SetParent(nullptr, true);
    const Vector3 left = plank.GetTransform().Position();
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(left, plank.GetTransform().Position()) << "static again";
    EXPECT_EQ(0.0f, cart.CenterOfMass().x);
}

TEST(PhysicsWorldTest, GravityCanBeChanged) {
    testsupport::TestWorld world;
    Rigidbody& body = physicstest::Ball({0, 0, 0});
    // Gravity is cleared before the first step, so the body never gains speed and its position
    // stays exactly zero.
    PhysicsWorld::Get().SetGravity({0, 0, 0});
    EXPECT_EQ(Vector3(0, 0, 0), PhysicsWorld::Get().Gravity());
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(Vector3::Zero(), body.GetTransform().Position());
    // A body that has been at rest must take up the new gravity: ten steps of 0.02 s at 1 m/s^2
    // give 0.2 m/s along x.
    PhysicsWorld::Get().SetGravity({1, 0, 0});
    world.StepFrames(10, FixedStep);
    EXPECT_NEAR(10 * 0.02f, body.Velocity().x, 1e-5f);
}

}  // namespace
}  // namespace engine
