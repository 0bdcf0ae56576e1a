#pragma once
// The aim's tests: the game scene booted to its running level with play on, the player's character
// built from its authored template at a spawn point, and helpers that drive the aim through the
// engine's touch feed as a finger would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Game/Game.h"

namespace game::aimtest {

// Every aim test steps frames of 0.02 s: one fixed step per frame, so flights read step by step.
constexpr double kDt = 0.02;
constexpr int kFinger = 3;

inline float Wrap180(float degrees) {
    float x = std::fmod(degrees, 360.0f);
    if (x > 180.0f) x -= 360.0f;
    if (x < -180.0f) x += 360.0f;
    return x;
}

class AimTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::SetProfile(engine::ScreenProfile{});
        auto& world = BootGame();
        world.StepFrames(1, kDt);
        ASSERT_TRUE(GamePlayManager::Ins);
        _happy = engine::AssetDatabase::Find<EmojiDataSO>("emoji_happy");
        _cool = engine::AssetDatabase::Find<EmojiDataSO>("emoji_cool");
        ASSERT_TRUE(_happy && _cool);
        Level().SetRuntimeLevelData(_happy);
        Level().StartPlay();
    }
    void TearDown() override {
        engine::Screen::SetProfile(engine::ScreenProfile{});
        GameTest::TearDown();
    }

    static GamePlayManager& Level() { return *GamePlayManager::Ins; }
    testsupport::TestWorld& World() { return *_world; }
    void Step(int frames = 1) { World().StepFrames(frames, kDt); }

    // The character at a spawn point of the running level, set up as the level does; its bow's first
    // projectile is loaded one frame later.
    MainCharacterController& SpawnCharacter(engine::Vector3 at = {1, 0, 2}, float yaw = 30) {
        engine::GameObject& spawn = engine::GameObject::Create("SpawnPoint", &Level().GetGameObject());
        spawn.GetTransform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        auto& point = spawn.AddComponent<MainCharacterSpawnPointController>();
        // The running level has made its player's character already: it moves to this spawn point.
        auto* character = Level().GetGameObject().GetComponentInChildren<MainCharacterController>();
        if (!character)
            character =
                engine::Instantiate(engine::TemplateLibrary::Find("MainCharacter"), &Level().GetGameObject())
                    .GetComponent<MainCharacterController>();
        character->Setup(point);
        _character = engine::Handle<MainCharacterController>(character);
        Step();
        return *character;
    }
    MainCharacterController& Character() { return *_character; }
    WeaponController& Bow() { return *Character().Weapon(); }
    engine::Transform& Yaw() { return Character().GetGameObject().FindChild("RotateY")->GetTransform(); }
    engine::Transform& Pitch() {
        return Character().GetGameObject().FindChild("RotateY")->FindChild("RotateX")->GetTransform();
    }

    // A finger pressing the aiming area: the HUD's area marks it, the finger goes down.
    void Press(engine::Vector2 at = {540, 900}) {
        Level().EnterTriggerArea();
        engine::TouchFeed::Begin(kFinger, at);
        Step();
    }
    void DragTo(engine::Vector2 to) {
        engine::TouchFeed::Move(kFinger, to);
        Step();
    }
    void Release() {
        engine::TouchFeed::End(kFinger);
        Step();
    }
    void Tap() {
        Press();
        Release();
    }

    // Playing instances of the clip in the sound-effect group.
    static int Playing(const std::string& clip) {
        int count = 0;
        auto group = engine::AssetDatabase::Find<velmora::AudioGroupDataSO>("sfx_group");
        for (const auto& instance : velmora::AudioManager::Ins->GetAudioByGroup(group))
            if (instance && instance->Source() && instance->Source()->IsPlaying() &&
                instance->Source()->Clip()->Name() == clip)
                ++count;
        return count;
    }

    static std::vector<BulletController*> Flying() {
        std::vector<BulletController*> out;
        for (BulletController* b : engine::FindObjectsOfType<BulletController>())
            if (b->IsFlied()) out.push_back(b);
        return out;
    }

    std::shared_ptr<EmojiDataSO> _happy;
    std::shared_ptr<EmojiDataSO> _cool;
    engine::Handle<MainCharacterController> _character;
};

}  // namespace game::aimtest
