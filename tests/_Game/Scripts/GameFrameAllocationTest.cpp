// A booted game scene's steady-state frames must not allocate: this program counts every allocation
// made through operator new while those frames run.
#include <gtest/gtest.h>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/AllocationCount.h"
#include "velmora/Core/Pool/AbPool.h"

namespace game {
namespace {

class GameFrameAllocationTest : public gametest::GameTest {};

TEST_F(GameFrameAllocationTest, FramesOfTheBootedGameSceneAllocateNothing) {
    auto& world = BootGame();
    world.Simulate(3.0);  // booted, the level created, the app record loaded
    ASSERT_EQ(GameManager::Ins->Holder()->GetGameObject().ChildCount(), 1u);
    ASSERT_TRUE(velmora::App::IsInitDone());
    testsupport::AllocationCount count;
    world.StepFrames(120);
    EXPECT_EQ(count.Made(), 0);
}

// Aiming (a finger dragging every frame) and a projectile's flight (lift, nose, physics) once warm.
TEST_F(GameFrameAllocationTest, AimingAndFlightFramesAllocateNothing) {
    auto& world = BootGame();
    world.Simulate(3.0);
    GamePlayManager* level = GamePlayManager::Ins.Get();
    ASSERT_NE(level, nullptr);
    level->SetRuntimeLevelData(engine::AssetDatabase::Find<EmojiDataSO>("emoji_happy"));
    level->StartPlay();
    auto& point = engine::GameObject::Create("SpawnPoint", &level->GetGameObject())
                      .AddComponent<MainCharacterSpawnPointController>();
    engine::Instantiate(engine::TemplateLibrary::Find("MainCharacter"), &level->GetGameObject())
        .GetComponent<MainCharacterController>()
        ->Setup(point);
    world.StepFrames(5);
    level->EnterTriggerArea();
    engine::TouchFeed::Begin(1, {500, 500});
    world.StepFrames(1);
    for (int i = 0; i < 10; ++i) {
        engine::TouchFeed::Move(1, {500.0f + i, 500.0f + i});
        world.StepFrames(1);
    }
    testsupport::AllocationCount count;
    for (int i = 0; i < 60; ++i) {
        engine::TouchFeed::Move(1, {510.0f + i, 510.0f + i});
        world.StepFrames(1);
    }
    EXPECT_EQ(count.Made(), 0) << "aiming";

    engine::TouchFeed::End(1);
    world.StepFrames(30);  // launched, the next projectile loaded, the nose turning
    count.Restart();
    world.StepFrames(120);
    EXPECT_EQ(count.Made(), 0) << "flight";
}

class Pooled : public engine::Behaviour {};

// A level in play without a shot: its characters walking their laps and stopping, while a pooled
// instance is taken and another released every frame (the return one frame later, the hand-back
// to the holder the frame after). Once every character has walked a lap, no frame allocates.
TEST_F(GameFrameAllocationTest, ALevelWithoutShotsAndPoolReturnsAllocatesNothingOnceWarm) {
    auto& world = BootGame();
    world.Simulate(3.0);
    GamePlayManager* level = GamePlayManager::Ins.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->NpcControllers().empty());
    level->StartPlay();
    auto recipe =
        engine::Template::Make("pooled", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
    velmora::AbPool<Pooled> pool;
    pool.InitPoolData("pooled", engine::Instantiate(recipe).GetComponent<Pooled>(), 4, {});
    pool.CreatePool();
    engine::Handle<Pooled> taken;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (Pooled* previous = taken.Get()) previous->GetGameObject().SetActive(false);
            taken = pool.Get(true);
            world.StepFrames(1);
        }
    };
    frames(60 * 40);
    testsupport::AllocationCount count;
    frames(60 * 20);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_GE(pool.polledList->size(), 1u) << "instances came back to the pool";
}

}  // namespace
}  // namespace game
