// A booted game scene's steady-state frames must not allocate: this program counts every allocation
// made through operator new while those frames run.
#include <gtest/gtest.h>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/input/Input.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/AllocationCount.h"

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

}  // namespace
}  // namespace game
