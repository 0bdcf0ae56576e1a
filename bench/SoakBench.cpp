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
#include "app/RunMonitor.h"
#include "bench/GameProcess.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/MobileAdsSdk.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

constexpr double FastFrame = 1.0 / 120;

// What the program does with --offline --ads fill=0.7,fail=0.2,seed=7, right after the World is made.
void BootSoak(engine::World& world) {
    gamebench::GameProcess::Ensure();
    velmora::DateTimeExtensions::SetOffline(true);
    app::HeadlessDisplay::Install(world);
    auto& mediation = engine::AdMediationSdk::Settings();
    mediation.FillRate = 0.7;
    mediation.DisplayFailureRate = 0.2;
    mediation.Seed = 7;
    engine::AdMediationSdk::Reseed();
    auto& mobile = engine::MobileAdsSdk::Settings();
    mobile.FillRate = 0.7;
    mobile.DisplayFailureRate = 0.2;
    mobile.Seed = 7 ^ 0x9e3779b97f4a7c15ULL;
    engine::MobileAdsSdk::Reseed();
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
        long long frames = 0;
        for (auto _ : state) {
            const int goal = monitor.Won() + 1;
            // A level that is not won within ten minutes of game time is a fault, not a figure.
            for (long long limit = frames + 120LL * 600; monitor.Won() < goal && frames < limit; ++frames) {
                player.Step();
                world.Step(FastFrame);
                monitor.AfterFrame();
            }
            if (monitor.Won() < goal) {
                state.SkipWithError("the stand-in did not win the level");
                break;
            }
        }
        state.counters["levels_per_cpu_s"] =
            benchmark::Counter(static_cast<double>(monitor.Won()), benchmark::Counter::kIsRate);
        state.counters["frames_per_level"] =
            benchmark::Counter(static_cast<double>(frames) / std::max(monitor.Won(), 1));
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
