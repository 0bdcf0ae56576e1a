// Straight moves, Catmull-Rom paths, speed-based durations and per-tween time scales.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// std::isfinite is false for NaN and for both infinities, so one bad component fails the whole
// vector.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class TweenPathTest : public ::testing::Test {
protected:
    // Must stay declared before node: members are initialised in declaration order, and node is
    // created inside this world.
    testsupport::TestWorld world;
    Transform& node = GameObject::Create("node").GetTransform();
};

TEST_F(TweenPathTest, ASpeedBasedMoveKnowsItsDurationAtOnceAndArrivesThen) {
    node.SetPosition({1, 2, 3});
    int completions = 0;
    // SetSpeedBased turns the third argument from a duration in seconds into a speed, so the
    // length of the move decides how long it takes.
    TweenHandle move =
        Tween::Move(node, {1, 2, 13}, 2.5f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    EXPECT_FLOAT_EQ(move.Duration(), 4.0f);  // 10 m at 2.5 m/s, known before any step
    world.Simulate(2.0, 0.1);
    EXPECT_NEAR(node.Position().z, 8.0f, 1e-4f);  // linear: half-way at half the time
    EXPECT_EQ(node.Position().y, 2.0f);
    world.Simulate(2.0, 0.1);
    // Compared exactly, not within a tolerance: the last step has to land on the end value itself,
    // without interpolation error.
    EXPECT_EQ(node.Position(), (Vector3{1, 2, 13}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenPathTest, SpeedBasedDurationsFollowTheLengthOfWhatIsTweened) {
    struct Case {
        const char* name;
        float speed;
        // In seconds: length 6 at speed 3 gives 2. Dividing by a speed of zero, a negative one or
        // NaN would give no usable duration, so those cases expect 0.
        float expected;
    };
    // A float tween from 2 to -4 has length 6.
    for (Case c :
         {Case{"a speed", 3, 2}, Case{"zero speed", 0, 0}, Case{"negative", -1, 0}, Case{"nan", NAN, 0}}) {
        SCOPED_TRACE(c.name);
        TweenHandle h = Tween::To(2.0f, -4.0f, c.speed, [](float) {}).SetSpeedBased();
        EXPECT_FLOAT_EQ(h.Duration(), c.expected);
        // Ends the tween before the next case; it was made for its duration and is not stepped.
        h.Kill();
    }
    // A move to where the node already is has no length.
    EXPECT_EQ(Tween::Move(node, node.Position(), 5).SetSpeedBased().Duration(), 0.0f);
}

TEST_F(TweenPathTest, APathPassesThroughEveryWaypointAtAConstantPaceAlongItsChords) {
    node.SetPosition({0, 0, 0});
    const std::vector<Vector3> waypoints{{5, 0, 5}, {10, 0, 0}, {15, 1, 5}};
    TweenHandle path =
        Tween::Path(node, waypoints, 2, {20, PathMode::Horizontal}).SetSpeedBased().SetEase(Ease::Linear);
    const float duration = path.Duration();
    // The curve is longer than the straight chords between the points, and not by much.
    const float straight = Vector3::Distance({0, 0, 0}, waypoints[0]) +
                           Vector3::Distance(waypoints[0], waypoints[1]) +
                           Vector3::Distance(waypoints[1], waypoints[2]);
    // The speed is 2, so duration * 2 is the length of the curve. The chords measure about 7.07 +
    // 7.07 + 7.14 = 21.28, which puts the accepted length between 21.28 and about 25.5.
    EXPECT_GE(duration * 2, straight);
    EXPECT_LT(duration * 2, straight * 1.2f);

    const Quaternion turned = node.Rotation();
    // Starts far above any real distance here, so the first frame replaces it.
    std::vector<float> nearest(waypoints.size(), 1e9f);
    Vector3 previous = node.Position();
    float fastest = 0, slowest = 1e9f;
    const double dt = 1.0 / 120;
    while (path.IsActive()) {
        world.Step(dt);
        const Vector3 p = node.Position();
        for (std::size_t i = 0; i < waypoints.size(); ++i)
            nearest[i] = std::min(nearest[i], Vector3::Distance(p, waypoints[i]));
        // The step that ends the path is left out: it may cover less than a full step and would
        // pull slowest down without saying anything about the pace.
        if (path.IsActive()) {
            const float step = Vector3::Distance(previous, p);
            fastest = std::max(fastest, step);
            slowest = std::min(slowest, step);
        }
        previous = p;
    }
    // A waypoint usually falls between two frames, so the nearest sample may miss it. The
    // allowance is two steps of travel, 2 * (1/120) * 2 or about 0.033, plus a small margin.
    for (float d : nearest) EXPECT_LT(d, 2 * dt * 2 + 1e-3);
    EXPECT_EQ(node.Position(), waypoints.back());
    EXPECT_NEAR(fastest, 2 * dt, 1e-3);  // straight chords cover what a chord-wise pace gives
    EXPECT_GT(slowest, 2 * dt * 0.5);    // corners between chords only shorten the straight step
    EXPECT_EQ(node.Rotation(), turned);  // a path tween without orientation never turns its node
}

TEST_F(TweenPathTest, HorizontalModeTurnsAnOrientedNodeFlatAndKeepsHeights) {
    node.SetPosition({0, 0, 0});
    Transform& flat = GameObject::Create("flat").GetTransform();
    // With one waypoint the path runs straight from the start to (0, 5, 10). Its length is
    // sqrt(125), about 11.18, so the climbing node's forward y is 5 / 11.18, about 0.447.
    const std::vector<Vector3> climb{{0, 5, 10}};
    // The returned handles are dropped on purpose: a tween runs on without anyone holding its
    // handle.
    Tween::Path(node, climb, 1, {10, PathMode::Full3D, true}).SetEase(Ease::Linear);
    Tween::Path(flat, climb, 1, {10, PathMode::Horizontal, true}).SetEase(Ease::Linear);
    world.Simulate(0.5, 0.1);
    EXPECT_NEAR(node.Position().y, 2.5f, 1e-3f);
    EXPECT_NEAR(flat.Position().y, 2.5f, 1e-3f);                  // heights are kept in both modes
    EXPECT_NEAR(node.Forward().y, 5 / std::sqrt(125.0f), 1e-3f);  // looks up the slope
    EXPECT_NEAR(flat.Forward().y, 0.0f, 1e-5f);                   // looks along the ground
    EXPECT_NEAR(flat.Forward().z, 1.0f, 1e-5f);
}

TEST_F(TweenPathTest, DegeneratePathsHoldTheNodeAndNonFiniteOnesAreRefused) {
    node.SetPosition({3, 1, 3});
    int completions = 0;
    // An empty list and a list that repeats the node's own position both have length 0. At any
    // speed that is a duration of 0, so the single step below completes each of them.
    for (const std::vector<Vector3>& wps :
         {std::vector<Vector3>{}, std::vector<Vector3>{{3, 1, 3}, {3, 1, 3}}}) {
        TweenHandle h = Tween::Path(node, wps, 2, {20}).SetSpeedBased().OnComplete([&] { ++completions; });
        EXPECT_EQ(h.Duration(), 0.0f);
        world.Step(0.1);
        EXPECT_EQ(node.Position(), (Vector3{3, 1, 3}));
        EXPECT_TRUE(Finite(node.Position()));
    }
    EXPECT_EQ(completions, 2);
    // The count is compared with itself, not with zero, to show that a refused call leaves no
    // half-made tween behind.
    const std::size_t before = Tween::ActiveCount();
    EXPECT_THROW(Tween::Path(node, {{NAN, 0, 0}}, 1), std::invalid_argument);
    EXPECT_THROW(Tween::Move(node, {INFINITY, 0, 0}, 1), std::invalid_argument);
    EXPECT_EQ(Tween::ActiveCount(), before);
}

TEST_F(TweenPathTest, ATimeScaleOfZeroHoldsATweenAndRaisingItResumes) {
    node.SetPosition({0, 0, 0});
    TweenHandle move = Tween::Move(node, {0, 0, 10}, 1).SetEase(Ease::Linear);
    world.Simulate(0.5, 0.1);
    // From here the position can be followed by hand: z is 5 after 0.5 s, stays there for 3 s at
    // scale 0, gains 2 in 0.4 s at half speed, and the last 0.3 s at full speed bring it to 10.
    move.SetTimeScale(0);
    EXPECT_EQ(move.TimeScale(), 0.0f);
    world.Simulate(3.0, 0.1);
    EXPECT_NEAR(node.Position().z, 5.0f, 1e-4f);
    EXPECT_TRUE(move.IsActive());
    // Neither a negative scale nor NaN replaces the stored value, so the tween stays held at 0.
    move.SetTimeScale(-1);  // refused
    move.SetTimeScale(NAN);
    EXPECT_EQ(move.TimeScale(), 0.0f);
    move.SetTimeScale(0.5f);
    world.Simulate(0.4, 0.1);
    EXPECT_NEAR(node.Position().z, 7.0f, 1e-4f);  // half speed
    move.SetTimeScale(1);
    world.Simulate(0.3, 0.1);
    EXPECT_EQ(node.Position().z, 10.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenPathTest, APausedTweenDoesNotWaitOutItsDelayAndTheGlobalScaleStillApplies) {
    node.SetPosition({0, 0, 0});
    // A tween's own scale slows its delay as well as its motion. The first simulated second
    // therefore uses up none of the 0.5 s, and the whole delay is still ahead when the scale goes
    // back to 1.
    TweenHandle move = Tween::Move(node, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetTimeScale(0);
    world.Simulate(1.0, 0.1);
    move.SetTimeScale(1);
    Time::SetTimeScale(0);
    world.Simulate(1.0, 0.1);
    EXPECT_EQ(node.Position().x, 0.0f);  // the scaled clock is frozen too
    Time::SetTimeScale(1);
    world.Simulate(1.0, 0.1);
    EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);  // 0.5 s of delay, then half the move
    // Unscaled tweens ignore the global scale but keep their own.
    TweenHandle independent = Tween::Move(node, {10, 0, 10}, 1).SetUpdate(true).SetTimeScale(0);
    Time::SetTimeScale(0);
    world.Simulate(0.5, 0.1);
    // Only z can tell the two tweens apart. The first move is unfinished and also drives x, but
    // its end has z = 0, so a change in z could come only from the independent one.
    EXPECT_EQ(node.Position().z, 0.0f);
    independent.Kill();
    Time::SetTimeScale(1);
}

TEST_F(TweenPathTest, KillEndsAMoveWithOrWithoutItsEndAndTheNodeTakesItsTweensAlong) {
    node.SetPosition({0, 0, 0});
    int completions = 0;
    TweenHandle a = Tween::Path(node, {{0, 0, 4}, {4, 0, 4}}, 1).OnComplete([&] { ++completions; });
    world.Step(0.1);
    const Vector3 mid = node.Position();
    // Kill without an argument leaves the node where the last step put it and skips the completion
    // callback.
    a.Kill();
    world.Step(0.1);
    EXPECT_EQ(node.Position(), mid);
    EXPECT_EQ(completions, 0);
    TweenHandle b = Tween::Path(node, {{0, 0, 4}, {4, 0, 4}}, 1).OnComplete([&] { ++completions; });
    // Kill(true) needs no step: it puts the node on the last waypoint and runs the callback before
    // it returns.
    b.Kill(true);
    EXPECT_EQ(node.Position(), (Vector3{4, 0, 4}));
    EXPECT_EQ(completions, 1);
    TweenHandle c = Tween::Move(node, {9, 9, 9}, 1).OnComplete([&] { ++completions; });
    // No SetTarget is needed, because Move ties the tween to its node. Destroying the node ends
    // the tween without completing it, so the count stays at 1.
    Destroy(&node.GetGameObject());
    world.Step(0.1);
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(completions, 1);
}

}  // namespace
