// Audio benchmarks: a thousand one-shot sounds a second through the framework's AudioManager, beside
// the same scene stepped without sounds. Counters report the heap allocations a PlayAudio call makes
// (the routine frames included: their allocator is not this file's concern) and those of a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCount.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

namespace {

using velmora::AudioManager;

constexpr double Frame = 1.0 / 60;
constexpr int PlaysPerSecond = 1000;

// A scene as the game builds it: the framework's start-up objects and an AudioManager with one
// one-shot setting whose pool starts with as many instances as a second of sounds keeps alive.
struct AudioScene {
    engine::World world;
    std::shared_ptr<velmora::AudioClipInfoSO> shot;
    AudioManager* manager = nullptr;

    AudioScene() {
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
        engine::GameObject::Create("ScheduleManager").AddComponent<::ScheduleManager>();
        auto setting = std::make_shared<velmora::AudioSourceSettingSO>();
        setting->SetName("sfx");
        auto group = std::make_shared<velmora::AudioGroupDataSO>();
        group->SetName("sounds");
        shot = std::make_shared<velmora::AudioClipInfoSO>();
        shot->SetName("shot_info");
        shot->Clip = engine::AudioClip::Create("shot", 0.25f);
        shot->Settings = setting;
        shot->GroupDataSo = group;
        std::vector<velmora::AudioInfo> infos = {{setting, 300, nullptr}};
        const auto recipe = engine::Template::Make("AudioManager", [infos](engine::GameObject& root) {
            root.AddComponent<AudioManager>().infos = infos;
        });
        manager = engine::Instantiate(recipe).GetComponent<AudioManager>();
        world.Step(Frame);
    }

    // One frame's share of a thousand plays a second (16 or 17), spread evenly over the frames.
    int PlaysInFrame(std::int64_t frame) const {
        const auto before = frame * PlaysPerSecond / 60;
        const auto after = (frame + 1) * PlaysPerSecond / 60;
        return static_cast<int>(after - before);
    }
};

// Floor: the same scene, its pools idle, stepped without a sound.
void AudioSceneFrameWithoutSounds(benchmark::State& state) {
    AudioScene scene;
    for (int i = 0; i < 120; ++i) scene.world.Step(Frame);
    std::int64_t frameAllocations = 0;
    for (auto _ : state) {
        {
            const testsupport::AllocationCount count;
            scene.world.Step(Frame);
            frameAllocations += count.Made();
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(AudioSceneFrameWithoutSounds);

// A thousand PlayAudio calls per second of stepped time: each iteration is one frame with its share
// of calls. Time per item is a call together with its share of the frame's stepping of the sounds.
void PlayAudioThousandPerSecond(benchmark::State& state) {
    AudioScene scene;
    std::int64_t frame = 0;
    std::int64_t stepAllocations = 0;
    auto runFrame = [&](std::int64_t& callAllocations, std::int64_t& plays) {
        const int n = scene.PlaysInFrame(frame++);
        for (int i = 0; i < n; ++i) {
            {
                const testsupport::AllocationCount count;
                benchmark::DoNotOptimize(scene.manager->PlayAudio(scene.shot));
                callAllocations += count.Made();
            }
        }
        plays += n;
        {
            const testsupport::AllocationCount count;
            scene.world.Step(Frame);
            stepAllocations += count.Made();
        }
    };
    std::int64_t warmAllocations = 0;
    std::int64_t warmPlays = 0;
    for (int i = 0; i < 180; ++i) runFrame(warmAllocations, warmPlays);  // pools and lists reach their size
    std::int64_t callAllocations = 0;
    std::int64_t plays = 0;
    stepAllocations = 0;
    for (auto _ : state) runFrame(callAllocations, plays);
    state.SetItemsProcessed(plays);
    state.counters["allocs_per_play"] =
        benchmark::Counter(static_cast<double>(callAllocations) / static_cast<double>(plays));
    state.counters["step_allocs_per_play"] =
        benchmark::Counter(static_cast<double>(stepAllocations) / static_cast<double>(plays));
}
BENCHMARK(PlayAudioThousandPerSecond);

}  // namespace
