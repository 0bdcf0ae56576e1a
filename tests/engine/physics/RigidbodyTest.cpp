/*
 * Checks what a Rigidbody stores and refuses, and how it moves under gravity, forces, damping,
 * frozen axes and kinematic mode. Tests of plain setters need only a World; tests of motion build
 * a testsupport::TestWorld, place bodies with the physicstest helpers and advance them through
 * StepFrames, where the frame length decides how many fixed steps run. Falling bodies are compared
 * with ClosedForm, which sums the same stepping scheme exactly, so the tolerances need cover only
 * rounding. One scenario is run twice and its results compared byte for byte.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using physicstest::Ball;
using physicstest::FixedStep;

TEST(RigidbodyTest, StartsAtRestAndStoresWhatItIsGiven) {
    World world;
    Rigidbody& body = GameObject::Create("ball").AddComponent<Rigidbody>();
    EXPECT_EQ(Vector3::Zero(), body.Velocity());
    EXPECT_EQ(Vector3::Zero(), body.AngularVelocity());
    EXPECT_EQ(1.0f, body.Mass());
    EXPECT_FALSE(body.IsKinematic());

    // Kinematic is switched on first, so the lines below also show that a kinematic body still
    // stores the velocities it is given.
    body.SetIsKinematic(true);
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});
    body.SetMass(2.5f);
    EXPECT_EQ(Vector3(1, 2, 3), body.Velocity());
    EXPECT_EQ(Vector3(0, 4, 0), body.AngularVelocity());
    EXPECT_EQ(2.5f, body.Mass());
    EXPECT_TRUE(body.IsKinematic());
}

TEST(RigidbodyTest, MassThatIsNotFinitePositiveIsRefused) {
    World world;
    Rigidbody& body = GameObject::Create("ball").AddComponent<Rigidbody>();
    LogCapture log;
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        body.SetMass(bad);
        EXPECT_EQ(1.0f, body.Mass()) << bad;
    }
    // One warning for each of the four values: a refusal is neither silent nor logged twice.
    EXPECT_EQ(4u, log.Count(LogKind::Warning));
}

// Four bad inputs go in, one through each call, and each must leave the default in place. The
// linear damping of -0.1 is finite but negative, so the sign is checked as well.
TEST(RigidbodyTest, DampingAndCentreThatAreNotFiniteAreRefused) {
    World world;
    Rigidbody& body = GameObject::Create("ball").AddComponent<Rigidbody>();
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body.SetLinearDamping(-0.1f);
    body.SetAngularDamping(nan);
    body.SetCenterOfMass({nan, 0, 0});
    body.AddForce({std::numeric_limits<float>::infinity(), 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(0.0f, body.LinearDamping());
    EXPECT_EQ(0.05f, body.AngularDamping());
    // An accepted SetCenterOfMass turns the automatic centre off; a refused one must leave it on.
    EXPECT_TRUE(body.AutomaticCenterOfMass());
    EXPECT_EQ(Vector3::Zero(), body.Velocity());
    EXPECT_EQ(4u, log.Count(LogKind::Warning));
}

TEST(RigidbodyTest, ForceModesScaleAsDocumented) {
    World world;
    Rigidbody& body = GameObject::Create("ball").AddComponent<Rigidbody>();
    body.SetMass(2);
    // With mass 2 the impulse is divided by the mass, 4 / 2 = 2, while the velocity change below
    // is added as it stands.
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(Vector3(2, 0, 0), body.Velocity());
    body.AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(Vector3(2, 3, 0), body.Velocity());
    EXPECT_FLOAT_EQ(std::sqrt(13.0f), body.Speed());
    // These two modes gather in PendingForce and leave the velocity alone. The sum is held as a
    // force, so the acceleration is multiplied by the mass: 1 + 1 * 2 = 3.
    body.AddForce({1, 0, 0}, ForceMode::Force);
    body.AddForce({1, 0, 0}, ForceMode::Acceleration);
    EXPECT_EQ(Vector3(3, 0, 0), body.PendingForce());

    body.SetIsKinematic(true);
    // A kinematic body drops forces, even the mode that would change its velocity at once.
    body.AddForce({0, 0, 9}, ForceMode::VelocityChange);
    EXPECT_EQ(Vector3(2, 3, 0), body.Velocity());
}

// Semi-implicit Euler at the fixed step: v(n) = v0 + n a dt, y(n) = y0 + n v0 dt + a dt^2 n (n + 1) / 2.
struct Fall {
    // Kept in double so that the reference carries less rounding than the float state it is
    // compared with.
    double Y, Vy;
};
// Step k ends with velocity v0 + k a dt and moves the body by that times dt; summing k from 1 to n
// gives the n (n + 1) / 2. From rest, three steps therefore cover (1 + 2 + 3) a dt^2 = 6 a dt^2.
Fall ClosedForm(double y0, double v0, double a, int n) {
    const double dt = FixedStep;
    return {y0 + n * v0 * dt + a * dt * dt * n * (n + 1) / 2.0, v0 + n * a * dt};
}

// Pushes up with the aim's lift while the body is flying, as the projectile does each physics step.
class Lift : public Behaviour {
public:
    // The push has to be added again in each step to act as a steady force. In the launch below
    // the body keeps a z velocity of 6, so the speed test holds throughout, and with mass 1 the
    // force of 7.5 is also an acceleration of 7.5.
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        if (!body->IsKinematic() && body->Speed() > 1) body->AddForce(Vector3::Up() * 7.5f);
    }
};

// The same launch is run three times with different upward pushes, and only the vertical
// acceleration may differ. The falling case, with 50 steps of 0.02 s, ends at 10 + 4 - 9.81 *
// 0.0004 * 1275 = 8.997 with a vertical velocity of 4 - 9.81 = -5.81.
TEST(RigidbodyTest, LaunchedBodyFallsUnderGravityAndLiftSlowsTheFall) {
    const double g = -9.81f;
    enum class Lifted { No, ByFixedUpdate, ByConstantForce };
    struct Case {
        const char* Name;
        Lifted How;
        double Acceleration;
    };
    for (const Case& c :
         {Case{"falling", Lifted::No, g}, Case{"lift each fixed update", Lifted::ByFixedUpdate, g + 7.5},
          Case{"constant force", Lifted::ByConstantForce, g + 7.5 / 2}}) {
        SCOPED_TRACE(c.Name);
        testsupport::TestWorld world;
        Rigidbody& body = Ball({0, 10, 0}, 0.1f);
        // With rotation frozen the body must end at exactly the identity, which the last check
        // compares without a tolerance.
        body.SetFreezeRotation(true);
        body.SetAngularDamping(0);
        if (c.How == Lifted::ByFixedUpdate) body.GetGameObject().AddComponent<Lift>();
        if (c.How == Lifted::ByConstantForce) {
            body.SetMass(2);  // a force, not an acceleration: half the lift on twice the mass
            body.GetGameObject().AddComponent<ConstantForce>().SetForce(Vector3::Up() * 7.5f);
        }
        // VelocityChange ignores mass, so the case that set the mass to 2 starts with the same
        // velocity as the others.
        body.AddForce(Vector3(0, 4, 6), ForceMode::VelocityChange);
        const int n = 50;
        world.StepFrames(n, FixedStep);
        const Fall expected = ClosedForm(10, 4, c.Acceleration, n);
        const Vector3 p = body.GetTransform().Position();
        EXPECT_NEAR(expected.Y, p.y, 1e-3);
        // The same as the continuous v t + a t^2 / 2, plus the half step a t dt / 2 the stepping adds.
        const double t = n * FixedStep;
        EXPECT_NEAR(10 + 4 * t + c.Acceleration * t * t / 2 + c.Acceleration * t * FixedStep / 2, p.y, 1e-3);
        EXPECT_NEAR(expected.Vy, body.Velocity().y, 1e-4);
        // Nothing acts along z and linear damping is 0 by default, so that velocity stays at 6 and
        // the distance is simply velocity times time.
        EXPECT_NEAR(6.0 * n * FixedStep, p.z, 1e-3);
        EXPECT_FLOAT_EQ(6.0f, body.Velocity().z);
        EXPECT_EQ(0.0f, p.x);
        EXPECT_EQ(Quaternion::Identity(), body.GetTransform().Rotation());
    }
}

// Each fixed step moves the body by the velocity that step ends with (semi-implicit Euler), so a
// drop from rest has gone g dt^2 after one step, not half of that.
TEST(RigidbodyTest, EachStepMovesByTheNewVelocity) {
    testsupport::TestWorld world;
    Rigidbody& body = Ball({0, 0, 0});
    world.StepFrames(1, FixedStep);
    // One step of 0.02 s gives a velocity of -0.1962 and a position of -0.003924; moving by the
    // old velocity would have left the body at 0.
    EXPECT_NEAR(-9.81 * FixedStep, body.Velocity().y, 1e-6);
    EXPECT_NEAR(-9.81 * FixedStep * FixedStep, body.GetTransform().Position().y, 1e-6);
    // A frame of 0.05 s holds two fixed steps; the 0.01 s left over moves nothing until it adds up.
    world.StepFrames(1, 0.05);
    // Three steps in all so far, one from the first frame and two from this one: 6 * -9.81 *
    // 0.0004 = -0.023544.
    EXPECT_NEAR(ClosedForm(0, 0, -9.81f, 3).Y, body.GetTransform().Position().y, 1e-6);
    // The remainder grows to 0.01 + 0.005 = 0.015 s, still short of a step, so the position must
    // not change.
    world.StepFrames(1, 0.005);
    EXPECT_NEAR(ClosedForm(0, 0, -9.81f, 3).Y, body.GetTransform().Position().y, 1e-6);
    // Now 0.015 + 0.006 = 0.021 s is waiting, enough for the fourth step. The extra millisecond
    // keeps the sum clear of rounding at exactly 0.02.
    world.StepFrames(1, 0.006);
    EXPECT_NEAR(ClosedForm(0, 0, -9.81f, 4).Y, body.GetTransform().Position().y, 1e-6);
}

TEST(RigidbodyTest, DampingScalesVelocityPerStep) {
    testsupport::TestWorld world;
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetLinearDamping(0.5f);
    body.SetVelocity({10, 0, 0});
    const int n = 25;
    world.StepFrames(n, FixedStep);
    // Each step divides the velocity by 1 + damping * dt, here 1.01, so 25 steps leave 10 /
    // 1.01^25, about 7.80.
    const double expected = 10.0 / std::pow(1.0 + 0.5 * FixedStep, n);
    EXPECT_NEAR(expected, body.Velocity().x, 1e-4);
    // Without damping the body would have gone 10 * 25 * 0.02 = 5.
    EXPECT_LT(body.GetTransform().Position().x, 10.0f * n * static_cast<float>(FixedStep));
}

TEST(RigidbodyTest, FrozenRotationAxesStayStill) {
    struct Case {
        RigidbodyConstraints Freeze;
        bool TurnsAboutY, TurnsAboutZ;
    };
    for (const Case& c : {Case{RigidbodyConstraints::None, true, true},
                          Case{RigidbodyConstraints::FreezeRotationZ, true, false},
                          Case{RigidbodyConstraints::FreezeRotation, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Freeze));
        testsupport::TestWorld world;
        Rigidbody& body = Ball({0, 0, 0});
        body.SetUseGravity(false);
        body.SetAngularDamping(0);
        body.SetConstraints(c.Freeze);
        // Both axes start turning, so a frozen one has a velocity to lose. Ten steps at 2 rad/s
        // turn a free axis by about 0.4 rad, or 23 degrees, well above the threshold of 1 used
        // below.
        body.SetAngularVelocity({0, 2, 2});
        world.StepFrames(10, FixedStep);
        const Quaternion q = body.GetTransform().Rotation();
        // A turn about world Y alone leaves x and z of the quaternion at zero, and so on.
        const bool turned = Quaternion::Angle(Quaternion::Identity(), q) > 1.0f;
        EXPECT_EQ(c.TurnsAboutY || c.TurnsAboutZ, turned);
        if (!c.TurnsAboutZ) {
            EXPECT_NEAR(0.0f, body.AngularVelocity().z, 1e-6f);
        }
        if (!c.TurnsAboutY) {
            EXPECT_NEAR(0.0f, body.AngularVelocity().y, 1e-6f);
        }
        // Reached only with Z frozen; the free case turns about a slanted axis, where z is not
        // zero.
        if (c.TurnsAboutY && !c.TurnsAboutZ) {
            EXPECT_NEAR(0.0f, q.x, 1e-6f);
            EXPECT_NEAR(0.0f, q.z, 1e-6f);
        }
    }
}

TEST(RigidbodyTest, KinematicBodyIsNotMovedButFollowsItsTransform) {
    testsupport::TestWorld world;
    Rigidbody& body = Ball({0, 5, 0});
    body.SetIsKinematic(true);
    // The velocity is stored but must neither move the body nor be changed by gravity.
    body.SetVelocity({1, 0, 0});
    world.StepFrames(20, FixedStep);
    EXPECT_EQ(Vector3(0, 5, 0), body.GetTransform().Position());
    EXPECT_EQ(Vector3(1, 0, 0), body.Velocity());

    // Moved by hand, the physics world sees it where it was put.
    body.GetTransform().SetPosition({3, 5, 0});
    // The step hands the new transform to the physics world before the ray is cast.
    world.StepFrames(1, FixedStep);
    RaycastHit hit;
    // The ray rises at x = 3, so it would miss a ball still standing at x = 0. It starts at y = 0
    // and meets the ball's underside at 5 - 0.5 = 4.5.
    ASSERT_TRUE(PhysicsWorld::Get().Raycast({3, 0, 0}, Vector3::Up(), hit));
    EXPECT_EQ(&body.GetGameObject(), &hit.HitCollider->GetGameObject());
    EXPECT_NEAR(4.5f, hit.Distance, 1e-4f);
    EXPECT_EQ(Vector3(3, 5, 0), body.GetTransform().Position());
}

TEST(RigidbodyTest, TimeScaleZeroStandsStill) {
    testsupport::TestWorld world;
    Rigidbody& body = Ball({0, 5, 0});
    body.SetVelocity({1, 2, 0});
    // At scale 0 the 30 frames add no game time, so no fixed step runs and gravity cannot touch
    // the velocity either.
    Time::SetTimeScale(0);
    world.StepFrames(30, FixedStep);
    EXPECT_EQ(Vector3(0, 5, 0), body.GetTransform().Position());
    EXPECT_EQ(Vector3(1, 2, 0), body.Velocity());
    Time::SetTimeScale(1);
    world.StepFrames(1, FixedStep);
    EXPECT_NE(Vector3(0, 5, 0), body.GetTransform().Position());
}

TEST(RigidbodyTest, CentreOfMassFollowsCollidersUntilSet) {
    testsupport::TestWorld world;
    GameObject& go = physicstest::Make("body", {0, 0, 0});
    auto& sphere = go.AddComponent<SphereCollider>();
    // The collider sits one unit above the object's origin, which makes the automatic centre of
    // mass differ from a centre set to zero.
    sphere.SetCenter({0, 1, 0});
    Rigidbody& body = go.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    world.StepFrames(1, FixedStep);
    EXPECT_TRUE(body.AutomaticCenterOfMass());
    EXPECT_EQ(Vector3(0, 1, 0), body.CenterOfMass());

    // Turning about a centre of mass away from the origin swings the origin around it.
    body.SetCenterOfMass(Vector3::Zero());
    EXPECT_FALSE(body.AutomaticCenterOfMass());
    body.SetAngularDamping(0);
    // With the centre on the origin, turning leaves the position where it is.
    body.SetAngularVelocity({0, 0, 1});
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(Vector3::Zero(), body.CenterOfMass());
    EXPECT_NEAR(0.0f, body.GetTransform().Position().x, 1e-5f);

    // The body is still turning, now about a point one unit from its origin. Another ten steps
    // turn it by about 0.2 rad, which carries the origin far beyond the 1e-3 bound.
    body.SetAutomaticCenterOfMass(true);
    world.StepFrames(10, FixedStep);
    EXPECT_EQ(Vector3(0, 1, 0), body.CenterOfMass());
    EXPECT_GT(std::fabs(body.GetTransform().Position().x), 1e-3f);
}

TEST(RigidbodyTest, BodyWithoutColliderStillFalls) {
    testsupport::TestWorld world;
    Rigidbody& body = physicstest::Make("point", {0, 1, 0}).AddComponent<Rigidbody>();
    world.StepFrames(10, FixedStep);
    // Ten steps from rest cover 55 * 9.81 * 0.0004 = 0.216, so the body ends near 0.784.
    EXPECT_NEAR(ClosedForm(1, 0, -9.81f, 10).Y, body.GetTransform().Position().y, 1e-4);
}

TEST(RigidbodyTest, SameScenarioTwiceGivesBitIdenticalPositions) {
    // Each run builds and ends its own world, so nothing can carry over from the first to the
    // second.
    auto run = [] {
        testsupport::TestWorld world;
        physicstest::Box({0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 40; ++i) {
            // The x offsets repeat every 7 balls and the z offsets every 5, so only balls 35 apart
            // share a column. Heights rise by 0.6, one diameter, so no two balls overlap at the
            // start.
            const float x = static_cast<float>(i % 7) * 0.37f - 1.2f;
            const float z = static_cast<float>(i % 5) * 0.41f - 1.0f;
            bodies.push_back(&Ball({x, 1.0f + 0.6f * static_cast<float>(i), z}, 0.3f));
            bodies.back()->SetVelocity({0.1f * static_cast<float>(i % 3), 0, -0.2f});
        }
        world.StepFrames(150, FixedStep);
        std::vector<Vector3> out;
        // Positions are copied out while the world that holds the bodies still exists.
        for (Rigidbody* b : bodies) out.push_back(b->GetTransform().Position());
        return out;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Comparing bytes is stricter than ==, which would accept 0.0 against -0.0.
        EXPECT_EQ(0, std::memcmp(&first[i], &second[i], sizeof(Vector3))) << i;
        EXPECT_GT(first[i].y, 0.0f) << i;  // they came to rest on the floor, not through it
    }
}

}  // namespace
}  // namespace engine
