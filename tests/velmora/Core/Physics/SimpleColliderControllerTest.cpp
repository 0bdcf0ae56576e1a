/*
 * Tests how SimpleColliderController keeps its lists of current trigger and collision contacts.
 * Some tests call the enter and exit handlers directly, which fixes the order of events without
 * physics. Others place overlapping spheres and step the world so that the physics sends the
 * events. An enter appends an entry and an exit takes one away, so an entry whose object was
 * destroyed stays until something removes it.
 */
#include "velmora/Core/Physics/SimpleColliderController.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using velmora::SimpleColliderController;

// The float 0.02f widened to double is slightly less than the double 0.02; starting from the float
// gives exactly the value of a float time step.
constexpr double FixedStep = static_cast<double>(0.02f);

// The position is set before the collider is added, so the collider does not first exist at the
// origin, where it could touch another one.
engine::SphereCollider& Sphere(const char* name, engine::Vector3 at, bool trigger) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    auto& s = go.AddComponent<engine::SphereCollider>();
    s.SetIsTrigger(trigger);
    return s;
}

TEST(SimpleColliderControllerTest, AControllerWithNoContactsReportsNone) {
    testsupport::TestWorld world;
    auto& c = engine::GameObject::Create("c").AddComponent<SimpleColliderController>();
    EXPECT_EQ(c.TriggerEventCount(), 0u);
    EXPECT_EQ(c.CollisionEventCount(), 0u);
    EXPECT_FALSE(c.IsHasTriggerEvent());
    EXPECT_FALSE(c.IsHasCollisionEvent());
}

TEST(SimpleColliderControllerTest, EnteringTwiceAndLeavingOnceLeavesOneEntry) {
    testsupport::TestWorld world;
    auto& c = engine::GameObject::Create("c").AddComponent<SimpleColliderController>();
    auto& other = Sphere("other", {5, 0, 0}, true);
    auto& third = Sphere("third", {9, 0, 0}, true);
    c.OnTriggerEnter(other);
    c.OnTriggerEnter(third);
    c.OnTriggerEnter(other);
    // The list is other, third, other. The exit removes the first match and keeps the order of the
    // rest, which leaves third, other.
    c.OnTriggerExit(other);
    ASSERT_EQ(c.TriggerEventCount(), 2u);
    EXPECT_TRUE(c.IsHasTriggerEvent());
    EXPECT_EQ(c.TriggerColliders[0].Get(), &third);
    EXPECT_EQ(c.TriggerColliders[1].Get(), &other);
}

TEST(SimpleColliderControllerTest, ACollisionEndRemovesTheEntryOfTheSameOtherColliderEvenInANewRecord) {
    testsupport::TestWorld world;
    auto& c = engine::GameObject::Create("c").AddComponent<SimpleColliderController>();
    auto& a = Sphere("a", {5, 0, 0}, false);
    auto& b = Sphere("b", {9, 0, 0}, false);
    // The contact point is given distinct values so that the stored copy can be checked; the end
    // record further down leaves it at zero.
    engine::Collision startA{&a, nullptr, &a.GetGameObject(), {1, 2, 3}, {0, 1, 0}, 1};
    engine::Collision startB{&b, nullptr, &b.GetGameObject(), {}, {}, 1};
    c.OnCollisionEnter(startA);
    c.OnCollisionEnter(startB);
    ASSERT_EQ(c.CollisionEventCount(), 2u);
    EXPECT_EQ(c.Collisions[0].OtherColliderId, a.GetInstanceID());
    EXPECT_EQ(c.Collisions[0].Point, (engine::Vector3{1, 2, 3}));

    const engine::Collision endA{&a, nullptr, &a.GetGameObject(), {}, {}, 0};  // another record
    // The end record differs from startA in its point and count, so the match has to rest on the
    // other collider and not on the whole record.
    c.OnCollisionExit(endA);
    ASSERT_EQ(c.CollisionEventCount(), 1u);
    EXPECT_EQ(c.Collisions[0].OtherCollider.Get(), &b);
    c.OnCollisionExit(endA);  // nothing left for a
    EXPECT_EQ(c.CollisionEventCount(), 1u);
}

TEST(SimpleColliderControllerTest, AnObjectDestroyedInsideTheTriggerStaysListedAndReadsAsMissing) {
    testsupport::TestWorld world;
    auto& zone = Sphere("zone", {0, 0, 0}, true);
    auto& c = zone.GetGameObject().AddComponent<SimpleColliderController>();
    // The centres are 0.2 apart, so the two spheres overlap and the first step reports the
    // contact.
    auto& visitor = Sphere("visitor", {0.2f, 0, 0}, false);
    world.StepFrames(1, FixedStep);
    ASSERT_EQ(c.TriggerEventCount(), 1u);
    EXPECT_EQ(c.TriggerColliders[0].Get(), &visitor);

    engine::Destroy(&visitor.GetGameObject());
    // The entry outlives its collider: the count stays 1 while the handle reads as missing. Code
    // that walks TriggerColliders must therefore test each handle before using it.
    world.StepFrames(3, FixedStep);
    ASSERT_EQ(c.TriggerEventCount(), 1u);
    EXPECT_FALSE(c.TriggerColliders[0]);
    EXPECT_TRUE(c.IsHasTriggerEvent());
}

TEST(SimpleColliderControllerTest, ATriggerLeftIsNoLongerListedAndDisablingClearsNothing) {
    testsupport::TestWorld world;
    auto& zone = Sphere("zone", {0, 0, 0}, true);
    auto& c = zone.GetGameObject().AddComponent<SimpleColliderController>();
    auto& visitor = Sphere("visitor", {0.2f, 0, 0}, false);
    world.StepFrames(1, FixedStep);
    ASSERT_EQ(c.TriggerEventCount(), 1u);
    // Turning the component off and on must neither drop the entry nor add a second one for the
    // visitor still inside.
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_EQ(c.TriggerEventCount(), 1u);

    // Ten units away the spheres no longer overlap, so the next step sends the exit that removes
    // the entry.
    visitor.GetTransform().SetPosition({10, 0, 0});
    world.StepFrames(1, FixedStep);
    EXPECT_EQ(c.TriggerEventCount(), 0u);
}

}  // namespace
