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

// The game's content and settings, set once per process: the data folder, the refused time server
// (so the trusted clock takes the device's time), the framework's start-up objects and the authored
// content.
struct GameProcess {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));

    GameProcess() {
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetPath(folder);
        engine::PlayerPrefs::Reload();
        velmora::DateTimeExtensions::SetDaytimeServer("127.0.0.1", 1);
        velmora::FrameworkStartup::Install();
        game::GameContent::RegisterTypes();
        game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
    }
    ~GameProcess() { std::filesystem::remove_all(folder); }

    static void Ensure() { static GameProcess process; }
};

void BootedGameScene(benchmark::State& state) {
    GameProcess::Ensure();
    engine::World world;
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
    world.Boot(game::GameContent::GameSceneIndex);
    for (int i = 0; i < 180; ++i) world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
// A fixed count runs the function once, so the game boots once in a default run, as on a device (the
// trusted clock starts once per process; a later boot keeps it running without its advance).
BENCHMARK(BootedGameScene)->Iterations(200000);

}  // namespace
