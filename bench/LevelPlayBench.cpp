// One frame of the largest authored level in play, run by the booted game: every character walking
// (approaches done, laps and stop-point waits under way) while a projectile flies, beside an empty
// world's frame as its floor. The goal is at most 1% of a 120 Hz frame: 80 us. Frames are 1/120 s,
// the game's target rate. Run with build/engine_bench --benchmark_filter=LevelPlay.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "bench/GameProcess.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"
#include "velmora/Core/Pool/AbPool.h"

namespace {

constexpr double Frame = 1.0 / 120;

game::GamePlayManager& Level() {
    return *game::GamePlayManager::Ins;
}

// Plays `level` from a fresh running level, as going home does.
void PlayLevel(engine::World& world, int level) {
    game::UserManager::Ins->UserData().LevelData.CurrentLevel = level;
    Level().ToHome();
    world.Step(Frame);  // the new level's set-up
}

// The authored level with the most characters (the later one on a tie: later levels walk more).
int LargestLevel(engine::World& world, std::size_t& characters) {
    const auto list = engine::AssetDatabase::Find<game::LevelListDataSO>("level_list");
    int best = 1;
    characters = 0;
    for (int level = 1; level <= static_cast<int>(list->Levels().size()); ++level) {
        PlayLevel(world, level);
        if (Level().NpcControllers().size() >= characters) {
            characters = Level().NpcControllers().size();
            best = level;
        }
    }
    return best;
}

// Boots the game in `world`, starts the level with the most characters (their count in `characters`)
// and starts play; returns the level's number.
int BootAndPlayLargestLevel(engine::World& world, std::size_t& characters) {
    gamebench::GameProcess::Boot(world);
    const int level = LargestLevel(world, characters);
    PlayLevel(world, level);
    Level().StartPlay();
    return level;
}

void LevelPlayFloorEmptyFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.Step(Frame);
}
BENCHMARK(LevelPlayFloorEmptyFrame);

void LevelPlayFrameWalkingAndProjectile(benchmark::State& state) {
    engine::World world;
    std::size_t characters = 0;
    const int level = BootAndPlayLargestLevel(world, characters);
    for (int i = 0; i < 120 * 15; ++i) world.Step(Frame);  // every approach has ended

    // The player turns away from the characters, so each projectile flies its whole 7 s.
    auto* player = Level().GetGameObject().GetComponentInChildren<game::MainCharacterController>();
    player->GetGameObject().FindChild("RotateY")->GetTransform().SetLocalRotation(
        engine::Quaternion::Euler(0, 180, 0));
    engine::Handle<game::BulletController> flying;
    long allocations = 0;
    std::int64_t frames = 0;
    std::int64_t allocatingFrames = 0;
    std::int64_t shots = 0;
    for (auto _ : state) {
        if (!flying) {
            state.PauseTiming();
            flying = engine::Handle<game::BulletController>(player->Weapon()->CurBullet());
            player->Weapon()->Fire();
            ++shots;
            state.ResumeTiming();
        }
        const testsupport::AllocationCount count;
        world.Step(Frame);
        allocations += count.Made();
        allocatingFrames += count.Made() > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["level"] = level;
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Only the frames of a launch, a refill or a projectile's end allocate.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
}
// A fixed count boots the game once, as on a device (see GameBench.cpp); 20,000 frames are 167 s
// of play, 24 flights.
BENCHMARK(LevelPlayFrameWalkingAndProjectile)->Iterations(20000);

// The same level in play without a shot (every character walking, stopping and turning), with a
// pooled instance taken and one released each frame, so pool returns (each a deactivation, a return
// one frame later and a hand-back to the holder the frame after) run all along. No frame may
// allocate once warm.
class Pooled : public engine::Behaviour {};
void LevelPlayFrameWithoutShots(benchmark::State& state) {
    engine::World world;
    std::size_t characters = 0;
    const int level = BootAndPlayLargestLevel(world, characters);
    // Every approach has ended and every character has walked a lap, so the tweens' path buffers
    // have their room.
    auto recipe =
        engine::Template::Make("pooled", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
    velmora::AbPool<Pooled> pool;
    pool.InitPoolData("pooled", engine::Instantiate(recipe).GetComponent<Pooled>(), 4, {});
    pool.CreatePool();
    engine::Handle<Pooled> taken;
    auto cycle = [&] {
        if (Pooled* previous = taken.Get()) previous->GetGameObject().SetActive(false);
        taken = pool.Get(true);
    };
    for (int i = 0; i < 120 * 40; ++i) {
        cycle();
        world.Step(Frame);
    }
    long allocations = 0;
    std::int64_t frames = 0;
    std::int64_t allocatingFrames = 0;
    for (auto _ : state) {
        const testsupport::AllocationCount count;
        cycle();
        world.Step(Frame);
        allocations += count.Made();
        allocatingFrames += count.Made() > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["level"] = level;
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["pool_idle"] = static_cast<double>(pool.polledList->size());
}
BENCHMARK(LevelPlayFrameWithoutShots)->Iterations(12000);

}  // namespace
