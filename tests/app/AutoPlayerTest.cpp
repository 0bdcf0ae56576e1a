#include "app/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "engine/core/Math.h"

namespace {

using app::AimSolution;
using app::Motion;
using app::SolveAim;
using engine::Vector3;

// Where a projectile launched along the solution is at time t (the flight the solver inverts).
Vector3 Flight(Vector3 origin, float speed, Vector3 accel, const AimSolution& aim, float t) {
    return origin + aim.Direction * (speed * t) + accel * (0.5f * t * t);
}

const Vector3 Accel{0, -9.81f + game::BulletController::LiftForce, 0};

TEST(SolveAim, TheLaunchMeetsTheTargetAtTheFlightTimeStandingOrWalking) {
    struct Case {
        const char* name;
        Motion target;
        float lead;
    };
    const Case cases[] = {
        {"ahead", {{0, 1, 20}, {}, 0}, 0},
        {"left and low", {{-12, 0.9f, 16}, {}, 0}, 0},
        {"far, lobbed", {{10, 0.9f, 60}, {}, 0}, 0},
        {"walking across", {{5, 0.9f, 20}, {1.5f, 0, 0}, 0}, 0.02f},
        {"walking a curve", {{5, 0.9f, 20}, {0, 0, -1.4f}, 0.8f}, 0.02f},
    };
    const Vector3 origin{0.25f, 1.35f, 0.6f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto aim = SolveAim(origin, 25, Accel, c.target, {}, c.lead, 7);
        ASSERT_TRUE(aim.has_value());
        const Vector3 hit = Flight(origin, 25, Accel, *aim, aim->FlightTime);
        const Vector3 there = c.target.At(aim->FlightTime + c.lead);
        EXPECT_LT(Vector3::Distance(hit, there), 0.01f);
        // The angles are those of the direction: yaw from +z towards +x, pitch negative up.
        EXPECT_NEAR(
            std::sin(aim->Yaw * engine::Mathf::Deg2Rad) * std::cos(aim->Pitch * engine::Mathf::Deg2Rad),
            aim->Direction.x, 1e-4f);
        EXPECT_NEAR(-std::sin(aim->Pitch * engine::Mathf::Deg2Rad), aim->Direction.y, 1e-4f);
    }
}

TEST(SolveAim, TheEarliestMeetingIsTakenAndWhatTheSpeedCannotReachHasNone) {
    const Vector3 origin{0, 1.5f, 0};
    const auto flat = SolveAim(origin, 25, Accel, {{0, 1, 30}, {}, 0}, {}, 0, 7);
    ASSERT_TRUE(flat.has_value());
    EXPECT_LT(flat->FlightTime, 1.3f);  // the flat shot, not the lob that meets it later
    EXPECT_GT(flat->Pitch, -10.0f);
    EXPECT_FALSE(SolveAim(origin, 25, Accel, {{0, 1, 1000}, {}, 0}, {}, 0, 7).has_value());
    EXPECT_FALSE(SolveAim(origin, 0, Accel, {{0, 1, 10}, {}, 0}, {}, 0, 7).has_value());
    // Running away faster than the projectile flies.
    EXPECT_FALSE(SolveAim(origin, 25, Accel, {{0, 1, 10}, {0, 0, 30}, 0}, {}, 0, 7).has_value());
}

TEST(Motion, AWalkKeepsItsSpeedAndTurnsAtItsRate) {
    const Motion straight{{1, 0, 2}, {0, 0, 2}, 0};
    EXPECT_LT(Vector3::Distance(straight.At(1.5), Vector3{1, 0, 5}), 1e-5f);
    // A quarter turn to the right (+z towards +x) at 1 m/s on a circle of radius 2.
    const float rate = 0.5f;
    const Motion turning{{0, 0, 0}, {0, 0, 1}, rate};
    const Vector3 quarter = turning.At(engine::Mathf::PI / 2 / rate);
    EXPECT_NEAR(quarter.x, 2.0f, 1e-4f);
    EXPECT_NEAR(quarter.z, 2.0f, 1e-4f);
}

}  // namespace
