// A frame of the game scene while the player aims (a finger dragging every frame) and while a
// projectile flies, beside the booted game scene's own frame (BootedGameScene, GameBench.cpp) as
// its floor: run them together, e.g. --benchmark_filter='Aim|Flight|BootedGameScene'.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "_Game/Scripts/GameContent.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "velmora/Common/FrameworkStartup.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

// Boots the game scene with play on and the player's character at a spawn point, runs `body`.
template <typename Body>
void WithCharacter(Body&& body) {
    const auto folder = std::filesystem::temp_directory_path() / ("aim-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetPath(folder);
    engine::PlayerPrefs::Reload();
    velmora::App::ResetForTests();
    velmora::DateTimeExtensions::ResetForTests();
    velmora::DateTimeExtensions::SetDaytimeServer("127.0.0.1", 1);  // refused: the device clock
    velmora::FrameworkStartup::Install();
    game::GameContent::RegisterTypes();
    engine::AssetDatabase::Clear();  // the benchmark runs this function more than once
    engine::TemplateLibrary::Clear();
    game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
    {
        engine::World world;
        world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
        world.Boot(game::GameContent::GameSceneIndex);
        for (int i = 0; i < 180; ++i) world.Step(1.0 / 60);
        game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
        level->SetRuntimeLevelData(engine::AssetDatabase::Find<game::EmojiDataSO>("emoji_happy"));
        level->StartPlay();
        auto& point = engine::GameObject::Create("SpawnPoint", &level->GetGameObject())
                          .AddComponent<game::MainCharacterSpawnPointController>();
        engine::Instantiate(engine::TemplateLibrary::Find("MainCharacter"), &level->GetGameObject())
            .GetComponent<game::MainCharacterController>()
            ->Setup(point);
        for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
        body(world, *level);
    }
    game::GamePlayManager::EmojiChangeEvent = {};
    game::GamePlayManager::EmojiHitNpcEvent = {};
    velmora::App::ResetForTests();
    velmora::DateTimeExtensions::ResetForTests();
    engine::DataFolder::Reset();
    std::filesystem::remove_all(folder);
}

void AimingFrame(benchmark::State& state) {
    WithCharacter([&](engine::World& world, game::GamePlayManager& level) {
        level.EnterTriggerArea();
        engine::TouchFeed::Begin(1, {500, 500});
        world.Step(1.0 / 60);
        float x = 500;
        for (auto _ : state) {
            x = x > 900 ? 100 : x + 1;  // a slow drag to the right, wrapping
            engine::TouchFeed::Move(1, {x, 500});
            world.Step(1.0 / 60);
        }
        engine::TouchFeed::End(1);
    });
}
BENCHMARK(AimingFrame);

// One projectile in flight; a fresh one is shot whenever the last has lived its 7 s.
void FlightFrame(benchmark::State& state) {
    WithCharacter([&](engine::World& world, game::GamePlayManager& level) {
        int frame = 0;
        for (auto _ : state) {
            if (frame % 420 == 0) {
                state.PauseTiming();
                level.EnterTriggerArea();
                engine::TouchFeed::Begin(1, {500, 500});
                world.Step(1.0 / 60);
                engine::TouchFeed::End(1);
                world.Step(1.0 / 60);
                state.ResumeTiming();
            }
            ++frame;
            world.Step(1.0 / 60);
        }
    });
}
BENCHMARK(FlightFrame);

}  // namespace
