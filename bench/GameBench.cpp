// The game scene's steady-state frame, beside the empty world's frame (EmptyScene) as its floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "velmora/Common/FrameworkStartup.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

void BootedGameScene(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));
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
        for (auto _ : state) world.Step(1.0 / 60);
    }
    velmora::App::ResetForTests();
    velmora::DateTimeExtensions::ResetForTests();
    engine::DataFolder::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BootedGameScene);

}  // namespace
