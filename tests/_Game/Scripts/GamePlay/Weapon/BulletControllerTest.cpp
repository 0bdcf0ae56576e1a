#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "tests/_Game/Scripts/GamePlay/Weapon/AimFixture.h"

namespace game::aimtest {
namespace {

using engine::Vector3;

// Counts the trigger contacts its object's colliders receive.
class ContactProbe : public engine::Behaviour, public engine::ContactReceiver {
public:
    void OnTriggerEnter(engine::Collider&) override { ++Enters; }
    int Enters = 0;
};

class BulletControllerTest : public AimTest {
protected:
    void SetUp() override {
        AimTest::SetUp();
        GamePlayManager::EmojiHitNpcEvent.AddEvent(
            engine::Action<EmojiHitNpcEventInfo>([this](const EmojiHitNpcEventInfo& info) {
                Hits.push_back(info);
                // The projectile is still there while it reports.
                auto flying = Flying();
                if (flying.size() == 1) AtHit.push_back(flying[0]->GetTransform().Position());
            }),
            0);
    }

    // A static box of the given centre and size, with a probe.
    static ContactProbe& Box(Vector3 centre, Vector3 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& box = engine::GameObject::Create("Box", parent);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box.AddComponent<ContactProbe>();
    }
    static std::vector<engine::GameObject*> Effects() {
        std::vector<engine::GameObject*> out;
        for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
            if (p->GetGameObject().SourceTemplate() == engine::TemplateLibrary::Find("BulletHitEffect"))
                out.push_back(&p->GetGameObject());
        return out;
    }
    static std::size_t MediumHaptics() {
        std::size_t n = 0;
        for (auto p : engine::Haptics::Current().Played()) n += p == engine::HapticPattern::MediumImpact;
        return n;
    }
    // Launches the loaded projectile with a tap; returns it.
    BulletController& Shoot() {
        BulletController* loaded = Bow().CurBullet();
        EXPECT_NE(loaded, nullptr);
        Tap();
        EXPECT_TRUE(loaded->IsFlied());
        return *loaded;
    }

    std::vector<EmojiHitNpcEventInfo> Hits;
    std::vector<Vector3> AtHit;
};

TEST_F(BulletControllerTest, AtLaunchItGetsAFreeBodyAndTheLaunchSpeedAlongItsNose) {
    SpawnCharacter({0, 0, 0}, 0);
    BulletController& bullet = Shoot();
    engine::Rigidbody* body = bullet.Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, bullet.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(body->Mass(), 1.0f);
    EXPECT_FALSE(body->AutomaticCenterOfMass());
    EXPECT_EQ(body->CenterOfMass(), Vector3::Zero());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_EQ(body->LinearDamping(), 0.0f);
    EXPECT_EQ(body->AngularDamping(), 0.0f);
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(bullet.InitVelocity(), 25.0f);
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 25.0f, 1e-4f);
    auto* trail = bullet.GetGameObject().FindChild("Trail")->GetComponent<engine::TrailRenderer>();
    EXPECT_TRUE(trail->IsEnabled());
    EXPECT_EQ(trail->LastClearFrame(), engine::Time::FrameCount());
}

// Semi-implicit Euler, one step of h per frame with a = g + 7.5: after n steps
// v = v0 + a n h and p = p0 + v0 n h + a h² n (n + 1) / 2, within a h t / 2 of the continuous
// p0 + v0 t + a t² / 2.
TEST_F(BulletControllerTest, ItFliesUnderGravityWithTheLiftAsTheClosedFormSays) {
    SpawnCharacter({0, 0, 0}, 0);
    Press({540, 900});
    DragTo({540, 1100});  // aim up
    Release();
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    BulletController& bullet = *flying[0];
    const Vector3 p0 = bullet.GetTransform().Position();
    const Vector3 v0 = bullet.Body()->Velocity();
    ASSERT_GT(v0.y, 5.0f);
    const float a = -9.81f + BulletController::LiftForce;
    const double h = engine::Time::FixedDeltaTime();
    for (int n = 1; n <= 100; ++n) {
        Step();
        const Vector3 p = bullet.GetTransform().Position();
        const Vector3 v = bullet.Body()->Velocity();
        const double t = n * h;
        SCOPED_TRACE(n);
        ASSERT_NEAR(v.y, v0.y + a * t, 2e-4);
        ASSERT_NEAR(v.z, v0.z, 1e-4);
        ASSERT_NEAR(p.y, p0.y + v0.y * t + a * h * h * n * (n + 1) / 2, 2e-3);
        ASSERT_NEAR(p.z, p0.z + v0.z * t, 2e-3);
        ASSERT_NEAR(p.x, p0.x, 1e-4);
        ASSERT_NEAR(p.y, p0.y + v0.y * t + a * t * t / 2, std::abs(a) * h * t / 2 + 2e-3);
    }
}

TEST_F(BulletControllerTest, TheLiftActsOnlyAboveOneMetrePerSecond) {
    SpawnCharacter({0, 0, 0}, 0);
    BulletController& bullet = Shoot();
    bullet.Body()->SetVelocity({0, 0, 0.5f});
    Step();
    // Gravity alone acted in that step.
    EXPECT_NEAR(bullet.Body()->Velocity().y, -9.81f * engine::Time::FixedDeltaTime(), 1e-5f);
}

TEST_F(BulletControllerTest, ItsNoseTurnsAlongTheVelocityFromATenthOfASecondOnKeepingItsYaw) {
    SpawnCharacter({0, 0, 0}, 30);
    Press({540, 900});
    DragTo({540, 1115});  // about 20 degrees up
    Release();
    BulletController& bullet = *Flying().at(0);
    const Vector3 launch = bullet.GetTransform().EulerAngles();
    ASSERT_LT(Wrap180(launch.x), -15.0f);
    ASSERT_NEAR(Wrap180(launch.y), 30.0f, 1e-3f);

    const engine::Quaternion launchRotation = bullet.GetTransform().Rotation();
    Step(4);  // 0.08 s: not turned yet (the steps write the pose back with float noise only)
    EXPECT_LT(engine::Quaternion::Angle(bullet.GetTransform().Rotation(), launchRotation), 1e-3f);
    Step(1);  // 0.1 s: the routine starts turning
    EXPECT_GT(engine::Quaternion::Angle(bullet.GetTransform().Rotation(), launchRotation), 0.01f);

    for (int i = 0; i < 95; ++i) Step();  // 2 s of flight
    const Vector3 v = bullet.Body()->Velocity();
    const float flightPitch = -std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
    const Vector3 nose = bullet.GetTransform().EulerAngles();
    EXPECT_GT(flightPitch - Wrap180(launch.x), 8.0f);  // the flight has bent down a good deal
    EXPECT_NEAR(Wrap180(nose.x), flightPitch, 0.5f);
    EXPECT_NEAR(Wrap180(nose.y), 30.0f, 1e-3f);
    EXPECT_NEAR(Wrap180(nose.z), 0.0f, 1e-3f);
}

TEST_F(BulletControllerTest,
       AHitReportsTheEmojiWhereTheProjectileIsMakesAnEffectForTwoAndAHalfSecondsAndEndsIt) {
    SpawnCharacter({0, 0, 0}, 0);
    Box({0, 1.5f, 10}, {6, 6, 0.5f});
    const std::size_t haptics = MediumHaptics();
    BulletController& bullet = Shoot();
    const engine::Handle<BulletController> handle(&bullet);
    ASSERT_TRUE(World().RunUntil([&] { return !Hits.empty(); }, 1.0, kDt));
    ASSERT_EQ(Hits.size(), 1u);
    ASSERT_EQ(AtHit.size(), 1u);
    EXPECT_EQ(Hits[0].EmojiType, _happy);
    EXPECT_EQ(Hits[0].Position, AtHit[0]);
    // The first step at which the ball of radius 0.15 reaches the box's face at 9.75; a step is 0.5 m.
    EXPECT_GE(Hits[0].Position.z, 9.75f - 0.15f - 1e-3f);
    EXPECT_LT(Hits[0].Position.z - 25.0f * 0.02f, 9.75f - 0.15f + 1e-3f);
    EXPECT_EQ(MediumHaptics(), haptics + 1);
    EXPECT_EQ(Playing("bullet_hit_clip"), 1);
    EXPECT_FALSE(handle);  // gone at the end of the hit's frame

    auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    const engine::Handle<engine::GameObject> effect(effects[0]);
    EXPECT_EQ(effects[0]->GetTransform().Position(), Hits[0].Position);
    EXPECT_EQ(effects[0]->GetTransform().Rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(effects[0]->Parent(), nullptr);
    EXPECT_TRUE(effects[0]->GetComponent<engine::ParticleSystem>()->IsPlaying());

    Step(124);  // 2.48 s after the hit
    EXPECT_TRUE(effect);
    Step();  // 2.5 s
    EXPECT_FALSE(effect);
    EXPECT_EQ(Hits.size(), 1u);
}

// Regression: a loaded projectile is a trigger too, and the bow may hold colliders where it sits.
TEST_F(BulletControllerTest, ALoadedProjectileTouchingTheBowReportsNothingAndStaysLoaded) {
    SpawnCharacter({0, 0, 0}, 0);
    BulletController* loaded = Bow().CurBullet();
    const engine::Handle<BulletController> kept(loaded);
    ContactProbe& rest = Box(Bow().BulletHolder()->Position(), {0.3f, 0.3f, 0.3f}, &Bow().GetGameObject());
    Step(10);
    ASSERT_GE(rest.Enters, 1);  // the contact was delivered
    EXPECT_TRUE(Hits.empty());
    ASSERT_TRUE(kept);
    EXPECT_EQ(Bow().CurBullet(), loaded);
    EXPECT_FALSE(loaded->IsFlied());
    EXPECT_EQ(loaded->GetGameObject().Parent(), &Bow().BulletHolder()->GetGameObject());
    EXPECT_TRUE(Effects().empty());

    // Launched out of the rest it still reports nothing for it, then hits what lies ahead once.
    Box({0, 1.5f, 10}, {6, 6, 0.5f});
    Shoot();
    ASSERT_TRUE(World().RunUntil([&] { return !Hits.empty(); }, 1.0, kDt));
    Step(5);
    EXPECT_EQ(Hits.size(), 1u);
    EXPECT_GT(Hits[0].Position.z, 9.0f);
}

// Regression: contacts with several colliders arrive in one delivery, before the destroy is carried
// out at the end of the frame.
TEST_F(BulletControllerTest, SeveralContactsInOneStepGiveOneHit) {
    SpawnCharacter({0, 0, 0}, 0);
    ContactProbe& a = Box({0, 1.5f, 10}, {6, 6, 0.5f});
    ContactProbe& b = Box({0, 1.5f, 10}, {6, 6, 0.5f});
    ContactProbe& c = Box({0.5f, 1.5f, 10}, {6, 6, 0.5f});
    const std::size_t haptics = MediumHaptics();
    Shoot();
    ASSERT_TRUE(World().RunUntil([&] { return !Hits.empty(); }, 1.0, kDt));
    EXPECT_EQ(a.Enters, 1);  // all three were delivered in that one step
    EXPECT_EQ(b.Enters, 1);
    EXPECT_EQ(c.Enters, 1);
    Step(5);
    EXPECT_EQ(Hits.size(), 1u);
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(MediumHaptics(), haptics + 1);
}

TEST_F(BulletControllerTest, AProjectileThatTouchesNothingIsGoneSevenSecondsAfterLaunchReportingNothing) {
    SpawnCharacter({0, 0, 0}, 0);
    const engine::Handle<BulletController> bullet(&Shoot());
    Step(349);  // 6.98 s
    EXPECT_TRUE(bullet);
    Step();
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(Hits.empty());
    EXPECT_TRUE(Effects().empty());
}

TEST_F(BulletControllerTest, TheLoadedProjectileShowsTheSelectedEmojiAndAFlyingOneKeepsItsOwn) {
    SpawnCharacter({0, 0, 0}, 0);
    auto model = [](BulletController& b) -> std::string {
        engine::Transform* holder = b.EmojiBulletHolder();
        return holder->ChildCount() == 1 ? holder->GetChild(0).GetGameObject().Name()
                                         : "(" + std::to_string(holder->ChildCount()) + ")";
    };
    BulletController* loaded = Bow().CurBullet();
    EXPECT_EQ(model(*loaded), "HappyEmojiBullet");

    Level().SelectEmoji(_cool);
    EXPECT_EQ(loaded->Emoji(), _cool);
    Step();  // the old model goes at the end of the frame
    EXPECT_EQ(model(*loaded), "CoolEmojiBullet");

    BulletController& flying = Shoot();
    Level().SelectEmoji(_happy);
    Step();
    EXPECT_EQ(flying.Emoji(), _cool);
    EXPECT_EQ(model(flying), "CoolEmojiBullet");
    Step(5);  // the refill
    ASSERT_NE(Bow().CurBullet(), &flying);
    EXPECT_EQ(Bow().CurBullet()->Emoji(), _happy);
    EXPECT_EQ(model(*Bow().CurBullet()), "HappyEmojiBullet");

    // Its hit carries its own emoji.
    Box(flying.GetTransform().Position() + flying.Body()->Velocity() * 0.1f, {6, 6, 0.5f});
    ASSERT_TRUE(World().RunUntil([&] { return !Hits.empty(); }, 1.0, kDt));
    EXPECT_EQ(Hits[0].EmojiType, _cool);
}

}  // namespace
}  // namespace game::aimtest
