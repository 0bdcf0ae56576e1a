// The pairing scan: every 0.1 s each character that carries an emoji and is not in a couple looks for
// the first other one in the running level's order carrying the same emoji, not in a couple, less
// than 20 m away; the searches of a frame share one grid of 20 m cells. Measured as one 0.1 s frame
// of N standing characters 25 m apart (so nobody ever pairs) with 10, 100 and 1,000 characters:
// - PairingFloorNobodyCarries: nobody carries an emoji, so no scan runs: the floor of the frame;
// - PairingOneCarrierScans: one character carries an emoji: one scan of N;
// - PairingEveryoneCarries: every character carries the same emoji: N searches (the frame also
//   holds every carrier's emoji animation, which the floor has not);
// - PairingSearchOfEveryCarrier: the searches alone, timed by hand inside the routines phase: every
//   carrier's search for a partner (what the match routines do), per carrier; it must stay flat
//   from 10 to 1,000 carriers (linear in the carriers), beside
// - PairingSearchFloor: one read of every carrier's position, per carrier.
// Run with build/engine_bench --benchmark_filter=Pairing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPairingGrid.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "bench/GameProcess.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr double Frame = 0.1;  // one resume of every match routine
constexpr float Spacing = 25;  // beyond the 20 m of a pairing

// A running level that only lists its characters and counts what they ask of it.
class PairingLevel : public engine::Behaviour, public game::NpcLevel {
public:
    std::vector<engine::Handle<game::NpcController>> Characters;
    int Couples = 0;

    const std::vector<engine::Handle<game::NpcController>>& NpcControllers() const override {
        return Characters;
    }
    void MakeCouple(game::NpcController&, game::NpcController&) override { ++Couples; }
    void TriggerEmoji(game::NpcController&, const std::shared_ptr<game::EmojiDataSO>&) override {}
    void TriggerCoupleSuccess(game::NpcController&, game::NpcController&,
                              const std::shared_ptr<game::EmojiDataSO>&) override {}
};

std::string Extra(const std::string& name) {
    return R"({"name":")" + name +
           R"(","active":false,"components":[{"type":"Animator","fields":{"controller":"npc_extra_controller"}}]})";
}

// A standing man (no path) with the parts a character needs, as a level authors him.
std::string Character(int i) {
    const std::string n = "Npc" + std::to_string(i);
    const std::string ref = R"({"object":")" + n;
    const float x = Spacing * static_cast<float>(i % 32);
    const float z = Spacing * static_cast<float>(i / 32);
    return R"({"name":")" + n + R"(","position":[)" + std::to_string(x) + ",0," + std::to_string(z) +
           R"(],"components":[{"type":"NpcVeskaController","fields":{"_npcData":"npc_man","_npcAnimController":)" +
           ref + R"("},"_topHolder":)" + ref + R"(/Top"},"_faceAnimController":)" + ref +
           R"(/Body/Face"},"_boxingAnimator":)" + ref + R"(/Boxing"},"_evilTransformAniamtor":)" + ref +
           R"(/EvilTransform"},"_evilWeaponAnimator":)" + ref +
           R"(/EvilWeapon"}}},{"type":"NPCAnimController","fields":{"_bodyAnimator":)" + ref +
           R"(/Body"},"_faceAnimator":)" + ref + R"(/Body/Face"},"_normal":)" + ref +
           R"(/Body/Face/Normal"}}}],"children":[{"name":"Top","position":[0,2,0]},)" + Extra("Boxing") +
           "," + Extra("EvilTransform") + "," + Extra("EvilWeapon") +
           R"(,{"name":"Body","components":[{"type":"Animator","fields":{"controller":"npc_body_controller"}}],)"
           R"("children":[{"name":"Face","components":[{"type":"Animator","fields":{"controller":"npc_face_controller"}},)"
           R"({"type":"NPCFaceAnimController","fields":{"_npcVeskaController":)" +
           ref + R"("}}}],"children":[{"name":"Normal"}]}]}]})";
}

std::shared_ptr<const engine::Template> Crowd(int count) {
    std::string children;
    for (int i = 0; i < count; ++i) children += (i ? "," : "") + Character(i);
    return engine::TemplateFiles::Read(R"({"template":"crowd","root":{"children":[)" + children + "]}}",
                                       "crowd_" + std::to_string(count) + ".json");
}

enum class Carriers { Nobody, One, Everyone };

// Runs a timed piece of work once per frame from a routine, so it sees the routines phase as the
// match routines do; the time it took is what the benchmark reports.
class SearchDriver : public engine::Behaviour {
public:
    std::function<void()> Work;
    double Seconds = 0;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            if (!Work) continue;
            const auto begin = std::chrono::steady_clock::now();
            Work();
            Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
    }
};

void RunPairing(benchmark::State& state, Carriers carriers, bool searchesOnly = false, bool floor = false) {
    gamebench::GameProcess::Ensure();
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.RegisterScene(0, "Empty",
                        [] {});  // the framework's start-up objects (the scheduler) and nothing else
    world.Boot(0);
    engine::GameObject& holder = engine::GameObject::Create("level");
    auto& level = holder.AddComponent<PairingLevel>();
    game::NpcLevel::SetRunning(level);
    engine::GameObject& crowd = engine::Instantiate(Crowd(count));
    for (auto* npc : crowd.GetComponentsInChildren<game::NpcVeskaController>())
        level.Characters.emplace_back(npc);
    world.Step(Frame);

    const auto happy = engine::AssetDatabase::Find<game::EmojiDataSO>("emoji_happy");
    const int hits = carriers == Carriers::Nobody ? 0 : carriers == Carriers::One ? 1 : count;
    for (int i = 0; i < hits; ++i)
        game::GamePlayManager::EmojiHitNpcEvent.Invoke(
            {happy, level.Characters[i]->GetTransform().Position()});
    for (int i = 0; i < 100; ++i) world.Step(Frame);  // every emoji shown; they stand with it

    long allocations = 0;
    if (searchesOnly) {
        auto& driver = engine::GameObject::Create("driver").AddComponent<SearchDriver>();
        world.Step(Frame);  // the driver's routine starts
        std::size_t found = 0;
        float sum = 0;
        driver.Work = [&] {
            for (const auto& handle : level.Characters) {
                game::NpcController* npc = handle.Get();
                if (floor)
                    sum += npc->GetTransform().Position().x;
                else
                    found += game::NpcPairingGrid::FindPartner(*npc, level) ? 1 : 0;
            }
        };
        for (auto _ : state) {
            const testsupport::AllocationCount made;
            world.Step(Frame);
            allocations += made.Made();
            state.SetIterationTime(driver.Seconds);
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(sum);
        state.counters["per_carrier"] =
            benchmark::Counter(static_cast<double>(count),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    } else {
        for (auto _ : state) {
            const testsupport::AllocationCount made;
            world.Step(Frame);
            allocations += made.Made();
        }
    }
    int carrying = 0;
    for (const auto& npc : level.Characters) carrying += npc->IsHaveEmoji() ? 1 : 0;
    state.counters["characters"] = count;
    state.counters["carrying"] = carrying;
    state.counters["couples"] = level.Couples;  // 0: nobody is near enough
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void PairingFloorNobodyCarries(benchmark::State& state) {
    RunPairing(state, Carriers::Nobody);
}
void PairingOneCarrierScans(benchmark::State& state) {
    RunPairing(state, Carriers::One);
}
void PairingEveryoneCarries(benchmark::State& state) {
    RunPairing(state, Carriers::Everyone);
}
BENCHMARK(PairingFloorNobodyCarries)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(PairingOneCarrierScans)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(PairingEveryoneCarries)->Arg(10)->Arg(100)->Arg(1000);

void PairingSearchFloor(benchmark::State& state) {
    RunPairing(state, Carriers::Everyone, true, true);
}
void PairingSearchOfEveryCarrier(benchmark::State& state) {
    RunPairing(state, Carriers::Everyone, true, false);
}
BENCHMARK(PairingSearchFloor)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();
BENCHMARK(PairingSearchOfEveryCarrier)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();

}  // namespace
