/*
 * Plays the main character through touches and checks the aim, the shot and the bow in hand. A
 * press in the aiming area starts the aim and brings up the aim camera, drags turn one node for
 * yaw and another for pitch, and lifting the finger shoots. Expected angles are worked out from
 * the inches dragged, the screen's sensitivity, the frame time and a factor for each axis. The
 * last tests put a second bow in the catalogue to check swapping bows and the error for one that
 * cannot be built.
 */
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Time.h"
#include "tests/_Game/Scripts/GamePlay/Weapon/AimFixture.h"
#include "velmora/Core/Game/Game.h"

namespace game::aimtest {
namespace {

using engine::Vector2;
using engine::Vector3;

class MainCharacterControllerTest : public AimTest {
protected:
    // The name must be that of a child of the pitch node that carries a virtual camera.
    engine::VirtualCamera& Camera(const char* name) {
        return *Pitch().GetGameObject().FindChild(name)->GetComponent<engine::VirtualCamera>();
    }
    // Looked up through Bow() on each call, so it follows the bow in hand after a swap.
    engine::Animator& BowAnimator() { return *Bow().GetComponent<engine::Animator>(); }
    // The sensitivity of the default phone screen (2.571 in wide), by the authored curve.
    static float PhoneSensitivity() { return 1.2f - 0.2f * (1080.0f / 420.0f - 2.0f); }
};

// Checks the state right after spawning, which the other tests take for granted: position and
// heading from the spawn point, the bow under its holder, and a projectile that is loaded but not
// yet flying.
TEST_F(MainCharacterControllerTest, SetupStandsAtTheSpawnPointHoldingTheSelectedBowWithAProjectileLoaded) {
    MainCharacterController& character = SpawnCharacter({1, 0, 2}, 30);
    const engine::Transform& self = character.GetTransform();
    EXPECT_EQ(self.Position(), Vector3(1, 0, 2));
    EXPECT_NEAR(self.EulerAngles().y, 30.0f, 1e-4f);
    ASSERT_NE(character.Weapon(), nullptr);
    EXPECT_EQ(character.WeaponData(), engine::AssetDatabase::Find<WeaponDataSO>("bow_standard"));
    EXPECT_EQ(Bow().GetGameObject().Parent()->Name(), "WeaponHolder");
    EXPECT_EQ(Bow().GetGameObject().SourceTemplate(), engine::TemplateLibrary::Find("BowStandard"));
    BulletController* loaded = Bow().CurBullet();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsFlied());
    EXPECT_EQ(loaded->GetGameObject().Parent(), &Bow().BulletHolder()->GetGameObject());
    // No offset from the holder: the loaded projectile sits exactly where the bow holds it.
    EXPECT_EQ(loaded->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(loaded->Emoji(), _happy);
    // The normal view leads until the player aims.
    EXPECT_EQ(Camera("Camera").Priority(), 1);
    EXPECT_EQ(Camera("CameraAim").Priority(), 0);
    EXPECT_EQ(engine::CameraBrain::Current().Leading(), &Camera("Camera"));
}

TEST_F(MainCharacterControllerTest, ADragTurnsYawAndPitchByTheInchesMovedTheSensitivityAndTheFrameTime) {
    SpawnCharacter({0, 0, 0}, 30);
    Press({540, 900});
    ASSERT_TRUE(Character().IsAiming());
    EXPECT_EQ(engine::CameraBrain::Current().Leading(), &Camera("CameraAim"));
    EXPECT_EQ(Camera("Camera").Priority(), 0);
    EXPECT_EQ(Camera("CameraAim").Priority(), 1);
    EXPECT_TRUE(BowAnimator().IsTriggerSet("aim"));
    // The frame in which the finger went down moves nothing.
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y), 0.0f, 1e-4f);
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), 0.0f, 1e-4f);

    // 42 px at 420 DPI is 0.1 in; one frame of 0.02 s.
    const float m = PhoneSensitivity();
    const float dt = static_cast<float>(kDt);
    DragTo({582, 900});
    // 0.1 * 1.086 * 0.02 * 2700 is about 5.86 degrees. The same drag upwards turns the pitch by
    // 0.1 * 1.086 * 0.02 * 1800, about 3.91 degrees.
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y), 0.1f * m * dt * 2700.0f, 1e-3f);
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), 0.0f, 1e-4f);
    EXPECT_NEAR(Wrap180(Character().GetTransform().EulerAngles().y), 30.0f, 1e-4f);  // the root stays

    DragTo({582, 942});  // up: the aim tilts up (negative pitch)
    // The finger moved straight up, so the yaw has to keep the value of the drag before.
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y), 0.1f * m * dt * 2700.0f, 1e-3f);
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), -(0.1f * m) * dt * 1800.0f, 1e-3f);

    // A frame without a move turns nothing more.
    engine::TouchFeed::Hold(kFinger);
    Step();
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), -(0.1f * m) * dt * 1800.0f, 1e-3f);

    Release();
    EXPECT_FALSE(Character().IsAiming());
    EXPECT_EQ(engine::CameraBrain::Current().Leading(), &Camera("Camera"));
    EXPECT_TRUE(BowAnimator().IsTriggerSet("release"));
    // Releasing also clears the aiming area's mark, so the next aim needs a new press there.
    EXPECT_FALSE(Level().IsTriggerArea());
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(MainCharacterControllerTest, PitchStaysWithinMinusSixtyAndTwentySevenWhileYawHasNoLimit) {
    SpawnCharacter({0, 0, 0}, 0);
    Press({540, 900});
    // 420 px (1 in) up per frame: far past the top limit.
    for (int i = 1; i <= 20; ++i) DragTo({540, 900.0f + 420.0f * i});
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), -60.0f, 1e-3f);
    EXPECT_NEAR(Pitch().LocalEulerAngles().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Pitch().LocalEulerAngles().z, 0.0f, 1e-4f);
    // And back down past the bottom one.
    for (int i = 19; i >= -20; --i) DragTo({540, 900.0f + 420.0f * i});
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), 27.0f, 1e-3f);
    Release();

    // Yaw: each frame 1 in to the right turns m * 0.02 * 2700 degrees; 8 frames pass 360.
    const float step = PhoneSensitivity() * static_cast<float>(kDt) * 2700.0f;
    Press({0, 900});
    for (int i = 1; i <= 8; ++i) DragTo({420.0f * i, 900});
    const float total = 8 * step;
    // If a changed sensitivity brought the total below a full turn, the check below would no
    // longer show that yaw passes 360, so the test stops here instead.
    ASSERT_GT(total, 360.0f);
    // One step is about 58.6 degrees and eight make 469.0, which reads as 109.0 after wrapping.
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y), Wrap180(total), 1e-2f);
    Release();
}

// The aim is scaled by the frame's delta time: while the game is paused a drag turns nothing.
TEST_F(MainCharacterControllerTest, APausedGameTurnsNothingWhileTheFingerDrags) {
    SpawnCharacter({0, 0, 0}, 0);
    Press({540, 900});
    // Paused after the press, so the aim is already running and only the turning is put to the
    // test.
    engine::Time::SetTimeScale(0);
    DragTo({960, 1320});
    DragTo({100, 400});
    EXPECT_TRUE(Character().IsAiming());
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y), 0.0f, 1e-4f);
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), 0.0f, 1e-4f);
    engine::Time::SetTimeScale(1);
    // The turn matches these 42 px alone: the long drags made during the pause are not caught up
    // on once time runs again.
    DragTo({142, 400});  // 0.1 in to the right from where the finger stands
    EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y),
                0.1f * PhoneSensitivity() * static_cast<float>(kDt) * 2700.0f, 1e-3f);
    Release();
}

// Aims up with a first shot, then taps, and expects the second projectile to leave along the aim
// that the first one left behind.
TEST_F(MainCharacterControllerTest, ATapWithoutADragShootsStraightAlongTheCurrentAim) {
    SpawnCharacter({0, 0, 0}, 30);
    Press({540, 900});
    DragTo({540, 942});  // aim up a little
    Release();
    ASSERT_EQ(Flying().size(), 1u);
    const float aimedPitch = Wrap180(Pitch().LocalEulerAngles().x);
    // Requires a visible upward tilt of more than one degree (the drag gives about 3.9), so that a
    // shot along the aim can be told from a level one.
    ASSERT_LT(aimedPitch, -1.0f);

    // Leaves frames for the next projectile to be loaded before the tap.
    Step(10);
    Tap();
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    // The order of the flying list is not relied on; the projectile created later is taken to be
    // the one with the greater instance id.
    BulletController* second =
        flying[0]->GetGameObject().GetInstanceID() > flying[1]->GetGameObject().GetInstanceID() ? flying[0]
                                                                                                : flying[1];
    const Vector3 expected = Pitch().Forward() * second->InitVelocity();
    const Vector3 v = second->Body()->Velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
    EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), aimedPitch, 1e-4f);  // the tap turned nothing
}

TEST_F(MainCharacterControllerTest, PressingDoesNotStartAnAimWithoutPlayTheAimingAreaOrWithAGateHeld) {
    // A way to hold the aim back, with its undoing. The two belong together: a request left in
    // place would still be held in the rounds that follow.
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const Case cases[] = {
        {"\"user_input\" held (the settings panel)",
         [] { velmora::Game::UserInputRequestControl().AddRequest(); },
         [] { velmora::Game::UserInputRequestControl().RemoveRequest(); }},
        {"\"main_logic\" held (start-up)", [] { velmora::Game::MainLogicRequestControl().AddRequest(); },
         [] { velmora::Game::MainLogicRequestControl().RemoveRequest(); }},
    };
    SpawnCharacter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        Press();
        EXPECT_FALSE(Character().IsAiming());
        EXPECT_FALSE(BowAnimator().IsTriggerSet("aim"));
        EXPECT_EQ(Camera("CameraAim").Priority(), 0);
        // A release without an aim must not shoot, even though a projectile is loaded.
        Release();
        EXPECT_TRUE(Flying().empty());
        c.unblock();
        // The mark is cleared by hand, so each round starts with the aiming area unmarked,
        // whatever the blocked press did to it.
        Level().ExitTriggerArea();
    }

    // The aiming area not pressed: a touch elsewhere (on the emoji bar's background, below its
    // buttons) starts nothing.
    engine::TouchFeed::Begin(kFinger, {540, 5});
    Step();
    EXPECT_FALSE(Character().IsAiming());
    Release();
    EXPECT_TRUE(Flying().empty());

    // Every gate open again: the same press aims.
    Press();
    // Shows that the same press works once nothing is held, so the refusals above came from the
    // gates and not from the way the test touches the screen.
    EXPECT_TRUE(Character().IsAiming());
    Release();
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(MainCharacterControllerTest, BeforePlayStartsTheAimingAreaCannotBeMarked) {
    // A fresh level: play is not on.
    GamePlayManager* old = GamePlayManager::Ins.Get();
    // The new level takes over as the current one after a step, and Level() is used only once that
    // is confirmed.
    engine::GameObject& fresh = engine::Instantiate(engine::TemplateLibrary::Find("GamePlayManager"));
    Step();
    ASSERT_NE(GamePlayManager::Ins.Get(), old);
    ASSERT_EQ(GamePlayManager::Ins.Get(), fresh.GetComponent<GamePlayManager>());
    // The level gets its emoji and its character as usual; the start of play is the one thing left
    // out.
    Level().SetRuntimeLevelData(_happy);
    SpawnCharacter();
    Press();
    EXPECT_FALSE(Level().IsTriggerArea());
    EXPECT_FALSE(Character().IsAiming());
    Release();
    EXPECT_TRUE(Flying().empty());
}

TEST_F(MainCharacterControllerTest, ChoosingAnotherBowSwapsTheHeldBowInTheNextFrame) {
    // A second bow in a catalogue of two, built from the same projectile.
    auto recipe = engine::TemplateFiles::Read(R"({"template":"BowTest","root":{"components":[
        {"type":"WeaponController","fields":{"_bulletHolder":{"object":"Holder"},"_bulletPrefab":"BowStandardBullet"}}],
        "children":[{"name":"Holder"}]}})",
                                              "bow_test.json");
    // The builder holds its own reference to the parsed template, because it is called later, when
    // the bow is made.
    engine::TemplateLibrary::Register("BowTest", [recipe](engine::GameObject& root) { recipe->Build(root); });
    auto gold = engine::AssetDatabase::Create<WeaponDataSO>("bow_test");
    gold->ReadFields(nlohmann::ordered_json::parse(R"({"Guid":"bow-test-guid","WeaponPrefab":"BowTest"})"));
    // This catalogue is in place before the character spawns, and the unlock below goes through
    // its manager.
    engine::Instantiate(engine::TemplateFiles::Read(
        R"({"template":"Catalogue","root":{"components":[{"type":"WeaponManager","fields":{
            "_weaponDataSos":["bow_standard","bow_test"]}}]}})",
        "catalogue.json"));
    SpawnCharacter();
    engine::GameObject* standard = &Bow().GetGameObject();
    // The handle shows that the old bow is destroyed, which the plain pointer could not tell.
    const engine::Handle<engine::GameObject> standardHandle(standard);

    WeaponManager::Ins->UnlockWeapon(gold);  // unlocking selects it
    Step();
    EXPECT_EQ(Character().WeaponData(), gold);
    EXPECT_FALSE(standardHandle);  // the old bow went at the end of that frame
    EXPECT_EQ(Bow().GetGameObject().SourceTemplate(), engine::TemplateLibrary::Find("BowTest"));
    EXPECT_EQ(Bow().CurBullet(), nullptr);  // its refill of 0 loads in the next frame
    Step();
    ASSERT_NE(Bow().CurBullet(), nullptr);
    // One child under the holder means the new bow replaced the old one and was not merely added
    // beside it.
    EXPECT_EQ(Character()
                  .GetGameObject()
                  .FindChild("RotateY")
                  ->FindChild("RotateX")
                  ->FindChild("WeaponHolder")
                  ->ChildCount(),
              1u);
}

TEST_F(MainCharacterControllerTest, ABowWithoutALoadedTemplateIsAClearError) {
    // Spawned while the selected bow can still be built; the broken one is chosen only afterwards,
    // so the error comes from the SetupWeapon call under test and not from spawning.
    SpawnCharacter();
    auto broken = engine::AssetDatabase::Create<WeaponDataSO>("bow_broken");
    broken->ReadFields(nlohmann::ordered_json::parse(R"({"Guid":"bow-broken","WeaponPrefab":"NoSuchBow"})"));
    engine::Instantiate(engine::TemplateFiles::Read(
        R"({"template":"Catalogue","root":{"components":[{"type":"WeaponManager","fields":{
            "_weaponDataSos":["bow_standard","bow_broken"]}}]}})",
        "catalogue.json"));
    // Written straight into the user record, so the choice changes without a call to the weapon
    // manager, and the error can be caught around the explicit setup below.
    UserManager::Ins->UserData().WeaponStorageData.CurrentWeaponId = "bow-broken";
    try {
        Character().SetupWeapon();
        // Reached only if the setup returns normally, which counts as a failure here.
        ADD_FAILURE() << "set up";
    } catch (const engine::InvalidOperationError& e) {
        // The message has to name both the bow's asset and the template it asked for, so a content
        // author can find the wrong entry.
        EXPECT_NE(std::string(e.what()).find("'bow_broken' names no loaded template ('NoSuchBow')"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace game::aimtest
