#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/TemplateFile.h"
#include "tests/_Game/Scripts/GamePlay/Weapon/AimFixture.h"

namespace game::aimtest {
namespace {

class WeaponControllerTest : public AimTest {
protected:
    // A bow of the given rates, alone at the scene's root high above the level's characters (so its
    // projectiles meet nothing), with its first projectile loaded.
    WeaponController& MakeBow(float fireRate, float fillBulletRate) {
        const std::string text =
            R"({"template":"BowRates","root":{"components":[{"type":"WeaponController","fields":{
            "_bulletHolder":{"object":"Holder"},"_bulletPrefab":"BowStandardBullet","_releaseSound":"bow_release",
            "_fireRate":)" +
            std::to_string(fireRate) + R"(,"_fillBulletRate":)" + std::to_string(fillBulletRate) +
            R"(}}],"children":[{"name":"Holder"}]}})";
        auto& bow = *engine::Instantiate(engine::TemplateFiles::Read(text, "bow_rates.json"))
                         .GetComponent<WeaponController>();
        bow.GetTransform().SetPosition({0, 100, 0});
        bow.Setup();
        Step();
        return bow;
    }
};

TEST_F(WeaponControllerTest, TheDefaultRatesAreThoseOfTheAuthoredStandardBow) {
    SpawnCharacter();
    EXPECT_FLOAT_EQ(Bow().FireRate(), 0.2f);
    EXPECT_FLOAT_EQ(Bow().FillBulletRate(), 0.1f);
    EXPECT_EQ(Bow().LastFireTime(), std::numeric_limits<float>::lowest());
    WeaponController plain;  // the defaults without authoring
    EXPECT_FLOAT_EQ(plain.FireRate(), 0.2f);
    EXPECT_FLOAT_EQ(plain.FillBulletRate(), 0.1f);
}

// Releases n frames apart at 60 frames a second: the second shot needs more than 0.2 s. The cases
// run one after the other on one bow, each well after the last shot of the one before.
TEST_F(WeaponControllerTest, TwoReleasesFireOnceWhenTheyAreCloserThanTheFireInterval) {
    struct Case {
        const char* name;
        int framesApart;
        std::size_t shots;
    };
    const Case cases[] = {{"0.15 s apart", 9, 1}, {"0.25 s apart", 15, 2}};
    const double dt = 1.0 / 60;
    auto release = [&] {
        Level().EnterTriggerArea();
        engine::TouchFeed::Begin(kFinger, {540, 900});
        World().StepFrames(1, dt);
        ASSERT_TRUE(Character().IsAiming());
        engine::TouchFeed::End(kFinger);
        World().StepFrames(1, dt);
    };
    SpawnCharacter();
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().StepFrames(30, dt);
        release();
        ASSERT_EQ(Flying().size(), before + 1);
        const float first = Bow().LastFireTime();
        EXPECT_EQ(Playing("bow_release_clip"), 1);

        World().StepFrames(c.framesApart - 2, dt);
        release();
        EXPECT_EQ(Flying().size(), before + c.shots);
        if (c.shots == 2)
            EXPECT_NEAR(Bow().LastFireTime() - first, c.framesApart * dt, 1e-4);
        else
            EXPECT_EQ(Bow().LastFireTime(), first);
        before = Flying().size();
    }
}

TEST_F(WeaponControllerTest, TheNextProjectileIsLoadedTheRefillDelayAfterAShot) {
    SpawnCharacter();
    BulletController* first = Bow().CurBullet();
    ASSERT_NE(first, nullptr);
    Tap();
    ASSERT_TRUE(first->IsFlied());
    EXPECT_EQ(first->GetGameObject().Parent(), nullptr);  // it left the bow
    EXPECT_EQ(Bow().BulletHolder()->ChildCount(), 0u);
    // 0.08 s later the bow still names the launched projectile; at 0.1 s the next one is loaded.
    Step(4);
    EXPECT_EQ(Bow().CurBullet(), first);
    Step();
    BulletController* next = Bow().CurBullet();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_FALSE(next->IsFlied());
    EXPECT_EQ(next->GetGameObject().Parent(), &Bow().BulletHolder()->GetGameObject());
    EXPECT_EQ(Bow().BulletHolder()->ChildCount(), 1u);
}

// A bow that may shoot again before it has reloaded finds only the projectile in flight.
TEST_F(WeaponControllerTest, ALaunchedProjectileIsNeverFiredASecondTimeWhateverTheRates) {
    WeaponController& bow = MakeBow(0.05f, 0.5f);
    BulletController* first = bow.CurBullet();
    ASSERT_NE(first, nullptr);
    bow.Fire();
    ASSERT_TRUE(first->IsFlied());
    const float shotAt = bow.LastFireTime();
    EXPECT_EQ(Playing("bow_release_clip"), 1);

    Step(5);  // 0.1 s: the interval allows a shot, the refill is not done
    ASSERT_EQ(bow.CurBullet(), first);
    const engine::Vector3 velocity = first->Body()->Velocity();
    const engine::Vector3 position = first->GetTransform().Position();
    bow.Fire();
    EXPECT_EQ(first->Body()->Velocity(), velocity);  // no second launch kick
    EXPECT_EQ(first->GetTransform().Position(), position);
    EXPECT_EQ(bow.LastFireTime(), shotAt);
    EXPECT_EQ(Flying().size(), 1u);
    first->Fly();  // a direct second launch changes nothing either
    EXPECT_EQ(first->Body()->Velocity(), velocity);

    Step(20);  // 0.5 s after the shot the next one is loaded and may be shot
    BulletController* next = bow.CurBullet();
    ASSERT_NE(next, first);
    bow.Fire();
    EXPECT_TRUE(next->IsFlied());
    EXPECT_EQ(Flying().size(), 2u);
}

TEST_F(WeaponControllerTest, TwoRefillsAtOnceStillLeaveOneLoadedProjectile) {
    WeaponController& bow = MakeBow(0.2f, 0.1f);
    BulletController* loaded = bow.CurBullet();
    const std::size_t projectiles =
        engine::FindObjectsOfType<BulletController>().size();  // the player's bow's too
    bow.Setup();
    Step();
    EXPECT_NE(bow.CurBullet(), loaded);
    Step();
    EXPECT_EQ(bow.BulletHolder()->ChildCount(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<BulletController>().size(), projectiles)
        << "the replaced one is gone";
}

TEST_F(WeaponControllerTest, FiringWithNothingLoadedDoesNothing) {
    const std::string text =
        R"({"template":"BowEmpty","root":{"components":[{"type":"WeaponController","fields":{
        "_bulletHolder":{"object":"Holder"},"_bulletPrefab":"BowStandardBullet"}}],"children":[{"name":"Holder"}]}})";
    auto& bow = *engine::Instantiate(engine::TemplateFiles::Read(text, "bow_empty.json"))
                     .GetComponent<WeaponController>();
    bow.Fire();  // no refill has run yet
    EXPECT_EQ(bow.LastFireTime(), std::numeric_limits<float>::lowest());
    EXPECT_EQ(Playing("bow_release_clip"), 0);
}

}  // namespace
}  // namespace game::aimtest
