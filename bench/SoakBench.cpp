// The soak's pace: levels won per CPU second by the player stand-in in fast stepping (frames of
// 1/120 s) through the loading screen and the game scene as authored, with its ad adapters and
// analytics wrappers on the SDK stand-ins set as the soak sets them (70 % of loads filled, 20 % of
// shows failing, seed 7), beside the floor of an idle frame of that same game (booted, ads loading and
// refreshing, no input).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "_Game/Scripts/GameContent.h"
#include "app/AutoPlayer.h"
#include "app/HeadlessDisplay.h"
#include "app/ProgramOptions.h"
#include "app/RunMonitor.h"
#include "bench/GameProcess.h"
#include "bench/LevelsWon.h"
#include "engine/scene/World.h"

namespace {

constexpr double FastFrame = 1.0 / 120;

// What the program does with the soak's options, right after the World is made.
void BootSoak(engine::World& world) {
    gamebench::GameProcess::Ensure();
    const auto parsed = app::ProgramOptions::Parse(
        {"--fast", "--autoplay", "--seed", "7", "--offline", "--ads", "fill=0.7,fail=0.2,seed=7"}, {});
    parsed.Options.Apply({});
    app::HeadlessDisplay::Install(world);
    world.RegisterScene(game::GameContent::LoadingSceneIndex, "Loading",
                        &game::GameContent::BuildLoadingScene);
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game",
                        [] { engine::Instantiate(gamebench::GameProcess::AuthoredGameScene()); });
    world.Boot(game::GameContent::LoadingSceneIndex);
    world.SendFocus(true);
}

void SoakLevelWon(benchmark::State& state) {
    std::FILE* report = std::fopen("/dev/null", "w");
    {
        engine::World world;
        app::RunMonitor monitor(report);
        BootSoak(world);
        app::AutoPlayer player;
        gamebench::PlayLevelsWon(state, world, player, monitor);
        world.SendQuit();
    }
    std::fclose(report);
}
BENCHMARK(SoakLevelWon)->Iterations(100)->Unit(benchmark::kMillisecond);

// The floor: one idle frame of the same game, its start-up done (three seconds stepped first).
void SoakFloorIdleFrame(benchmark::State& state) {
    std::FILE* report = std::fopen("/dev/null", "w");
    {
        engine::World world;
        app::RunMonitor monitor(report);
        BootSoak(world);
        for (int i = 0; i < 360; ++i) world.Step(FastFrame);
        for (auto _ : state) world.Step(FastFrame);
    }
    std::fclose(report);
}
BENCHMARK(SoakFloorIdleFrame)->Iterations(20000);

}  // namespace
