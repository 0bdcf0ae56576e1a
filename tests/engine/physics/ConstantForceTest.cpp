/*
 * Checks that a ConstantForce accelerates its body on each fixed step while enabled, that it has
 * no effect without a dynamic body, and that it refuses non-finite values. World and relative
 * forces are set on the component, the world is stepped, and the body's velocity or position shows
 * the result.
 */
#include "engine/physics/ConstantForce.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::FixedStep;

TEST(ConstantForceTest, PushesEveryStepWhileEnabled) {
    testsupport::TestWorld world;
    Rigidbody& body = physicstest::Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2);
    auto& force = body.GetGameObject().AddComponent<ConstantForce>();
    force.SetForce({4, 0, 0});
    // Local +z of an object turned 90 degrees about y is world +x.
    body.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The turn must stay as set, or the relative force would swing away from world +x.
    body.SetFreezeRotation(true);
    force.SetRelativeForce({0, 0, 2});
    world.StepFrames(10, FixedStep);
    // Ten steps of 0.02 s at 3 m/s^2 give about 0.6 m/s.
    EXPECT_NEAR(3.0 * 10 * FixedStep, body.Velocity().x, 1e-5);  // (4 + 2) / 2 m/s^2

    force.SetEnabled(false);
    const Vector3 v = body.Velocity();
    // With gravity off and the force disabled nothing changes the velocity, so it is compared
    // exactly.
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(v, body.Velocity());
}

TEST(ConstantForceTest, WithoutBodyOrWithKinematicOneDoesNothing) {
    testsupport::TestWorld world;
    auto& lone = GameObject::Create("lone").AddComponent<ConstantForce>();
    lone.SetForce({0, 100, 0});
    Rigidbody& body = physicstest::Ball({0, 0, 0});
    body.SetIsKinematic(true);
    body.GetGameObject().AddComponent<ConstantForce>().SetForce({0, 100, 0});
    world.StepFrames(5, FixedStep);
    EXPECT_EQ(Vector3::Zero(), lone.GetTransform().Position());
    EXPECT_EQ(Vector3::Zero(), body.GetTransform().Position());
}

TEST(ConstantForceTest, NonFiniteForceIsRefused) {
    World world;
    auto& force = GameObject::Create("f").AddComponent<ConstantForce>();
    LogCapture log;
    // One NaN or infinite component refuses the whole vector: the old zero force stays and one
    // warning is logged per call.
    force.SetForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    force.SetRelativeForce({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(Vector3::Zero(), force.Force());
    EXPECT_EQ(Vector3::Zero(), force.RelativeForce());
    EXPECT_EQ(2u, log.Count(LogKind::Warning));
}

}  // namespace
}  // namespace engine
