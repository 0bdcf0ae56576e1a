// One level played end to end as a player plays it: the game boots to its first level, a finger taps
// the HUD's start button and an emoji button where they stand on the screen, presses the aiming
// area, drags until the loaded projectile's line meets a character and lifts: a real projectile
// flies under gravity and lift, hits, the character reports its target a second later, two
// characters carrying the same emoji pair up and meet, a bystander reacts, the couple's target is
// ticked, the win pays out and the victory panel opens 1.5 s of scaled time later. A level of our
// own keeps the geometry plain: standing characters of the authored kinds, the player 12 m away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"
#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "tests/_Game/Scripts/GamePlay/NPC/NpcTestScene.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// One fixed physics step per frame, so the flight reads step by step.
constexpr double kDt = 0.02;
constexpr int kFinger = 4;
constexpr float kChest = 0.9f;  // the middle of a character's body capsule

float Wrap180(float degrees) {
    float x = std::fmod(degrees, 360.0f);
    if (x > 180.0f) x -= 360.0f;
    if (x < -180.0f) x += 360.0f;
    return x;
}
float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A standing character of an authored kind with its body, as a level authors it.
npctest::Json Character(const std::string& name, Vector3 at, const std::string& kind) {
    npctest::Json character = npctest::CharacterTemplate(
        {.Name = name, .Position = at, .Yaw = 0, .Kind = kind, .Path = {}})["root"]["children"][0];
    character["components"].push_back(npctest::Json::parse(
        R"({"type":"CapsuleCollider","fields":{"center":[0,0.9,0],"radius":0.3,"height":1.8}})"));
    return character;
}

// The woman stands at the origin and the man 3.6 m from her; a boy and a character of a kind with
// no setting for the happy emoji stand by them, another man far off; the player 12 m in front of the
// woman. Targets: a crying woman, then a happy couple of a
// man and a woman.
npctest::Json EndToEndLevel() {
    npctest::Json level = npctest::Json::parse(R"({"template":"e2e_level","root":{
      "components":[{"type":"LevelController","fields":{
        "_levelEmojiList":["emoji_happy","emoji_cry"],
        "_levelTargetInfo":{"LevelTargetDatas":[
          {"EmojiDataSo":"emoji_cry","NpcDataSos":["npc_woman"]},
          {"EmojiDataSo":"emoji_happy","NpcDataSos":["npc_man","npc_woman"]}]}}}],
      "children":[
        {"name":"SpawnPoint","position":[0,0,-12],"components":[{"type":"MainCharacterSpawnPointController"}]}]}})");
    auto& children = level["root"]["children"];
    children.push_back(Character("Woman", {0, 0, 0}, "npc_woman"));
    children.push_back(Character("Man", {3, 0, 2}, "npc_man"));
    // Listed before the boy: a bystander that cannot react never keeps a later one from reacting.
    children.push_back(Character("NoSetting", {-1.5f, 0, -1}, "e2e_cry_only"));
    children.push_back(Character("Near", {1.5f, 0, 5}, "npc_boy"));
    children.push_back(Character("Far", {-10, 0, 8}, "npc_man"));
    return level;
}

class LevelEndToEndTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Screen::SetProfile(engine::ScreenProfile{});
        // A kind that knows only the crying emoji.
        engine::AssetDatabase::Create<NpcDataSO>("e2e_cry_only")
            ->ReadFields(
                npctest::Json::parse(R"({"IsMale":false,"_moveSpeed":2,"_angularSpeed":10,"_stopDuration":1,
              "_npcEmojiSettingInfo":{"NpcEmojiSettingDataList":[{"NpcEmojiType":"emoji_cry","Duration":4,
                "MeetFarAwayFromCenter":0.5,"AnimReactToMaleMaleCouple":["react_shock"],
                "AmimReactToFemaleMaleCouple":["react_shock"],"AnimReactToFemaleFemaleCouple":["react_shock"]}]}})"));
        auto level = engine::TemplateFiles::Read(EndToEndLevel().dump(), "e2e_level.json");
        engine::TemplateLibrary::Register("e2e_level",
                                          [level](engine::GameObject& root) { level->Build(root); });
        _hit = engine::Action<EmojiHitNpcEventInfo>([this](EmojiHitNpcEventInfo info) {
            _hits.push_back(info);
            _hitTimes.push_back(engine::Time::TimeAsDouble());
        });
    }
    void TearDown() override {
        GamePlayManager::EmojiHitNpcEvent.RemoveEvent(_hit);
        LevelTest::TearDown();
    }

    // The game booted with our level as its only one, up to the end of the first level's set-up, with
    // a main camera (the aiming view follows it) and the HUD laid out on the screen.
    testsupport::TestWorld& BootToFirstLevel() {
        LevelList()->SetLevels({"e2e_level"});
        auto& world = BootGame();
        engine::GameObject& camera = engine::GameObject::Create("MainCamera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        EXPECT_TRUE(world.RunUntil([] { return GamePlayManager::Ins && Level().CurLevel(); }, 1.0, kDt));
        Step();  // the set-up's last frame
        GamePlayManager::EmojiHitNpcEvent.AddEvent(_hit, 0);
        LayOutHud();
        return world;
    }
    // The play panel is hidden until play starts, so the layout pass has not placed it yet: its
    // elements get now the rectangles the layout gives them once it shows, so a tap can be aimed at
    // them in the frame the panel appears.
    static void LayOutHud() {
        for (auto* rect : Hud().PlayPanel()->GetComponentsInChildren<engine::RectTransform>(true)) {
            const engine::Rect at = rect->Calculate();
            for (auto* element : rect->GetGameObject().GetComponents<engine::UIElement>())
                element->SetScreenRect(at);
        }
    }
    static engine::Image& AimArea() {
        return *Hud().PlayPanel()->FindChild("AimArea")->GetComponent<engine::Image>();
    }
    static Vector2 StartButtonAt() {
        return Hud()
            .StartPanel()
            ->FindChild("StartButton")
            ->GetComponent<engine::Image>()
            ->ScreenRect()
            .Center();
    }
    static Vector2 EmojiButtonAt(const std::string& emoji) {
        for (engine::GameObject* button : Hud().EmojiUIHolder()->GetGameObject().Children())
            if (auto* ui = button->GetComponent<UIEmojiController>(); ui && ui->EmojiData() == Emoji(emoji))
                return button->GetComponent<engine::Image>()->ScreenRect().Center();
        ADD_FAILURE() << "no button for " << emoji;
        return {};
    }

    testsupport::TestWorld& World() { return *_world; }
    void Step(int frames = 1) { World().StepFrames(frames, kDt); }
    void Tap(Vector2 at) {
        engine::TouchFeed::Begin(kFinger, at);
        Step();
        engine::TouchFeed::End(kFinger);
        Step();
    }

    static NpcVeskaController& Npc(const std::string& name) {
        for (const auto& npc : Level().NpcControllers())
            if (npc && npc->GetGameObject().Name() == name)
                return *static_cast<NpcVeskaController*>(npc.Get());
        throw std::logic_error("no character " + name);
    }
    static MainCharacterController& Player() {
        return *Level().GetGameObject().GetComponentInChildren<MainCharacterController>();
    }
    static WeaponController& Bow() { return *Player().Weapon(); }
    static engine::Transform& Yaw() { return Player().GetGameObject().FindChild("RotateY")->GetTransform(); }
    static engine::Transform& Pitch() {
        return Player().GetGameObject().FindChild("RotateY")->FindChild("RotateX")->GetTransform();
    }
    static const MainCharacterSettingSO& Setting() {
        return *engine::AssetDatabase::Find<MainCharacterSettingSO>("main_character_setting");
    }
    static std::vector<BulletController*> Flying() {
        std::vector<BulletController*> out;
        for (BulletController* b : engine::FindObjectsOfType<BulletController>())
            if (b->IsFlied()) out.push_back(b);
        return out;
    }
    static bool VictoryOpen() {
        auto* panel = velmora::Obj::GetSingle<CanvasVictoryController>(true);
        return panel && panel->GetGameObject().ActiveSelf();
    }

    // The authored curve read at this screen's width in inches.
    static float Sensitivity() {
        return Setting().RotateSensorCurve().Evaluate(
            velmora::ScreenExtensions::PixelToInch(velmora::ScreenExtensions::Width()));
    }

    // One frame of drag by (dx, dy) pixels, checked against the aim's rule: the turn is the inches
    // moved times the sensitivity of this screen's width times the frame time times the speed.
    void Drag(Vector2& finger, Vector2 by) {
        const float yawBefore = Yaw().LocalEulerAngles().y;
        const float pitchBefore = Wrap180(Pitch().LocalEulerAngles().x);
        finger = finger + by;
        engine::TouchFeed::Move(kFinger, finger);
        Step();
        const float m = Sensitivity();
        const float dt = static_cast<float>(kDt);
        const float inch = velmora::ScreenExtensions::PixelToInch(1.0f);
        const float yawTurn = by.x * inch * m * dt * Setting().RotateXSpeed();
        const float pitch =
            std::clamp(pitchBefore - by.y * inch * m * dt * Setting().RotateYSpeed(), -60.0f, 27.0f);
        EXPECT_NEAR(Wrap180(Yaw().LocalEulerAngles().y - yawBefore - yawTurn), 0.0f, 2e-3f);
        EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), pitch, 2e-3f);
    }

    // Presses the aiming area, drags until the loaded projectile's line meets `target` at chest
    // height (its launch point and nose read from the player's pose, the drop of gravity less the
    // lift allowed for) and lifts the finger. Returns the projectile that flies.
    BulletController* AimAndShoot(const NpcController& target, bool sweepPitchFirst = false) {
        const std::vector<BulletController*> before = Flying();
        Vector2 finger = AimArea().ScreenRect().Center();
        engine::TouchFeed::Begin(kFinger, finger);
        Step();
        EXPECT_TRUE(Level().IsTriggerArea());
        EXPECT_TRUE(Player().IsAiming());
        if (sweepPitchFirst) {
            // Far up and far down: the pitch stops at -60 and 27 degrees.
            for (int i = 0; i < 4; ++i) Drag(finger, {0, 420});
            EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), -60.0f, 1e-3f);
            for (int i = 0; i < 8; ++i) Drag(finger, {0, -420});
            EXPECT_NEAR(Wrap180(Pitch().LocalEulerAngles().x), 27.0f, 1e-3f);
        }
        const float m = Sensitivity();
        const float perInch = static_cast<float>(kDt) * m;
        const float dpi = 1.0f / velmora::ScreenExtensions::PixelToInch(1.0f);
        for (int i = 0; i < 4; ++i) {
            const BulletController* loaded = Bow().CurBullet();
            const Vector3 from = loaded->GetTransform().Position();
            const Vector3 nose = loaded->GetTransform().Forward();
            const Vector3 aimAt = target.GetTransform().Position() + Vector3{0, kChest, 0};
            const float yawNow = std::atan2(nose.x, nose.z) * engine::Mathf::Rad2Deg;
            const float yawWanted = std::atan2(aimAt.x - from.x, aimAt.z - from.z) * engine::Mathf::Rad2Deg;
            // Height at horizontal distance D for elevation e: y0 + D tan e + k (1 + tan^2 e), with
            // k = a D^2 / (2 v^2) and a = gravity + lift; the flatter root.
            const float d = HorizontalDistance(aimAt, from);
            const float a = -9.81f + 7.5f;
            const float v = loaded->InitVelocity();
            const float k = a * d * d / (2 * v * v);
            const float c = k + from.y - aimAt.y;
            const float tanE = (-d + std::sqrt(d * d - 4 * k * c)) / (2 * k);
            const float elevationWanted = std::atan(tanE) * engine::Mathf::Rad2Deg;
            const float elevationNow = std::asin(nose.y) * engine::Mathf::Rad2Deg;
            Drag(finger, {Wrap180(yawWanted - yawNow) / (perInch * Setting().RotateXSpeed()) * dpi,
                          (elevationWanted - elevationNow) / (perInch * Setting().RotateYSpeed()) * dpi});
        }
        // The player sees the character in the aiming view, near the middle of the screen.
        const Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint(target.GetTransform().Position() +
                                                                            Vector3{0, kChest, 0});
        EXPECT_GT(onScreen.z, 0.0f);
        EXPECT_NEAR(onScreen.x, engine::Screen::Width() / 2.0f, engine::Screen::Width() / 4.0f);
        EXPECT_NEAR(onScreen.y, engine::Screen::Height() / 2.0f, engine::Screen::Height() / 4.0f);

        BulletController* loaded = Bow().CurBullet();
        const Vector3 nose = loaded->GetTransform().Forward();
        engine::TouchFeed::End(kFinger);
        Step();
        EXPECT_FALSE(Player().IsAiming());
        EXPECT_FALSE(Level().IsTriggerArea());
        const std::vector<BulletController*> now = Flying();
        EXPECT_EQ(now.size(), before.size() + 1);
        EXPECT_TRUE(loaded->IsFlied());
        // Launched along its nose at the authored speed (one step of gravity and lift since).
        const Vector3 velocity = loaded->Body()->Velocity();
        EXPECT_NEAR(velocity.x, nose.x * loaded->InitVelocity(), 1e-3f);
        EXPECT_NEAR(velocity.z, nose.z * loaded->InitVelocity(), 1e-3f);
        return loaded;
    }

    // Steps frame by frame while the projectile flies, checking each step's change of velocity:
    // gravity less the lift on the vertical, nothing across. Returns whether it hit something.
    bool FlyUntilItHits(BulletController* projectile) {
        engine::Handle<BulletController> flying(projectile);
        const std::size_t hitsBefore = _hits.size();
        Vector3 last = projectile->Body()->Velocity();
        for (int i = 0; i < 100 && flying; ++i) {
            Step();
            if (!flying) break;
            const Vector3 v = flying->Body()->Velocity();
            EXPECT_NEAR(v.y - last.y, (-9.81f + 7.5f) * 0.02f, 1e-4f);
            EXPECT_NEAR(v.x, last.x, 1e-4f);
            EXPECT_NEAR(v.z, last.z, 1e-4f);
            last = v;
        }
        EXPECT_FALSE(flying) << "a hit ends the projectile";
        return _hits.size() == hitsBefore + 1;
    }

    engine::Action<EmojiHitNpcEventInfo> _hit;
    std::vector<EmojiHitNpcEventInfo> _hits;
    std::vector<double> _hitTimes;
};

TEST_F(LevelEndToEndTest, ALevelPlayedByTouchFromTheStartButtonToTheVictoryPanel) {
    BootToFirstLevel();
    NpcVeskaController& woman = Npc("Woman");
    NpcVeskaController& man = Npc("Man");
    NpcVeskaController& near = Npc("Near");
    NpcVeskaController& far = Npc("Far");
    auto& targets = Targets();
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_FALSE(Kind("npc_boy")
                     ->NpcEmojiSettingInfo()
                     .GetEmojiSettingData(Emoji("emoji_happy"))
                     .AmimReactToFemaleMaleCouple.empty());
    Record().CurrencyData.Count = 40;
    const std::int32_t percent = Record().WeaponStorageData.CurrentPercent;
    ASSERT_LT(percent, 100);

    // Start: within the first 10 s the interstitial is skipped, so play starts at the tap.
    EXPECT_TRUE(Hud().StartPanel()->ActiveSelf());
    EXPECT_FALSE(Level().IsPlay());
    Tap(StartButtonAt());
    ASSERT_TRUE(Level().IsPlay());
    EXPECT_FALSE(Hud().StartPanel()->ActiveSelf());
    EXPECT_TRUE(Hud().PlayPanel()->ActiveSelf());
    EXPECT_EQ(Sent("g_game_start").size(), 1u);

    // The emoji: the loaded projectile follows the selection.
    Tap(EmojiButtonAt("emoji_cry"));
    EXPECT_EQ(Level().RuntimeLevelData()->CurrentEmoji, Emoji("emoji_cry"));
    EXPECT_EQ(Bow().CurBullet()->Emoji(), Emoji("emoji_cry"));

    // A crying woman: hit within half a metre, then her target a second later.
    BulletController* shot = AimAndShoot(woman, /*sweepPitchFirst=*/true);
    ASSERT_TRUE(FlyUntilItHits(shot));
    EXPECT_EQ(_hits.back().EmojiType, Emoji("emoji_cry"));
    EXPECT_LT(HorizontalDistance(_hits.back().Position, woman.GetTransform().Position()), 0.5f);
    EXPECT_TRUE(woman.IsInEmoji());
    EXPECT_EQ(woman.CurrentEmoji(), Emoji("emoji_cry"));
    EXPECT_FALSE(man.IsHaveEmoji());
    const double hitAt = _hitTimes.back();
    ASSERT_TRUE(World().RunUntil([&] { return targets[0].IsOk; }, 2.0, kDt));
    EXPECT_GE(engine::Time::TimeAsDouble() - hitAt, 1.0 - 1e-6);
    EXPECT_LE(engine::Time::TimeAsDouble() - hitAt, 1.0 + kDt + 1e-6);
    EXPECT_TRUE(targets[0].UILevelTargetController->TickGo()->ActiveSelf());
    EXPECT_FALSE(targets[1].IsOk);
    EXPECT_FALSE(Level().IsWin());

    // Happy now; two releases 0.15 s apart fire once, a third 0.25 s after the first fires again.
    Tap(EmojiButtonAt("emoji_happy"));
    Step(5);  // the next projectile is loaded 0.1 s after the shot
    ASSERT_EQ(Bow().CurBullet()->Emoji(), Emoji("emoji_happy"));
    BulletController* first = AimAndShoot(man);
    engine::Handle<BulletController> firstHandle(first);
    const double firstRelease = engine::Time::TimeAsDouble();
    auto tapAfter = [&](double releaseAfterFirst) {
        engine::TouchFeed::Begin(kFinger, AimArea().ScreenRect().Center());
        World().StepFrames(1, 0.05);
        engine::TouchFeed::End(kFinger);
        World().Step(firstRelease + releaseAfterFirst - engine::Time::TimeAsDouble());
        EXPECT_NEAR(engine::Time::TimeAsDouble() - firstRelease, releaseAfterFirst, 1e-9);
    };
    tapAfter(0.15);
    EXPECT_EQ(Flying().size(), 1u) << "within the 0.2 s interval";
    tapAfter(0.25);
    EXPECT_EQ(Flying().size(), 2u);
    ASSERT_TRUE(World().RunUntil([&] { return _hits.size() == 3; }, 2.0, kDt));
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(man.CurrentEmoji(), Emoji("emoji_happy"));
    EXPECT_FALSE(man.IsInCouple()) << "nobody else carries his emoji";

    // The woman takes his emoji: they pair (3.6 m apart) and meet at their kinds' distances from
    // the midpoint.
    Step(5);
    const Vector3 p1 = man.GetTransform().Position();
    const Vector3 p2 = woman.GetTransform().Position();
    ASSERT_TRUE(FlyUntilItHits(AimAndShoot(woman)));
    EXPECT_EQ(_hits.back().EmojiType, Emoji("emoji_happy"));
    ASSERT_TRUE(
        World().RunUntil([&] { return man.IsPairedWith(woman) && woman.IsPairedWith(man); }, 0.2, kDt));
    EXPECT_EQ(Events("couple_made").size(), 1u);
    const Vector3 mid = (p1 + p2) * 0.5f;
    auto meetingPoint = [&](Vector3 p, const char* kind) {
        const float d =
            Kind(kind)->NpcEmojiSettingInfo().GetEmojiSettingData(Emoji("emoji_happy")).MeetFarAwayFromCenter;
        return mid + (p - mid).Normalized() * d;
    };
    ASSERT_TRUE(
        World().RunUntil([&] { return man.IsDoingCoupleAction() && woman.IsDoingCoupleAction(); }, 5.0, kDt));
    EXPECT_LT(Vector3::Distance(man.GetTransform().Position(), meetingPoint(p1, "npc_man")), 1e-3f);
    EXPECT_LT(Vector3::Distance(woman.GetTransform().Position(), meetingPoint(p2, "npc_woman")), 1e-3f);

    // The couple's success: the boy 4 m off reacts, the man 13 m off does not, the character whose
    // kind cannot react to this emoji is reported and stands, and still the target is ticked and the
    // level is won.
    engine::LogCapture log;
    ASSERT_TRUE(World().RunUntil([&] { return Level().IsWin(); }, 3.0, kDt));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "NoSetting"));
    EXPECT_FALSE(Npc("NoSetting").IsInReaction());
    EXPECT_TRUE(targets[1].IsOk);
    EXPECT_TRUE(targets[1].UILevelTargetController->TickGo()->ActiveSelf());
    EXPECT_TRUE(near.IsInReaction());
    EXPECT_EQ(near.LookAtPosition(),
              (man.GetTransform().Position() + woman.GetTransform().Position()) * 0.5f);
    EXPECT_FALSE(far.IsInReaction());
    EXPECT_EQ(Record().CurrencyData.Count, 140);
    EXPECT_EQ(UICoinController::CurrencyCount, 100);
    EXPECT_EQ(Record().WeaponStorageData.CurrentPercent, percent + 20);
    EXPECT_EQ(Record().LevelData.CurrentLevel, 2);
    // The win is on disk by the end of its frame, the app record with it, as a killed program leaves it.
    {
        const auto disk = nlohmann::json::parse(testsupport::ReadText(_folder.Path() / "prefs.json"));
        const auto user =
            nlohmann::json::parse(disk["values"]["EmojiShooter_UserData"]["string"].get<std::string>());
        EXPECT_EQ(user["LevelData"]["CurrentLevel"], 2);
        EXPECT_EQ(user["CurrencyData"]["Count"], 140);
        EXPECT_EQ(user["WeaponStorageData"]["CurrentPercent"], percent + 20);
        const auto app =
            nlohmann::json::parse(disk["values"]["EmojiShooter_AppLocalData"]["string"].get<std::string>());
        EXPECT_EQ(app["AppSessionInfos"].size(), 1u) << "this run's entry, written with the win";
    }
    ASSERT_EQ(Sent("g_game_end").size(), 1u);
    EXPECT_EQ(Sent("g_game_end")[0].Field("level"), "1");

    // The victory panel 1.5 s of scaled time later: at half speed, 3 s of real time.
    engine::Time::SetTimeScale(0.5f);
    World().StepFrames(11, 0.25);
    EXPECT_FALSE(VictoryOpen());
    World().StepFrames(1, 0.25);
    EXPECT_TRUE(VictoryOpen());
    engine::Time::SetTimeScale(1);

    // After the win nothing is ticked: a hit still takes, its report a second later changes nothing.
    for (auto& target : targets) target.IsOk = false;
    Level().InvokeEmojiHitNpcEvent({Emoji("emoji_cry"), woman.GetTransform().Position()});
    EXPECT_EQ(woman.CurrentEmoji(), Emoji("emoji_cry"));
    World().Simulate(1.5, kDt);
    EXPECT_FALSE(targets[0].IsOk || targets[1].IsOk);
    EXPECT_EQ(Events("target_ticked").size(), 2u);
    EXPECT_EQ(Sent("g_game_end").size(), 1u);
    EXPECT_EQ(Record().CurrencyData.Count, 140);
}

TEST_F(LevelEndToEndTest, AHeldInterstitialHoldsPlayAndOneCompletingAfterTheLevelWasLeftDoesNothing) {
    auto& world = BootToFirstLevel();
    world.Simulate(10.0, kDt);  // past the first 10 s the interstitial is shown
    auto ads = testsupport::TestFullScreenAds::Bind(testsupport::TestFullScreenAds::Format::Inter);

    Tap(StartButtonAt());
    EXPECT_EQ(ads->ShowCalls, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "drag_to_move");
    EXPECT_FALSE(Level().IsPlay());
    EXPECT_TRUE(Hud().StartPanel()->ActiveSelf());
    // The aiming area is not there yet: a press there (above the start button, which covers its
    // centre) starts nothing.
    const engine::Rect& area = AimArea().ScreenRect();
    engine::TouchFeed::Begin(kFinger, {area.Center().x, area.YMax() - 20});
    Step();
    EXPECT_FALSE(Player().IsAiming());
    engine::TouchFeed::End(kFinger);
    Step();
    EXPECT_TRUE(Flying().empty());

    // Left while the ad is open (the panels' way home); the ad closes after the level is gone.
    engine::Handle<GamePlayManager> left = GamePlayManager::Ins;
    Level().ToHome();
    Step();
    EXPECT_FALSE(left);
    LayOutHud();
    ads->Close();
    Step();
    EXPECT_FALSE(Level().IsPlay());
    EXPECT_TRUE(Hud().StartPanel()->ActiveSelf());
    EXPECT_FALSE(Hud().PlayPanel()->ActiveSelf());

    // Within the 20 s capping after that close the fresh level's request is refused and play starts
    // at once.
    Tap(StartButtonAt());
    EXPECT_EQ(ads->ShowCalls, 1);
    EXPECT_TRUE(Level().IsPlay());

    // Past the capping the next level asks again and starts when its own interstitial closes; then a
    // tap shoots.
    Level().ToHome();
    Step();
    LayOutHud();
    world.Simulate(20.0, kDt);
    Tap(StartButtonAt());
    EXPECT_EQ(ads->ShowCalls, 2);
    EXPECT_FALSE(Level().IsPlay());
    ads->Close();
    EXPECT_TRUE(Level().IsPlay());
    EXPECT_TRUE(Hud().PlayPanel()->ActiveSelf());
    Step(5);
    Tap(AimArea().ScreenRect().Center());
    EXPECT_EQ(Flying().size(), 1u);
}

}  // namespace
}  // namespace game
