// The game scene's steady-state frame, beside the empty world's frame (EmptyScene) as its floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "velmora/Common/FrameworkStartup.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

// The game booted once per process: the framework's start-up state (the App's record and gate) lives
// for one run of the game, as on a device, so every run of the benchmark steps this same game.
struct BootedGame {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));
    engine::World world;

    BootedGame() {
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetPath(folder);
        engine::PlayerPrefs::Reload();
        velmora::DateTimeExtensions::SetDaytimeServer("127.0.0.1", 1);  // refused: the device clock
        velmora::FrameworkStartup::Install();
        game::GameContent::RegisterTypes();
        game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
        world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
        world.Boot(game::GameContent::GameSceneIndex);
        for (int i = 0; i < 180; ++i) world.Step(1.0 / 60);
    }
    ~BootedGame() { std::filesystem::remove_all(folder); }

    static BootedGame& Get() {
        static BootedGame game;
        return game;
    }
};

void BootedGameScene(benchmark::State& state) {
    engine::World& world = BootedGame::Get().world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BootedGameScene);

}  // namespace
