#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(RigidbodyTest, StartsAtRestAndStoresWhatItIsGiven) {
    World world;
    Rigidbody& body = GameObject::Create("ball").AddComponent<Rigidbody>();
    EXPECT_EQ(Vector3::Zero(), body.Velocity());
    EXPECT_EQ(Vector3::Zero(), body.AngularVelocity());
    EXPECT_EQ(1.0f, body.Mass());
    EXPECT_FALSE(body.IsKinematic());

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
    EXPECT_EQ(4u, log.Count(LogKind::Warning));
}

}  // namespace
}  // namespace engine
