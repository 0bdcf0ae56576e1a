/*
 * Drives AudioManager in a simulated world and checks how sounds start, fade, stop and return to
 * their pools. A request names a clip, a setting and a group: the setting picks the pool, the pool
 * lends an AudioInstanceController, and the instance computes its volume and watches the clip's
 * duration. Stopped instances come back to the free list a frame later, so the tests step the
 * world between a stop and a reuse. Time moves only when a test steps it, and the counted seconds
 * in the checks depend on the length of those steps.
 */
#include "velmora/Core/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/MixerGroupChannelSO.h"
#include "velmora/Core/Audio/SimpleAudioCallerController.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Handle;
using Instance = Handle<AudioInstanceController>;

// A scene as the game authors it: the framework's start-up objects, a mixer whose "Sfx" group follows
// the exposed "Sound" parameter, two settings (one-shot effects into "Sfx", looping music), three
// groups and a few clip assets; the AudioManager is built from a template so its list is set before
// it wakes, as a scene would.
class AudioManagerTest : public ::testing::Test {
protected:
    // The start-up objects come first, so they exist before a test builds its AudioManager. The
    // mixer exposes Sound before the Sfx group is told to follow it. Only sfx gets an output
    // group; music keeps an empty one, which the mixer channel test relies on.
    void SetUp() override {
        GameObject::Create("ComponentMapManager").AddComponent<ComponentCacheManager>();
        GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();

        mixer = std::make_shared<engine::AudioMixer>();
        mixer->ExposeParameter("Sound", 0);
        sfxOut = mixer->AddGroup("Sfx", "Sound");

        sfx = Setting("sfx", false);
        sfx->AudioSourceSeting.Output = sfxOut;
        sfx->AudioSourceSeting.Volume = 0.6f;
        music = Setting("music", true);

        sounds = Group("sounds", 0.8f);
        tunes = Group("tunes", 1.0f);
        held = Group("held", 1.0f, true);

        shotClip = engine::AudioClip::Create("shot", 2.0f);
        themeClip = engine::AudioClip::Create("theme", 30.0f);
        // Clip volume 0.5 times group volume 0.8 gives 0.4, the output volume that many tests
        // below expect for shot. The setting's own 0.6 does not enter into it.
        shot = Clip("shot_info", shotClip, sfx, sounds, 0.5f);
        theme = Clip("theme_info", themeClip, music, tunes, 1.0f);
    }

    // This helper and the next two build assets in memory and never put them in AssetDatabase, so
    // the fixture has no database to clear. Fields not set here keep their defaults.
    static std::shared_ptr<AudioSourceSettingSO> Setting(const std::string& name, bool loop) {
        auto setting = std::make_shared<AudioSourceSettingSO>();
        setting->SetName(name);
        setting->AudioSourceSeting.Loop = loop;
        return setting;
    }
    static std::shared_ptr<AudioGroupDataSO> Group(const std::string& name, float volume,
                                                   bool isPause = false) {
        auto group = std::make_shared<AudioGroupDataSO>();
        group->SetName(name);
        group->Volume = volume;
        group->IsPause = isPause;
        return group;
    }
    // A negative volume asks for the setting's volume, and a rate of 0 puts no limit on replays.
    static std::shared_ptr<AudioClipInfoSO> Clip(const std::string& name,
                                                 std::shared_ptr<engine::AudioClip> clip,
                                                 std::shared_ptr<AudioSourceSettingSO> setting,
                                                 std::shared_ptr<AudioGroupDataSO> group, float volume,
                                                 float rate = 0) {
        auto info = std::make_shared<AudioClipInfoSO>();
        info->SetName(name);
        info->Clip = std::move(clip);
        info->Settings = std::move(setting);
        info->GroupDataSo = std::move(group);
        info->Volume = volume;
        info->Rate = rate;
        return info;
    }

    // The lambda keeps its own copy of the list. The returned reference is to the component inside
    // the scene, not to the recipe, which ends with this function.
    AudioManager& Build(std::vector<AudioInfo> list) {
        const auto recipe = engine::Template::Make(
            "AudioManager", [list](GameObject& root) { root.AddComponent<AudioManager>().infos = list; });
        return *engine::Instantiate(recipe).GetComponent<AudioManager>();
    }
    AudioManager& BuildDefault(std::uint32_t sfxCount = 2, std::uint32_t musicCount = 1) {
        AudioManager& manager = Build({{sfx, sfxCount, nullptr}, {music, musicCount, nullptr}});
        // The step also leaves the current frame 0.1 s long, and a sound played straight after
        // counts that 0.1 s at once.
        world.Step(0.1);  // the pools' first instances reach their free lists
        return manager;
    }

    // Counts the instances that are ready for reuse. A missing pool and a list not yet made both
    // read as 0, so a count of 0 does not show that a pool exists.
    static std::size_t Idle(const AudioManager& manager, const AudioSourceSettingSO& setting) {
        const auto* pool = manager.FindPool(setting.AudioSourceSeting);
        return pool && pool->polledList ? pool->polledList->size() : 0;
    }
    // The setting must be one that the manager was built with, as the pool is used directly.
    static GameObject& TemplateOf(const AudioManager& manager, const AudioSourceSettingSO& setting) {
        return manager.FindPool(setting.AudioSourceSeting)->holder->GetGameObject();
    }

    // The world is built with the fixture itself, so it is there when SetUp creates the first
    // objects.
    testsupport::TestWorld world;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> sfxOut;
    std::shared_ptr<AudioSourceSettingSO> sfx, music;
    std::shared_ptr<AudioGroupDataSO> sounds, tunes, held;
    std::shared_ptr<engine::AudioClip> shotClip, themeClip;
    std::shared_ptr<AudioClipInfoSO> shot, theme;
};

// Each setting gets a template object under PrefabHolder, in list order, and the pooled instances
// are children of that template.
TEST_F(AudioManagerTest, BuildsOnePoolPerSettingWithItsInstancesUnderTheSettingsTemplate) {
    AudioManager& manager = Build({{sfx, 3, nullptr}, {music, 1, nullptr}});
    EXPECT_EQ(AudioManager::Ins.Get(), &manager);
    GameObject& holder = *manager.PrefabHolder();
    EXPECT_EQ(holder.Name(), "PrefabHolder");
    EXPECT_EQ(holder.Parent(), &manager.GetGameObject());
    ASSERT_EQ(holder.ChildCount(), 2u);
    EXPECT_EQ(holder.Child(0).Name(), "audio_prefab_sfx");
    EXPECT_EQ(holder.Child(1).Name(), "audio_prefab_music");

    const auto* sfxPool = manager.FindPool(sfx->AudioSourceSeting);
    ASSERT_NE(sfxPool, nullptr);
    EXPECT_EQ(sfxPool->Name, "sfx_pool");
    EXPECT_EQ(&sfxPool->holder->GetGameObject(), &holder.Child(0));
    const engine::AudioSource* templateSource = holder.Child(0).GetComponent<engine::AudioSource>();
    EXPECT_EQ(templateSource->OutputAudioMixerGroup(), sfxOut);
    EXPECT_FLOAT_EQ(templateSource->Volume(), 0.6f);
    EXPECT_TRUE(holder.Child(1).GetComponent<engine::AudioSource>()->Loop());

    ASSERT_EQ(holder.Child(0).ChildCount(), 3u);
    for (GameObject* instance : holder.Child(0).Children()) {
        EXPECT_FALSE(instance->ActiveSelf());
        // The instances sit under the template they are copied from. Having no children shows that
        // a later copy did not bring along the instances made before it.
        EXPECT_EQ(instance->ChildCount(), 0u);
        EXPECT_EQ(instance->GetComponent<engine::AudioSource>()->OutputAudioMixerGroup(), sfxOut);
    }
    // The instances exist already, but they reach the free list only once a frame has run.
    EXPECT_EQ(Idle(manager, *sfx), 0u);
    world.Step(0.1);
    EXPECT_EQ(Idle(manager, *sfx), 3u);
    EXPECT_EQ(Idle(manager, *music), 1u);
}

TEST_F(AudioManagerTest, ASettingServedByTwoInfosFailsTheBuild) {
    // The failure does not leave Build as a C++ exception; it shows up in the log, so the capture
    // has to be in place first.
    engine::LogCapture log;
    Build({{sfx, 1, nullptr}, {sfx, 1, nullptr}});
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "'sfx' is served by more than one AudioInfo"));
}

// Each row requests one clip info at the given offsets and lists which requests should play. In
// the first row, 0.3 s is less than the Rate of 0.5 and is refused. The request at 0.6 s plays
// because it is measured from the start at 0; had the refused request restarted the interval, only
// 0.3 s would have passed.
TEST_F(AudioManagerTest, AClipAssetReplaysOnlyAfterItsRateOfUnscaledTime) {
    struct Case {
        float Rate;
        std::vector<double> Offsets;
        std::vector<bool> Plays;
    };
    const std::vector<Case> cases = {
        {0.5f, {0.0, 0.3, 0.6}, {true, false, true}},
        {0.5f, {0.0, 0.5}, {true, true}},  // exactly Rate later plays
        {0.0f, {0.0, 0.0, 0.1}, {true, true, true}},
    };
    AudioManager& manager = BuildDefault();
    engine::Time::SetTimeScale(0);  // the rule reads unscaled time
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // Starts are remembered per clip, so a new clip for each row keeps the rows apart.
        const auto clip = engine::AudioClip::Create("hit" + std::to_string(c), 0.1f);
        const auto info = Clip("hit_info", clip, sfx, sounds, 1, cases[c].Rate);
        const double base = 10.0 * static_cast<double>(c + 1);
        for (std::size_t i = 0; i < cases[c].Offsets.size(); ++i) {
            world.StepTo(base + cases[c].Offsets[i]);
            const Instance played = manager.PlayAudio(info);
            EXPECT_EQ(static_cast<bool>(played), cases[c].Plays[i]) << "case " << c << " request " << i;
        }
    }
}

// The last start belongs to the clip, while the interval comes from the clip info that asks. Both
// infos here share shotClip, started at 10.0 s. At 10.5 s the 0.5 s gone is too short for a Rate
// of 1 and enough for 0.25.
TEST_F(AudioManagerTest, TheReplayIntervalIsKeptPerClipAndCountsEveryStart) {
    AudioManager& manager = BuildDefault();
    world.StepTo(10.0);
    const auto sameClip = Clip("shot_loud", shotClip, sfx, sounds, 1.0f, 1.0f);
    shot->Rate = 0.25f;
    // A start through the setting form counts for the rule too.
    manager.PlayAudio(sfx->AudioSourceSeting, shotClip, sounds, 1.0f);
    world.StepTo(10.5);
    EXPECT_FALSE(manager.PlayAudio(sameClip));  // its own Rate, 1 s, has not passed
    EXPECT_TRUE(manager.PlayAudio(shot));       // 0.25 s has
    EXPECT_FALSE(manager.PlayAudio(shot));      // and that start resets the interval
}

// The requests all happen at 10.0 s with a Rate of 100. If the start were remembered by address
// alone, a new clip placed in the freed memory would take over the first one's start and be
// refused.
TEST_F(AudioManagerTest, AClipThatIsGoneLendsItsReplayIntervalToNoLaterClip) {
    AudioManager& manager = BuildDefault(1);
    world.StepTo(10.0);
    auto first = engine::AudioClip::Create("first", 0.1f);
    // The clip info is a temporary, so its share of the clip ends with this statement. The
    // source's share and the local pointer are released below, so that the clip can really go
    // away.
    const Instance instance = manager.PlayAudio(Clip("first_info", first, sfx, sounds, 1.0f, 100.0f));
    ASSERT_TRUE(instance);
    instance->Play(nullptr, shotClip);  // the source lets go of the first clip
    first.reset();
    // The allocator usually hands the next clip the first one's memory.
    const auto next = engine::AudioClip::Create("next", 0.1f);
    EXPECT_TRUE(manager.PlayAudio(Clip("next_info", next, sfx, sounds, 1.0f, 100.0f)));
}

// The starting volume is 0.5 x 1 x 0.8 = 0.4, and a scale of 0.5 halves it to 0.2. ForceSetScale
// applies at once, while SetScale only stores the value, which the following SetVolume then uses.
TEST_F(AudioManagerTest, TheOutputVolumeIsClipVolumeTimesFadeScaleTimesGroupVolume) {
    AudioManager& manager = BuildDefault();
    Instance instance = manager.PlayAudio(shot);
    ASSERT_TRUE(instance);
    const engine::AudioSource& source = *instance->Source();
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    instance->ForceSetScale(0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    instance->SetScale(0.25f);  // not applied until the next change
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    instance->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);  // 1 x 0.25 x 0.8
    instance->ResetScale();
    instance->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    // A negative clip volume takes the setting's volume.
    const auto quiet = Clip("quiet", shotClip, sfx, sounds, -1.0f);
    EXPECT_FLOAT_EQ(manager.PlayAudio(quiet)->Source()->Volume(), 0.6f * 0.8f);
}

TEST_F(AudioManagerTest, TheMixerChannelScalesEverySoundOfItsGroup) {
    AudioManager& manager = BuildDefault();
    // The channel keeps its default VolumeParamName, Sound, which is the exposed parameter that
    // the Sfx group follows.
    MixerGroupChannelSO channel;
    channel.Mixer = mixer;
    Instance instance = manager.PlayAudio(shot);
    EXPECT_FLOAT_EQ(instance->Source()->EffectiveVolume(), 0.4f);
    // -40 dB is a factor of 10^(-40/20) = 0.01, so 0.4 becomes 0.004.
    channel.RaiseEvent(50);  // -40 dB
    EXPECT_NEAR(instance->Source()->EffectiveVolume(), 0.4f * 0.01f, 1e-6f);
    // At 0 the result must be exactly 0, not just a very small factor.
    channel.RaiseEvent(0);
    EXPECT_EQ(instance->Source()->EffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(manager.PlayAudio(theme)->Source()->EffectiveVolume(), 1.0f);  // music has no mixer group
}

// Follows one instance through its whole cycle: taken from a pool of one, moved under another
// object, ended by its duration watch, put back in the free list, moved home and handed out again.
TEST_F(AudioManagerTest, ANonLoopingSoundStopsAfterItsClipAndGoesBackToItsPool) {
    AudioManager& manager = BuildDefault(1);
    world.Step(0.5);  // the frames are 0.5 s long; the watch counts the current frame's step at once
    Instance instance = manager.PlayAudio(shot);
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->Source()->IsPlaying());
    GameObject& character = GameObject::Create("character");
    instance->GetGameObject().SetParent(&character);  // its user carries it around
    EXPECT_EQ(manager.GetAudioByGroup(sounds), std::vector<Instance>{instance});

    // The count is compared with the 2 s length before a frame's step is added. Frame 4 finds 2.0,
    // which is not more than 2, and goes on to 2.5; the step after the loop finds 2.5 and stops
    // the sound.
    for (int frame = 1; frame <= 4; ++frame) {  // counted 1.0, 1.5, 2.0, 2.5 s
        world.Step(0.5);
        EXPECT_TRUE(instance->GetGameObject().ActiveSelf()) << "frame " << frame;
    }
    world.Step(0.5);  // more than 2 s counted: stopped
    EXPECT_FALSE(instance->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager.GetAudioByGroup(sounds).empty());
    // The return is spread over frames. The instance is inactive first, one step later it is in
    // the free list but still under the character, and one more step brings it back under its
    // template.
    EXPECT_EQ(Idle(manager, *sfx), 0u);
    world.Step(0.5);
    EXPECT_EQ(Idle(manager, *sfx), 1u);
    EXPECT_EQ(instance->GetGameObject().Parent(), &character);
    world.Step(0.5);
    EXPECT_EQ(instance->GetGameObject().Parent(), &TemplateOf(manager, *sfx));
    EXPECT_EQ(manager.PlayAudio(shot), instance);  // the next request reuses it
}

// A looping setting has no duration stop, so 40 s pass without ending the sound. Only Stop ends
// it, and the next frame puts the instance back in the music pool.
TEST_F(AudioManagerTest, MusicLoopsUntilItIsStopped) {
    AudioManager& manager = BuildDefault();
    Instance instance = manager.PlayAudio(theme);
    world.Simulate(40.0, 0.5);  // 40 s of a 30 s clip
    EXPECT_TRUE(instance->GetGameObject().ActiveSelf());
    EXPECT_TRUE(instance->Source()->IsPlaying());
    instance->Stop();
    EXPECT_FALSE(instance->Source()->IsPlaying());
    world.Step(0.1);
    EXPECT_EQ(Idle(manager, *music), 1u);
}

// The held group is paused, so a sound played in it is paused from the start. Over 5 s of frames
// neither the source's time nor the duration watch moves, otherwise the 2 s clip would have ended.
TEST_F(AudioManagerTest, ASoundStartedInAPausedGroupWaitsForResume) {
    AudioManager& manager = BuildDefault();
    const auto pausedShot = Clip("paused_shot", shotClip, sfx, held, 1.0f);
    world.Step(0.5);
    Instance instance = manager.PlayAudio(pausedShot);
    EXPECT_TRUE(instance->IsPausing());
    EXPECT_TRUE(instance->Source()->IsPaused());
    world.Simulate(5.0, 0.5);
    EXPECT_TRUE(instance->GetGameObject().ActiveSelf());
    EXPECT_EQ(instance->Source()->Time(), 0.0f);

    // Resume itself counts no step, unlike a fresh play. Five frames bring the count to 2.5 s and
    // the sixth finds it past 2 s, one frame more than for a sound that was never paused.
    instance->Resume();
    EXPECT_TRUE(instance->Source()->IsPlaying());
    world.Simulate(2.5, 0.5);  // 2.5 s counted
    EXPECT_TRUE(instance->GetGameObject().ActiveSelf());
    world.Step(0.5);
    EXPECT_FALSE(instance->GetGameObject().ActiveSelf());
}

// The pool holds one instance, so the second request must get the one that was stopped while
// paused. A pause state left over would hold the new sound and its duration watch, and the
// instance would never come back.
TEST_F(AudioManagerTest, AnInstanceStoppedWhilePausedPlaysAndEndsNormallyWhenReused) {
    AudioManager& manager = BuildDefault(1);
    Instance instance = manager.PlayAudio(Clip("paused_shot", shotClip, sfx, held, 1.0f));
    instance->Stop();
    world.Step(0.5);
    Instance again = manager.PlayAudio(shot);
    ASSERT_EQ(again, instance);
    EXPECT_FALSE(again->IsPausing());
    world.Simulate(3.0, 0.5);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
}

TEST_F(AudioManagerTest, StopsStopsTheInstancesItsConditionPicksAndStopAllsEveryOne) {
    AudioManager& manager = BuildDefault();
    GameObject& hero = GameObject::Create("hero");
    GameObject& villain = GameObject::Create("villain");
    const Instance a = manager.PlayAudio(shot, &hero);
    const Instance b = manager.PlayAudio(theme, &hero);
    const Instance c = manager.PlayAudio(shot, &villain);
    EXPECT_TRUE(manager.GetAudioByGroup(held).empty());
    EXPECT_EQ(manager.GetAudioByGroup(sounds), (std::vector<Instance>{a, c}));

    // The second argument of PlayAudio is the owner that BelongToOwner reports. The condition
    // therefore picks a and b, which come from different pools, and leaves the villain's c
    // playing.
    const Handle<GameObject> heroHandle = &hero;
    manager.Stops(
        [heroHandle](AudioInstanceController* instance) { return instance->BelongToOwner() == heroHandle; });
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_TRUE(c->GetGameObject().ActiveSelf());
    EXPECT_FALSE(a->BelongToOwner());    // a stopped instance forgets its owner
    EXPECT_EQ(a->AudioGroup(), sounds);  // and keeps its group

    manager.StopAlls();
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    // The stopped instances still keep their group, so the empty results show that GetAudioByGroup
    // lists only instances in use.
    EXPECT_TRUE(manager.GetAudioByGroup(sounds).empty());
    EXPECT_TRUE(manager.GetAudioByGroup(tunes).empty());
}

TEST_F(AudioManagerTest, FadesRunInScaledTimeFromTheCurrentScale) {
    AudioManager& manager = BuildDefault();
    Instance in = manager.PlayAudio(shot);
    // The starting scale is applied at once, so the source is silent before the first frame of the
    // fade. Two steps of 0.1 s then complete it.
    in->FadeScaleFromTo(0, 1, 0.2f);
    EXPECT_EQ(in->Source()->Volume(), 0.0f);
    world.Step(0.1);
    EXPECT_GT(in->Source()->Volume(), 0.0f);
    EXPECT_LT(in->Source()->Volume(), 0.4f);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(in->Source()->Volume(), 0.4f);

    Instance out = manager.PlayAudio(shot);
    engine::Time::SetTimeScale(0.5f);
    bool done = false;
    // At half speed a frame of 0.1 s advances the fade by 0.05 s. Five frames give 0.25 s of the
    // 0.3 s, and the sixth finishes the fade and calls OnComplete.
    out->FadeScaleTo(0, 0.3f).OnComplete([&done] { done = true; });
    world.StepFrames(5, 0.1);  // 0.25 s of scaled time
    EXPECT_GT(out->Source()->Volume(), 0.0f);
    EXPECT_FALSE(done);
    world.Step(0.1);
    EXPECT_EQ(out->Source()->Volume(), 0.0f);
    EXPECT_TRUE(done);
}

// Stopping an instance has to end its fade without calling OnComplete. Otherwise the first user's
// callback, which still holds a handle to the same pooled instance, would stop the sound of
// whoever uses it next.
TEST_F(AudioManagerTest, APreviousUsersFadeNeverReachesTheInstancesNextUser) {
    AudioManager& manager = BuildDefault(1);
    Instance first = manager.PlayAudio(shot);
    // The first user fades out and means to stop its sound at the end of the fade.
    bool completed = false;
    first->FadeScaleTo(0, 1.0f).OnComplete([first, &completed] {
        completed = true;
        if (first) first->Stop();
    });
    world.Step(0.2);
    manager.StopAlls();  // the level ends first
    // The fade had run for 0.2 s of its 1 s, so these ten frames would carry it past its end if it
    // were still alive.
    world.StepFrames(10, 0.1);
    EXPECT_FALSE(completed);
    Instance second = manager.PlayAudio(shot);
    ASSERT_EQ(second, first);  // the same pooled instance, another user
    // The clip lasts 2 s, so one more second cannot end it by duration. An inactive instance or a
    // lower volume here would come from the old fade.
    world.StepFrames(10, 0.1);
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(second->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(second->Source()->Volume(), 0.4f);
}

// Calling Play on an instance already in use must drop its running fade and duration watch and
// start again with a scale of 1.
TEST_F(AudioManagerTest, PlayingAgainEndsTheEarlierFadeAndDurationWatch) {
    AudioManager& manager = BuildDefault();
    Instance instance = manager.PlayAudio(shot);
    instance->FadeScaleTo(0, 3.0f);
    world.Simulate(1.5, 0.5);                 // 1.6 s counted by the first watch
    instance->Play(nullptr, shotClip, 0.5f);  // null group: it keeps its own
    EXPECT_EQ(instance->AudioGroup(), sounds);
    world.Simulate(2.0, 0.5);  // 2.5 s counted since the replay, 3.6 s since the first play
    // The first watch would have stopped the sound once past the 2 s length. The new one reaches
    // 2.5 s only in the last frame and would act on it in the next.
    EXPECT_TRUE(instance->GetGameObject().ActiveSelf());
    // The volume is 0.5 x 1 x 0.8 = 0.4. The 3 s fade would have ended at 0 by now had it survived
    // the replay.
    EXPECT_FLOAT_EQ(instance->Source()->Volume(), 0.4f);
}

TEST_F(AudioManagerTest, FadeOutSilencesTheLastSecondsOfANonLoopingClip) {
    AudioManager& manager = BuildDefault();
    world.Step(0.25);
    Instance instance = manager.PlayAudio(shot);  // 2 s, volume 0.4
    // With a clip of 2 s and a fade of 1 s, the full volume lasts until more than 2 - 1 = 1 s is
    // counted.
    instance->FadeOut(1.0f);
    for (int i = 0; i < 5; ++i) {  // the fade begins once more than 1 s is counted
        EXPECT_FLOAT_EQ(instance->Source()->Volume(), 0.4f) << i;
        world.Step(0.25);
    }
    // The frame that starts the fade also advances it by 0.25 s of its 1 s, giving 0.4 x 0.75 =
    // 0.3. The next frame gives 0.4 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(instance->Source()->Volume(), 0.3f);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(instance->Source()->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(instance->Volume(), 0.5f);  // volume and scale are untouched
    EXPECT_FLOAT_EQ(instance->Scale(), 1.0f);

    Instance music = manager.PlayAudio(theme);
    music->FadeOut(1.0f);  // looping sources do not fade out
    world.Simulate(50.0, 0.25);
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 1.0f);
}

// A bad request must be refused before an instance leaves the pool, which is why the idle count is
// still 2 after each one. The stray setting is a valid asset that is not in the manager's list, so
// it has no pool.
TEST_F(AudioManagerTest, RequestsThatCannotPlayFailClearlyAndTakeNoInstance) {
    AudioManager& manager = BuildDefault();
    const auto stray = Setting("stray", false);
    struct Case {
        std::string Name;
        std::shared_ptr<AudioClipInfoSO> Asset;
    };
    const std::vector<Case> argumentErrors = {
        {"no group", Clip("no_group", shotClip, sfx, nullptr, 1.0f)},
        {"no setting", Clip("no_setting", shotClip, nullptr, sounds, 1.0f)},
        {"setting without a pool", Clip("stray_shot", shotClip, stray, sounds, 1.0f)},
        {"no asset", nullptr},
    };
    world.StepTo(5.0);
    for (const Case& c : argumentErrors) {
        EXPECT_THROW(manager.PlayAudio(c.Asset), engine::ArgumentError) << c.Name;
        EXPECT_EQ(Idle(manager, *sfx), 2u) << c.Name;
    }
    EXPECT_THROW(manager.GetAudioBySetting(*stray), engine::ArgumentError);
    // The failed requests recorded no start: a clip asset with a long Rate still plays.
    EXPECT_TRUE(manager.PlayAudio(Clip("slow", shotClip, sfx, sounds, 1.0f, 100.0f)));

    // A fresh instance given no group has nothing to compute its volume from.
    GameObject& loose = GameObject::Create("loose");
    loose.AddComponent<engine::AudioSource>();
    auto& bare = loose.AddComponent<AudioInstanceController>();
    // A null group means that the instance keeps the one it has, and this instance was made by
    // hand and has none yet.
    EXPECT_THROW(bare.Play(nullptr, shotClip), engine::InvalidOperationError);
    EXPECT_THROW(bare.ForceSetScale(0.5f), engine::InvalidOperationError);
    // The refusal must come before the source is started, so that no sound runs without a computed
    // volume.
    EXPECT_FALSE(loose.GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(AudioManagerTest, ADirtyInstanceGetsItsWholeSettingBack) {
    AudioManager& manager = BuildDefault(1);
    Instance instance = manager.PlayAudio(shot);
    // Taking the source this way marks the instance as dirty, so direct changes such as this pitch
    // are undone when the pool hands the instance out again.
    instance->GetSourceAndMakeDirty()->SetPitch(2.0f);
    EXPECT_TRUE(instance->IsDirty());
    instance->Stop();
    world.Step(0.1);
    Instance again = manager.GetAudioBySetting(*sfx);
    ASSERT_EQ(again, instance);
    EXPECT_FLOAT_EQ(again->Source()->Pitch(), 1.0f);
    // GetAudioBySetting involves no clip info and no group, so the volume is the setting's plain
    // 0.6 and not the 0.4 of shot.
    EXPECT_FLOAT_EQ(again->Source()->Volume(), 0.6f);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
}

// The second request finds the free list empty. It gets a new instance under the same template,
// and the first sound is neither cut off nor shared.
TEST_F(AudioManagerTest, APoolGrowsWhenEveryInstanceIsInUse) {
    AudioManager& manager = BuildDefault(1);
    const Instance a = manager.PlayAudio(shot);
    const Instance b = manager.PlayAudio(shot);
    EXPECT_NE(a, b);
    EXPECT_EQ(TemplateOf(manager, *sfx).ChildCount(), 2u);
    EXPECT_TRUE(a->Source()->IsPlaying());
    EXPECT_TRUE(b->Source()->IsPlaying());
}

// Call ignores the Rate of 100 s, so both calls play at the same moment. Their starts are still
// recorded for the clip, which is why the manager's own PlayAudio is refused afterwards.
TEST_F(AudioManagerTest, TheSimpleCallerPlaysWithoutTheReplayRule) {
    AudioManager& manager = BuildDefault();
    shot->Rate = 100.0f;
    auto& caller = GameObject::Create("button").AddComponent<SimpleAudioCallerController>();
    engine::AudioPlayCapture capture;
    caller.Call(shot);
    caller.Call(shot);
    EXPECT_EQ(capture.Count(engine::AudioPlayEvent::Played, "shot"), 2u);
    EXPECT_EQ(manager.GetAudioByGroup(sounds).size(), 2u);
    EXPECT_FALSE(manager.PlayAudio(shot));  // its starts count for the rule
}

TEST(AudioInfoTest, TheAuthoredFormNamesTheSettingAndTheCount) {
    // The JSON names the setting, so the asset has to be in the database before Read looks it up.
    auto music = engine::AssetDatabase::Create<AudioSourceSettingSO>("audio-info-test-music");
    AudioInfo info;
    engine::Json::Read(
        nlohmann::ordered_json::parse(R"({"AudioSourceSettingSO":"audio-info-test-music","InitCount":3})"),
        info);
    EXPECT_EQ(info.AudioSourceSettingSO, music);
    EXPECT_EQ(info.InitCount, 3u);
    struct Case {
        const char* json;
        const char* place;
    };
    // The rows are an unknown asset name, a negative count, a fractional count and a key that
    // AudioInfo does not have. An unknown key is an error and is not skipped, so a misspelled
    // field cannot pass unnoticed.
    const Case bad[] = {
        {R"({"AudioSourceSettingSO":"audio-info-test-tune"})", "AudioSourceSettingSO"},
        {R"({"InitCount":-1})", "InitCount"},
        {R"({"InitCount":1.5})", "InitCount"},
        {R"({"Count":1})", "Count"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.json);
        // Each row reads into a fresh copy of the good info, so a change made by one row cannot
        // affect the next.
        AudioInfo kept = info;
        try {
            engine::Json::Read(nlohmann::ordered_json::parse(c.json), kept);
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(e.Path(), c.place);
        }
        EXPECT_EQ(kept.AudioSourceSettingSO, music);  // a refused value leaves the info as it was
    }
    // This test has no fixture, so it clears the shared database itself to keep its asset from
    // later tests.
    engine::AssetDatabase::Clear();
}

}  // namespace
}  // namespace velmora
