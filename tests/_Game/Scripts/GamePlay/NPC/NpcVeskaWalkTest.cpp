// The concrete character's walk: home without a path, the approach curve onto a path, laps with
// stop-point waits, turning, standing still while time is paused, and its sound fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "tests/_Game/Scripts/GamePlay/NPC/NpcTestScene.h"
#include "velmora/Core/Audio/AudioManager.h"

namespace npctest {
namespace {

using engine::Quaternion;
using game::NpcVeskaController;

constexpr double Dt = 1.0 / 60;
// One frame's walk at 2 m/s, the most a sampled position can miss a point the character passes.
constexpr float Stride = 2.0f / 60;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The straight 10 m path along x used by most tests.
PathSpec Line(std::vector<Vector3> stops = {{10, 0, 0}}) {
    return PathSpec{{{0, 0, 0}, {10, 0, 0}}, false, std::move(stops)};
}

class NpcVeskaWalkTest : public NpcTest {
protected:
    void SetUp() override {
        NpcTest::SetUp();
        BootEmpty();
        engine::Random::InitState(7);
    }
    testsupport::TestWorld& World() { return *_world; }
};

TEST_F(NpcVeskaWalkTest, WithoutAUsablePathItWalksHomeThenFacesItsFirstHeadingAndStays) {
    struct Case {
        const char* Name;
        std::optional<PathSpec> Path;
    };
    const Case cases[] = {
        {"no path", std::nullopt},
        {"zero-length spline", PathSpec{{{2, 0, 2}, {2, 0, 2}}, true, {{2, 0, 2}}}},
        {"no knots", PathSpec{{}, false, {}}},
        {"shorter than one lap step", PathSpec{{{0, 0, 0}, {0.3f, 0, 0}}, false, {{0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BootEmpty();
        NpcVeskaController& npc = Spawn({.Position = {1, 0, 1}, .Yaw = 90, .Path = c.Path});
        World().StepFrames(1, Dt);  // Start: the origin is where it stands, facing +x
        EXPECT_EQ(npc.OriginPosition(), Vector3(1, 0, 1));
        EXPECT_NEAR(npc.OriginForward().x, 1.0f, 1e-5f);
        npc.GetTransform().SetPosition({5, 0, 4});  // pushed 5 m away before the walk begins
        World().StepFrames(1, Dt);
        ASSERT_TRUE(npc.MovementTween().IsActive());
        EXPECT_NEAR(npc.MovementTween().Duration(), 5.0f / 2.0f, 1e-5f);
        EXPECT_TRUE(npc.IsLookAtPosition());
        EXPECT_EQ(npc.LookAtPosition(), Vector3(1, 0, 1));

        World().Simulate(1.0, Dt);  // on the way it turns to face home
        const Vector3 home = (Vector3(1, 0, 1) - Position(npc)).Normalized();
        EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), Quaternion::LookRotation(home)), 2.0f);

        World().Simulate(1.6, Dt);
        EXPECT_EQ(Position(npc), Vector3(1, 0, 1));
        EXPECT_LT(Vector3::Distance(npc.LookAtPosition(), {4, 0, 1}),
                  1e-5f);  // 3 m ahead along the first heading
        std::size_t tweens = 0;
        for (int i = 0; i < 120; ++i) {
            World().StepFrames(1, Dt);
            tweens = std::max(tweens, engine::Tween::ActiveCount());
            ASSERT_TRUE(Finite(Position(npc)));
        }
        EXPECT_EQ(tweens, 0u) << "standing at home starts no more movement";
        EXPECT_EQ(Position(npc), Vector3(1, 0, 1));
        EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), Quaternion::LookRotation({1, 0, 0})),
                  0.5f);
    }
}

TEST_F(NpcVeskaWalkTest, OnItsPathItLapsAtOnceFromTwoPointTwoMetresAheadWithoutAnApproach) {
    NpcVeskaController& npc = Spawn({.Position = {1, 0, 0.1f}, .Yaw = 90, .Path = Line()});
    World().StepFrames(2, Dt);
    ASSERT_TRUE(npc.MovementTween().IsActive());
    // A lap (1 m -> 3.55 -> 9.8, back to 0.15 -> 3.2) takes more than 10 s; an approach would
    // have been a short curve of about 2.3 m.
    EXPECT_GT(npc.MovementTween().Duration(), 10.0f);
    float nearestFirstPoint = std::numeric_limits<float>::max();
    for (int i = 0; i < 90; ++i) {
        World().StepFrames(1, Dt);
        const Vector3 p = Position(npc);
        EXPECT_LE(std::fabs(p.z), 0.1001f) << "no sideways bulge";
        nearestFirstPoint = std::min(nearestFirstPoint, Vector3::Distance(p, {3.55f, 0, 0}));
    }
    EXPECT_LT(nearestFirstPoint, Stride);  // its lap's first point: 0.35 m past the point 2.2 m ahead
}

TEST_F(NpcVeskaWalkTest, OffItsPathItApproachesAlongACurveThatBulgesSidewaysAtTheMidpoint) {
    struct Case {
        float Distance;
        float Bulge;
    };
    for (const Case& c : {Case{8, 2.5f}, Case{4, 2.0f}}) {
        SCOPED_TRACE(c.Distance);
        bool sides[2] = {false, false};
        for (int seed = 1; seed <= 8; ++seed) {
            BootEmpty();
            engine::Random::InitState(seed);
            NpcVeskaController& npc = Spawn({.Position = {5, 0, c.Distance}, .Path = Line()});
            World().StepFrames(2, Dt);
            const engine::TweenHandle approach = npc.MovementTween();
            ASSERT_TRUE(approach.IsActive());
            // Through the midpoint pushed sideways, the nearest path point (5, 0, 0) and the point
            // 2.2 m further along (7.2, 0, 0).
            const Vector3 left(5 - c.Bulge, 0, c.Distance / 2), right(5 + c.Bulge, 0, c.Distance / 2);
            float toLeft = 1e9f, toRight = 1e9f, toNearest = 1e9f;
            while (approach.IsActive()) {
                World().StepFrames(1, Dt);
                const Vector3 p = Position(npc);
                toLeft = std::min(toLeft, Vector3::Distance(p, left));
                toRight = std::min(toRight, Vector3::Distance(p, right));
                toNearest = std::min(toNearest, Vector3::Distance(p, {5, 0, 0}));
            }
            EXPECT_LT(std::min(toLeft, toRight), Stride);
            EXPECT_LT(toNearest, Stride);
            sides[toLeft < toRight ? 0 : 1] = true;
            EXPECT_LT(Vector3::Distance(Position(npc), {7.2f, 0, 0}), 1e-3f);
            // The lap follows at once, from the approach's end.
            EXPECT_TRUE(npc.MovementTween().IsActive());
            EXPECT_FALSE(npc.MovementTween() == approach);
        }
        EXPECT_TRUE(sides[0] && sides[1]) << "the side is drawn at random";
    }
}

// Records each stop (a new lastStopTime after the walk began) with where it happened and how long
// the character then stood still.
struct Stop {
    Vector3 Where;
    double At = 0;
    double Still = 0;
};

TEST_F(NpcVeskaWalkTest, StopPointsPauseTheLapForTheDrawnWaitOncePerLapNeverWithinASecond) {
    // Stops near the start (1.2 m: reached at once, so held back by the 1 s rule) and at 6 m.
    // The lap runs 1 -> 9.8 m, back to 0.15 m and on to 3.2 m, so it passes both twice.
    engine::Random::InitState(11);
    NpcVeskaController& npc = Spawn({.Position = {1, 0, 0}, .Path = Line({{1.2f, 0, 0}, {6, 0, 0}})});
    // The draws the walk makes, in its order: the approach side, then one wait per stop.
    engine::Random::InitState(11);
    engine::Random::Range(0, 2);
    std::vector<float> waits;
    for (int i = 0; i < 4; ++i) waits.push_back(engine::Random::Range(0.7f, 1.3f));
    engine::Random::InitState(11);

    World().StepFrames(2, Dt);
    const float walkStart = npc.LastStopTime();
    EXPECT_FLOAT_EQ(walkStart, engine::Time::GetTime());
    std::vector<Stop> stops;
    std::vector<double> lapStarts{engine::Time::TimeAsDouble()};
    std::vector<float> lapTweens{npc.MovementTween().Duration()};
    engine::TweenHandle lap = npc.MovementTween();
    float last = walkStart;
    Vector3 before = Position(npc);
    while (lapStarts.size() < 3 && engine::Time::TimeAsDouble() < 60) {
        World().StepFrames(1, Dt);
        const Vector3 p = Position(npc);
        if (npc.LastStopTime() != last) {
            last = npc.LastStopTime();
            stops.push_back({p, engine::Time::TimeAsDouble(), 0});
        } else if (!stops.empty() && p == before && npc.MovementTween() == lap) {
            stops.back().Still += Dt;
        }
        if (!(npc.MovementTween() == lap)) {
            lap = npc.MovementTween();
            lapStarts.push_back(engine::Time::TimeAsDouble());
            lapTweens.push_back(lap.Duration());
        }
        before = p;
    }
    ASSERT_EQ(lapStarts.size(), 3u);
    // First lap: at 6 m on the way out (reached 0.5 m before it) and at 1.2 m on the way back; the
    // way back passes 6 m again, already used this lap. Second lap (from 3.2 m): 6 m again.
    ASSERT_GE(stops.size(), 3u);
    EXPECT_NEAR(stops[0].Where.x, 5.5f, Stride);
    EXPECT_NEAR(stops[1].Where.x, 1.7f, Stride);
    EXPECT_NEAR(stops[2].Where.x, 5.5f, Stride);
    EXPECT_LT(stops[1].At, lapStarts[1]);
    EXPECT_GT(stops[2].At, lapStarts[1]);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(stops[i].Still, waits[i], 2 * Dt) << "stop " << i;
    EXPECT_GT(stops[0].At - walkStart, 1.0);
    // A lap lasts its tween's time plus its waits, so the next lap starts as the tween ends.
    EXPECT_NEAR(lapStarts[1] - lapStarts[0], lapTweens[0] + waits[0] + waits[1], 2 * Dt);
}

TEST_F(NpcVeskaWalkTest, APathWithoutStopPointsIsWalkedWithoutStopping) {
    NpcVeskaController& npc = Spawn({.Position = {1, 0, 0}, .Path = Line({})});
    World().StepFrames(2, Dt);
    const float walkStart = npc.LastStopTime();
    engine::LogCapture log;
    Vector3 before = Position(npc);
    for (int i = 0; i < 60 * 25; ++i) {  // more than two laps
        World().StepFrames(1, Dt);
        ASSERT_NE(Position(npc), before) << "frame " << i;
        before = Position(npc);
    }
    EXPECT_EQ(npc.LastStopTime(), walkStart);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(NpcVeskaWalkTest, AtATimeScaleOfZeroItStandsStillAndGoesOnAfterwards) {
    NpcVeskaController& npc = Spawn({.Position = {5, 0, 8}, .Path = Line()});
    World().Simulate(1.0, Dt);
    const Vector3 p = Position(npc);
    const Quaternion r = npc.GetTransform().Rotation();
    engine::Time::SetTimeScale(0);
    World().Simulate(3.0, Dt);
    EXPECT_EQ(Position(npc), p);
    EXPECT_EQ(npc.GetTransform().Rotation(), r);
    engine::Time::SetTimeScale(1);
    World().StepFrames(2, Dt);
    EXPECT_NEAR(Vector3::Distance(Position(npc), p), 2 * Stride, 0.2f * Stride);
}

TEST_F(NpcVeskaWalkTest, ItTurnsTowardsItsMovementSmoothly) {
    NpcVeskaController& npc = Spawn({.Position = {1, 0, 0}, .Yaw = 180, .Path = Line()});
    World().StepFrames(3, Dt);
    // Each frame blends factor dt x 10 of the way from the current rotation to the movement's.
    const Quaternion from = npc.GetTransform().Rotation();
    World().StepFrames(1, Dt);
    const float turned = Quaternion::Angle(from, npc.GetTransform().Rotation());
    const float left = Quaternion::Angle(from, Quaternion::LookRotation({1, 0, 0}));
    EXPECT_GT(turned, 0.1f * left);
    EXPECT_LT(turned, 0.3f * left);
    World().Simulate(1.0, Dt);
    EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), Quaternion::LookRotation({1, 0, 0})), 1.0f);
}

TEST_F(NpcVeskaWalkTest, AZeroFacingDirectionOrNoMainCameraLeavesItsRotationAlone) {
    NpcVeskaController& npc = Spawn({.Position = {0, 0, 0}, .Yaw = 90, .Path = {}});  // stands at home
    World().Simulate(0.5, Dt);
    const Quaternion r = npc.GetTransform().Rotation();

    npc.FaceMainCamera();  // no main camera
    EXPECT_FALSE(npc.IsLookAtPosition());
    World().Simulate(0.5, Dt);
    EXPECT_EQ(npc.GetTransform().Rotation(), r);

    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 6, 0});  // straight above: no horizontal direction
    npc.FaceMainCamera();
    EXPECT_TRUE(npc.IsLookAtPosition());
    World().Simulate(0.5, Dt);
    EXPECT_EQ(npc.GetTransform().Rotation(), r);
    EXPECT_TRUE(Finite(npc.GetTransform().Forward()));

    camera.GetTransform().SetPosition({0, 6, -5});  // behind it: it turns to face the camera
    npc.FaceMainCamera();
    World().Simulate(1.0, Dt);
    EXPECT_LT(Quaternion::Angle(npc.GetTransform().Rotation(), Quaternion::LookRotation({0, 0, -1})), 1.0f);
}

TEST_F(NpcVeskaWalkTest, ANewWalkNeverLeavesAnEarlierMovementRunning) {
    NpcVeskaController& npc = Spawn({.Position = {5, 0, 8}, .Path = Line()});
    World().Simulate(1.0, Dt);
    const engine::TweenHandle approach = npc.MovementTween();
    ASSERT_TRUE(approach.IsActive());
    npc.WalkAround();
    EXPECT_FALSE(approach.IsActive());
    for (int i = 0; i < 600; ++i) {
        World().StepFrames(1, Dt);
        ASSERT_LE(engine::Tween::ActiveCount(), 1u);
    }
    // The new walk approached again from where the first one was cut off, and is lapping now.
    EXPECT_LT(std::fabs(Position(npc).z), 1e-3f);
}

class NpcVeskaSoundTest : public NpcVeskaWalkTest {
protected:
    void SetUp() override {
        NpcVeskaWalkTest::SetUp();
        auto setting = engine::AssetDatabase::Find<velmora::AudioSourceSettingSO>("npc_sfx_setting");
        ASSERT_TRUE(setting);
        const auto recipe = engine::Template::Make("AudioManager", [setting](engine::GameObject& root) {
            root.AddComponent<velmora::AudioManager>().infos = {{setting, 2, nullptr}};
        });
        engine::Instantiate(recipe);
        World().Step(0.1);  // the pool's first instances reach its free list
    }
    static std::shared_ptr<velmora::AudioClipInfoSO> Sound(const char* name) {
        return engine::AssetDatabase::Find<velmora::AudioClipInfoSO>(name);
    }
    static bool Playing(const engine::Handle<velmora::AudioInstanceController>& instance) {
        return instance && instance->GetGameObject().ActiveInHierarchy() && instance->Source()->IsPlaying();
    }
};

TEST_F(NpcVeskaSoundTest, SoundsFadeInAndFadeOutThenStop) {
    NpcVeskaController& npc = Spawn({.Position = {0, 0, 0}, .Path = {}});
    World().StepFrames(2, Dt);
    auto kiss = npc.PlayKindSound(Sound("npc_kiss"));
    ASSERT_TRUE(kiss);
    EXPECT_EQ(kiss->Scale(), 0.0f);
    World().Simulate(0.2, Dt);
    EXPECT_FLOAT_EQ(kiss->Scale(), 1.0f);
    ASSERT_EQ(npc.AudioInstances().size(), 1u);
    npc.StopAudios();
    EXPECT_TRUE(npc.AudioInstances().empty());
    World().Simulate(0.15, Dt);
    EXPECT_TRUE(Playing(kiss));
    EXPECT_GT(kiss->Scale(), 0.0f);
    World().Simulate(0.2, Dt);
    EXPECT_FALSE(Playing(kiss));
}

TEST_F(NpcVeskaSoundTest, AFadeOutLeavesASoundAloneOnceItsInstanceBelongsToAnotherOwner) {
    NpcVeskaController& npc = Spawn({.Position = {0, 0, 0}, .Path = {}});
    engine::GameObject& other = engine::GameObject::Create("other");
    World().StepFrames(2, Dt);

    // Handed on before the fade-out begins: no fade at all.
    auto first = npc.PlayKindSound(Sound("npc_kiss"));
    ASSERT_TRUE(first);
    World().Simulate(0.2, Dt);
    first->Play(nullptr, nullptr, -1, engine::Handle<engine::GameObject>(&other));
    npc.StopAudios();
    World().Simulate(0.5, Dt);
    EXPECT_TRUE(Playing(first));
    EXPECT_FLOAT_EQ(first->Scale(), 1.0f);

    // Handed on while the fade-out runs: the fade's end does not stop the new owner's sound.
    auto second = npc.PlayKindSound(Sound("npc_fight"));
    ASSERT_TRUE(second);
    World().Simulate(0.2, Dt);
    npc.FadeOutAudio(second);
    World().Simulate(0.1, Dt);
    second->Stop();
    second->Play(nullptr, nullptr, -1, engine::Handle<engine::GameObject>(&other));
    World().Simulate(0.5, Dt);
    EXPECT_TRUE(Playing(second));
}

TEST_F(NpcVeskaSoundTest, AMissingSoundIsSilence) {
    auto kind = MakeKind("quiet_kind", {{"KissSound", nullptr}});
    NpcVeskaController& npc = Spawn({.Position = {0, 0, 0}, .Kind = "quiet_kind", .Path = {}});
    World().StepFrames(2, Dt);
    engine::LogCapture log;
    EXPECT_FALSE(npc.PlayKindSound(kind->KissSound));
    EXPECT_TRUE(npc.AudioInstances().empty());
    npc.FadeInAudio({});
    npc.FadeOutAudio({});
    EXPECT_TRUE(npc.AudioInstances().empty());
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u);

    // A sound whose setting no pool serves is silence too, with a warning naming it.
    auto stray = std::make_shared<velmora::AudioClipInfoSO>(*Sound("npc_kiss"));
    stray->SetName("stray");
    stray->Settings = std::make_shared<velmora::AudioSourceSettingSO>();
    EXPECT_FALSE(npc.PlayKindSound(stray));
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace npctest
