// The cost of a win's save: a frame of the booted game in which the save record changes as a win
// changes it (level, coins, bow progress), so that its end writes the save record and the app record to
// disk in one atomic write, beside the same game's frame without a change (which only compares the
// record) as its floor. The write's own floor, one write and fsync of as many bytes, is
// PrefsSaveFloorWriteFsync in DataBench. Run with build/engine_bench --benchmark_filter=Save.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "_Game/Scripts/User/UserManager.h"
#include "bench/GameProcess.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "velmora/Core/Data/RecordSaver.h"

namespace {

constexpr double Frame = 1.0 / 120;

void SaveFloorGameFrameWithoutAChange(benchmark::State& state) {
    engine::World world;
    gamebench::GameProcess::Boot(world);
    const auto before = velmora::RecordSaver::Current().Writes();
    for (auto _ : state) world.Step(Frame);
    if (velmora::RecordSaver::Current().Writes() != before)
        state.SkipWithError("a frame without a change wrote");
}
BENCHMARK(SaveFloorGameFrameWithoutAChange)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void SaveGameFrameWithAWin(benchmark::State& state) {
    engine::World world;
    gamebench::GameProcess::Boot(world);
    game::UserData& record = game::UserManager::Ins->UserData();
    const auto before = velmora::RecordSaver::Current().Writes();
    for (auto _ : state) {
        record.LevelData.CurrentLevel += 1;
        record.CurrencyData.Add(100, "win");
        record.WeaponStorageData.CurrentPercent = (record.WeaponStorageData.CurrentPercent + 20) % 100;
        world.Step(Frame);
    }
    const std::int64_t writes = velmora::RecordSaver::Current().Writes() - before;
    if (writes != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("not one write per win");
    if (engine::PlayerPrefs::SaveFailed()) state.SkipWithError("the save failed");
}
BENCHMARK(SaveGameFrameWithAWin)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
