/*
 * Checks the playback state of audio sources frame by frame: a World is stepped by fixed amounts,
 * and position, playing flag and recorded events are compared after it. Further tests cover the
 * ranges of the settings and the volume after the mixer group. Sources from NewSource have play on
 * awake switched off, so they start only when a test calls Play or switches it on again.
 * AudioPlayCapture collects play events for as long as it is in scope.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can destroy the world and build another one.
    std::unique_ptr<World> world = std::make_unique<World>();
    std::shared_ptr<AudioClip> twoSeconds = AudioClip::Create("two", 2.0f);

    // A null clip stands for twoSeconds, so a test that wants a source without a clip has to call
    // SetClip(nullptr) afterwards.
    AudioSource& NewSource(std::shared_ptr<const AudioClip> clip = nullptr) {
        auto& s = GameObject::Create("audio").AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(clip ? clip : twoSeconds);
        return s;
    }
};

TEST_F(AudioSourceTest, ANonLoopingSourcePlaysOnUnscaledTimeAndStopsAtTheClipsEnd) {
    AudioPlayCapture capture;
    AudioSource& s = NewSource();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // With scaled time standing still, any advance must come from the step length itself.
    Time::SetTimeScale(0);  // audio keeps its own clock
    for (int i = 1; i <= 3; ++i) {
        world->Step(0.5);
        EXPECT_FLOAT_EQ(s.Time(), 0.5f * i);
        EXPECT_TRUE(s.IsPlaying());
    }
    // The first three steps reach 0.5, 1.0 and 1.5. This one reaches 2.0, the clip's end, which
    // stops the source and rewinds it to 0.
    world->Step(0.5);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0);
    // ASSERT ends the test before records that do not exist are indexed. Reaching the end is
    // recorded as Ended, with no Stopped beside it, and carries the frame it happened in, here the
    // fourth step.
    ASSERT_EQ(capture.Records().size(), 2u);
    EXPECT_EQ(capture.Records()[0].Kind, AudioPlayEvent::Played);
    EXPECT_EQ(capture.Records()[1].Kind, AudioPlayEvent::Ended);
    EXPECT_EQ(capture.Records()[1].Clip, "two");
    EXPECT_EQ(capture.Records()[1].Frame, 4);
    EXPECT_EQ(capture.Records()[1].Source, Handle<AudioSource>(&s));
}

// Each step moves the position by 0.5 s * pitch within a clip of 2 s. When looping, five steps at
// pitch 1 reach 2.5 and wrap to 0.5. A negative pitch plays backwards from the clip's end: three
// steps at -1 leave 2 - 1.5 = 0.5, and the fourth reaches 0 and stops. With looping, a fifth step
// goes on from the end again, to 1.5.
TEST_F(AudioSourceTest, PitchScalesTheAdvanceAndLoopingWrapsAround) {
    struct Case {
        float pitch;
        bool loop;
        int steps;
        float time;
        bool playing;
    };
    const Case cases[] = {
        {2, false, 1, 1.0f, true},    {2, false, 2, 0, false},    {1, true, 5, 0.5f, true},
        {0.5f, true, 9, 0.25f, true}, {-1, false, 3, 0.5f, true}, {-1, false, 4, 0, false},
        {-1, true, 5, 1.5f, true},
    };
    for (const Case& c : cases) {
        AudioSource& s = NewSource();
        s.SetPitch(c.pitch);
        s.SetLoop(c.loop);
        s.Play();
        for (int i = 0; i < c.steps; ++i) world->Step(0.5);
        EXPECT_FLOAT_EQ(s.Time(), c.time) << c.pitch << " loop " << c.loop << " steps " << c.steps;
        EXPECT_EQ(s.IsPlaying(), c.playing) << c.pitch << " loop " << c.loop << " steps " << c.steps;
        Destroy(&s.GetGameObject());
    }
}

// Calls Play from inside a frame's Update, so playback begins in the middle of a Step and not
// between two steps. It does nothing while Source is null or already playing.
class PlaysInUpdate : public Behaviour {
public:
    AudioSource* Source = nullptr;
    void Update() override {
        if (Source && !Source->IsPlaying()) Source->Play();
    }
};

TEST_F(AudioSourceTest, ASourceStartedDuringAFrameFirstAdvancesInTheNextFrame) {
    AudioSource& s = NewSource();
    GameObject::Create("starter").AddComponent<PlaysInUpdate>().Source = &s;
    // Play is called within this step, so its 0.25 s does not count towards the position; the next
    // full step is the first that does.
    world->Step(0.25);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0);
    world->Step(0.25);
    EXPECT_EQ(s.Time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionUnPauseResumesStopRewinds) {
    AudioSource& s = NewSource();
    s.UnPause();  // not paused: nothing
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    world->Step(0.5);
    // Pause keeps the position but clears IsPlaying, and the step made while paused adds nothing.
    // After UnPause one more half second therefore gives 1.0 and not 1.5.
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    world->Step(0.5);
    EXPECT_EQ(s.Time(), 0.5f);
    s.UnPause();
    world->Step(0.5);
    EXPECT_EQ(s.Time(), 1.0f);
    s.Play();  // restarts
    EXPECT_EQ(s.Time(), 0);
    world->Step(0.5);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    EXPECT_EQ(s.Time(), 0);
}

TEST_F(AudioSourceTest, OnlyAnEnabledActiveSourceWithAClipPlays) {
    LogCapture log;
    AudioSource& noClip = NewSource();
    // Play does not throw when it cannot start; the source just stays stopped. For the disabled
    // source below, a warning is logged as well, which the capture picks up.
    noClip.SetClip(nullptr);
    noClip.Play();
    EXPECT_FALSE(noClip.IsPlaying());

    AudioSource& s = NewSource();
    s.SetEnabled(false);
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingWithPlayOnAwakeStartsAgain) {
    AudioPlayCapture capture;
    AudioSource& s = NewSource();
    s.SetPlayOnAwake(true);
    s.Play();
    world->Step(0.5);
    // Deactivating the object stops the source and rewinds it, where Pause would keep the
    // position. Activating it again starts from the beginning because play on awake is set, so
    // Played is counted twice: once for the explicit Play and once for this restart.
    s.GetGameObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0);
    EXPECT_EQ(capture.Count(AudioPlayEvent::Stopped), 1u);
    s.GetGameObject().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(capture.Count(AudioPlayEvent::Played, "two"), 2u);

    // With play on awake off, the same kind of cycle leaves the source stopped.
    s.SetPlayOnAwake(false);
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsASourceAddedWithAClip) {
    GameObject& go = GameObject::Create("inactive");
    // On an active object AddComponent would enable the source before it had a clip. Starting
    // inactive lets the clip be set first, so that activation finds everything ready.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();  // play on awake is on by default
    s.SetClip(twoSeconds);
    EXPECT_FALSE(s.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsPlayback) {
    AudioSource& s = NewSource();
    s.Play();
    s.SetClip(twoSeconds);  // the same clip: no change
    EXPECT_TRUE(s.IsPlaying());
    // A different clip stops playback; the new one does not start by itself.
    s.SetClip(AudioClip::Create("other", 1));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, EffectiveVolumeIsVolumeTimesTheGroupsGainAndZeroWhenMuted) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("Master", 0);
    mixer->ExposeParameter("Sound", -6.0206f);
    auto master = mixer->AddGroup("Master", "Master");
    auto sound = mixer->AddGroup("Sound", "Sound", master);
    AudioSource& s = NewSource();
    s.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(s.EffectiveVolume(), 0.8f);  // no group
    s.SetOutputAudioMixerGroup(sound);
    // -6.0206 dB is about one half, so 0.8 * 0.5 * 1 gives roughly 0.4, and hence the tolerance.
    EXPECT_NEAR(s.EffectiveVolume(), 0.4f, 1e-4f);
    mixer->SetFloat("Master", -80);
    EXPECT_EQ(s.EffectiveVolume(), 0);
    // Master goes back to 0 dB first, so that the silence checked next can come only from the
    // mute.
    mixer->SetFloat("Master", 0);
    s.SetMute(true);
    EXPECT_EQ(s.EffectiveVolume(), 0);
}

TEST_F(AudioSourceTest, SettingsHaveTheOriginalDefaultsAndAreClampedIntoTheirRanges) {
    auto& s = GameObject::Create("defaults").AddComponent<AudioSource>();
    EXPECT_TRUE(s.PlayOnAwake());
    EXPECT_FALSE(s.Loop() || s.Mute() || s.BypassEffects() || s.BypassListenerEffects() ||
                 s.BypassReverbZones());
    EXPECT_EQ(s.Priority(), 128);
    EXPECT_EQ(s.Volume(), 1);
    EXPECT_EQ(s.Pitch(), 1);
    EXPECT_EQ(s.PanStereo(), 0);
    EXPECT_EQ(s.SpatialBlend(), 0);
    EXPECT_EQ(s.ReverbZoneMix(), 1);
    EXPECT_EQ(s.DopplerLevel(), 1);
    EXPECT_EQ(s.Spread(), 0);
    EXPECT_EQ(s.RolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_EQ(s.MinDistance(), 1);
    EXPECT_EQ(s.MaxDistance(), 500);

    // A value out of range moves to the nearest limit, but NaN has no nearest limit and is
    // ignored. The volume is set to 0.3 beforehand so that a kept value can be told from a clamped
    // one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.SetVolume(2);
    EXPECT_EQ(s.Volume(), 1);
    s.SetVolume(0.3f);
    s.SetVolume(nan);
    EXPECT_EQ(s.Volume(), 0.3f);
    s.SetPitch(5);
    EXPECT_EQ(s.Pitch(), 3);
    s.SetPitch(-5);
    EXPECT_EQ(s.Pitch(), -3);
    s.SetPriority(300);
    EXPECT_EQ(s.Priority(), 256);
    s.SetPanStereo(-2);
    EXPECT_EQ(s.PanStereo(), -1);
    s.SetSpatialBlend(1.5f);
    EXPECT_EQ(s.SpatialBlend(), 1);
    // The upper limit of this setting is 1.1, slightly above full.
    s.SetReverbZoneMix(2);
    EXPECT_EQ(s.ReverbZoneMix(), 1.1f);
    s.SetDopplerLevel(9);
    EXPECT_EQ(s.DopplerLevel(), 5);
    s.SetSpread(400);
    EXPECT_EQ(s.Spread(), 360);
    s.SetMinDistance(-1);
    EXPECT_EQ(s.MinDistance(), 0);
    s.SetMaxDistance(-1);
    EXPECT_EQ(s.MaxDistance(), 0);
}

TEST_F(AudioSourceTest, PlaybackFollowsANewWorld) {
    // The old world is destroyed first. Assigning the new one directly would construct it while
    // the old one was still alive.
    world.reset();
    world = std::make_unique<World>();
    AudioSource& s = NewSource();
    s.Play();
    world->Step(0.5);
    EXPECT_EQ(s.Time(), 0.5f);
}

TEST(AudioPlayCapture, NestedCapturesFeedTheInnermostOnly) {
    World world;
    auto& s = GameObject::Create("a").AddComponent<AudioSource>();
    s.SetPlayOnAwake(false);
    s.SetClip(AudioClip::Create("c", 1));
    AudioPlayCapture outer;
    {
        // While inner exists it takes the events, and outer receives no copy of them. Once the
        // scope closes, outer is the innermost again and records the Stop.
        AudioPlayCapture inner;
        s.Play();
        EXPECT_EQ(inner.Count(AudioPlayEvent::Played), 1u);
    }
    EXPECT_EQ(outer.Records().size(), 0u);
    s.Stop();
    EXPECT_EQ(outer.Count(AudioPlayEvent::Stopped), 1u);
}

}  // namespace
