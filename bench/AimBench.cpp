// A frame of the game scene while the player aims (a finger dragging every frame) and while a
// projectile flies, beside the booted game scene's own frame (BootedGameScene, GameBench.cpp) as
// its floor: run them together, e.g. --benchmark_filter='Aim|Flight|BootedGameScene'.
#include <benchmark/benchmark.h>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "bench/GameProcess.h"
#include "engine/data/DataAsset.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace {

// Boots the game scene with play on and the level's player's character in place, runs `body`.
template <typename Body>
void WithCharacter(Body&& body) {
    engine::World world;
    gamebench::GameProcess::Boot(world);
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    level->SetRuntimeLevelData(engine::AssetDatabase::Find<game::EmojiDataSO>("emoji_happy"));
    level->StartPlay();
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
    body(world, *level);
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
