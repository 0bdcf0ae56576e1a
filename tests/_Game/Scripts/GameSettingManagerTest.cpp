/*
 * Follows the sound and vibration settings from the saved record to the audio mixer, the haptics
 * and the two toggles, and checks what the settings panel does to time, ads and the running level.
 * Saved sound maps linearly to decibels on the mixer's Master group, and a toggle press turns a
 * value s into 100 - s. During play, opening the settings shows an interstitial before the panel.
 * While the panel is open the time scale is 0 and the sky stands still. Stored settings have to be
 * written before booting, because the start reads them.
 */
#include "_Game/Scripts/GameSettingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/UI/AbUISettingItemController.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Time.h"
#include "tests/_Game/support/LevelTestSupport.h"
#include "tests/support/TestAds.h"
#include "velmora/Core/Audio/AudioInstanceController.h"
#include "velmora/Core/UI/ButtonController.h"

namespace game {
namespace {

class GameSettingManagerTest : public leveltest::LevelTest {
protected:
    static std::shared_ptr<engine::AudioMixer> Mixer() {
        return engine::AssetDatabase::Find<engine::AudioMixer>("master_mixer");
    }
    static float Master() {
        // The result is in decibels, 0 being full volume; 1000 is far outside that range, so a
        // failed read cannot pass for a volume.
        float db = 1000;
        EXPECT_TRUE(Mixer()->GetFloat("Master", db));
        return db;
    }
    static float Sky() {
        float degrees = -1;
        EXPECT_TRUE(
            engine::AssetDatabase::Find<engine::Material>("sky_material")->GetFloat("_Rotation", degrees));
        return degrees;
    }
    template <typename T>
    static T& Toggle() {
        return *velmora::Obj::GetSingle<T>(true);
    }
    // Exactly one of the two children may be active, so the returned value tells the state of
    // both.
    template <typename T>
    static bool ShowsOn(T& toggle) {
        const bool on = toggle.GetGameObject().FindChild("On")->ActiveSelf();
        const bool off = toggle.GetGameObject().FindChild("Off")->ActiveSelf();
        EXPECT_NE(on, off);
        return on;
    }
    static CanvasSettingController& Panel() {
        return *velmora::Obj::GetSingle<CanvasSettingController>(true);
    }
    static bool PanelOpen() { return Panel().GetGameObject().ActiveSelf(); }
    static bool HomeShown() {
        return Panel().GetGameObject().FindChild("Panel")->FindChild("HomeButton")->ActiveSelf();
    }
    // A click on the button of the object at `path` (names from a canvas of the game scene down).
    static void Click(std::initializer_list<const char*> path, engine::GameObject* from) {
        // Each step is checked before it is taken and the last one after the loop. A failed ASSERT
        // returns from this helper only, so it has to stay void, and the calling test runs on.
        for (const char* name : path) {
            ASSERT_TRUE(from) << name;
            from = from->FindChild(name);
        }
        ASSERT_TRUE(from);
        auto* button = from->GetComponent<ButtonController>();
        ASSERT_TRUE(button);
        button->PointerClickedEvent.Invoke();
    }
    // Goes through the button handler instead of enabling the panel directly, so the ad policy is
    // part of what is tested.
    static void OpenSettings() { velmora::Obj::GetSingle<CanvasFloatingController>(true)->ButtonSetting(); }
    // A record stored before the game starts, as a player's earlier run left it.
    static void StoreSettings(std::int32_t sound, bool vibrate) {
        // Holds the settings section alone: StoreSettings(30, true) writes
        // {"GameSetting":{"Music":100,"Sound":30,"Vibrate":true}}.
        engine::PlayerPrefs::SetString("EmojiShooter_UserData", R"({"GameSetting":{"Music":100,"Sound":)" +
                                                                    std::to_string(sound) + R"(,"Vibrate":)" +
                                                                    (vibrate ? "true" : "false") + "}}");
        engine::PlayerPrefs::Save();
    }
};

TEST_F(GameSettingManagerTest, AFirstStartPlaysAtFullVolumeWithHapticsOnAndBothTogglesOn) {
    BootAtLevel(1);
    ASSERT_TRUE(GameSettingManager::Ins);
    EXPECT_FLOAT_EQ(Master(), 0);
    EXPECT_TRUE(engine::Haptics::Current().IsEnabled());
    OpenSettings();
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(ShowsOn(Toggle<UISoundSettingItemController>()));
    EXPECT_TRUE(ShowsOn(Toggle<UIVibSettingItemController>()));
}

TEST_F(GameSettingManagerTest, Sound30ShowsOffAndOnePressPlaysAtMinus24DecibelsOnMaster) {
    StoreSettings(30, true);
    BootAtLevel(1);
    // -80 + 0.8 * 30 = -56 dB; after the press, 70 gives -80 + 56 = -24 dB.
    EXPECT_NEAR(Master(), -56, 1e-4);
    OpenSettings();
    auto& sound = Toggle<UISoundSettingItemController>();
    EXPECT_FALSE(ShowsOn(sound));
    sound.ButtonTrigger();
    // The press mirrors the value around 50: 100 - 30 = 70, and the next press goes back to 30.
    EXPECT_EQ(Record().GameSetting.Sound, 70);
    EXPECT_TRUE(ShowsOn(sound));
    EXPECT_NEAR(Master(), -24, 1e-4);
    // The music plays through the master volume.
    const auto music = GameManager::Ins->BackgroundMusicAudioInstance();
    ASSERT_TRUE(music);
    const auto& source = *music->Source();
    ASSERT_TRUE(source.OutputAudioMixerGroup());
    EXPECT_EQ(source.OutputAudioMixerGroup()->Parent()->Name(), "Master");
    // -24 dB is a factor of 10^(-1.2), about 0.063, so the music group itself must add no
    // attenuation.
    EXPECT_NEAR(source.EffectiveVolume(), source.Volume() * std::pow(10.0f, -24.0f / 20.0f), 1e-5);
    sound.ButtonTrigger();
    EXPECT_EQ(Record().GameSetting.Sound, 30);
    EXPECT_FALSE(ShowsOn(sound));
}

TEST_F(GameSettingManagerTest, SoundOffSilencesMusicAndEffectsAndPressingTwiceComesBack) {
    BootAtLevel(1);
    OpenSettings();
    auto& sound = Toggle<UISoundSettingItemController>();
    sound.ButtonTrigger();
    EXPECT_EQ(Record().GameSetting.Sound, 0);
    EXPECT_FLOAT_EQ(Master(), -80);
    // -80 dB as a plain ratio would be 0.0001; the mixer has to treat it as silence, and both
    // groups inherit that from Master.
    for (const char* group : {"Music", "Sfx"}) EXPECT_EQ(Mixer()->FindGroup(group)->Gain(), 0) << group;
    sound.ButtonTrigger();
    EXPECT_EQ(Record().GameSetting.Sound, 100);
    EXPECT_FLOAT_EQ(Master(), 0);
}

TEST_F(GameSettingManagerTest, TurningVibrationOnPlaysTheSuccessPatternAndOffPlaysNothing) {
    StoreSettings(100, false);
    BootAtLevel(1);
    auto& haptics = engine::Haptics::Current();
    EXPECT_FALSE(haptics.IsEnabled());
    OpenSettings();
    auto& vib = Toggle<UIVibSettingItemController>();
    EXPECT_FALSE(ShowsOn(vib));
    vib.ButtonTrigger();
    EXPECT_TRUE(haptics.IsEnabled());
    EXPECT_TRUE(ShowsOn(vib));
    ASSERT_EQ(haptics.Played().size(), 1u);
    EXPECT_EQ(haptics.Played()[0], engine::HapticPattern::Success);
    vib.ButtonTrigger();
    EXPECT_FALSE(haptics.IsEnabled());
    EXPECT_EQ(haptics.Played().size(), 1u);
}

TEST_F(GameSettingManagerTest, TheSkyTurnsHalfADegreeASecondAndStandsStillWhileTheSettingsAreOpen) {
    auto& world = BootAtLevel(1);
    const float before = Sky();
    world.Simulate(4.0, 0.05);
    // 4 s at 0.5 degrees a second is 2 degrees. One 0.05 s frame turns 0.025, so the tolerance
    // allows for a single frame more or less.
    EXPECT_NEAR(Sky() - before, 2.0f, 0.03f);
    OpenSettings();
    ASSERT_TRUE(PanelOpen());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    const float paused = Sky();
    world.Simulate(10.0, 0.05);
    EXPECT_FLOAT_EQ(Sky(), paused);
    Panel().ButtonClose();
    EXPECT_FALSE(PanelOpen());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    world.Simulate(2.0, 0.05);
    // Measured from the paused angle: 2 s give 1 degree, so the 10 s spent paused are not made up
    // for.
    EXPECT_NEAR(Sky() - paused, 1.0f, 0.03f);
}

TEST_F(GameSettingManagerTest, OpeningDuringPlayPassesTheInterstitialPolicyFirst) {
    auto& world = BootTestLevel(2);
    // Interstitials are not asked for in the first 10 s, so the clock is moved past that.
    world.Simulate(11.0);
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();
    ASSERT_TRUE(Level().IsPlay());
    auto ads = testsupport::TestFullScreenAds::Bind(testsupport::TestFullScreenAds::Format::Inter);
    auto mrec = testsupport::TestStayingAds::Bind(testsupport::TestStayingAds::Format::Mrec);
    OpenSettings();
    EXPECT_EQ(ads->ShowCalls, 1);
    EXPECT_EQ(Ads::Inter::PlaceMent(), "click_button_when_in_playing_mode");
    EXPECT_FALSE(PanelOpen());
    world.StepFrames(1);
    // Game time still runs while the ad is up; the pause belongs to the panel, which opens when
    // the ad closes.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    ads->Close();
    EXPECT_TRUE(PanelOpen());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    // The open panel holds one request for the medium rectangle and gives it back on closing.
    EXPECT_EQ(AdsManager::Ins->MrecRequestCount(), 1);
    EXPECT_TRUE(mrec->IsShown());
    Panel().ButtonClose();
    EXPECT_EQ(AdsManager::Ins->MrecRequestCount(), 0);
    EXPECT_FALSE(mrec->IsShown());

    // Before play starts nothing is asked for: the panel opens at once.
    BootTestLevel(2);
    // `world` refers to the World of the first boot, so the second is driven through `_world`.
    // Going past 10 s again shows that no ad comes because play has not started.
    _world->Simulate(11.0);
    auto later = testsupport::TestFullScreenAds::Bind(testsupport::TestFullScreenAds::Format::Inter);
    OpenSettings();
    EXPECT_EQ(later->ShowCalls, 0);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(GameSettingManagerTest, HomeIsOfferedOnlyWhilePlayingAndRestartsTheSameLevelAsLost) {
    auto& world = BootTestLevel(4);
    OpenSettings();
    world.StepFrames(1);
    EXPECT_FALSE(HomeShown()) << "the level's start screen";
    Panel().ButtonClose();
    // A new World sets this static back to true, so it is cleared after booting and before play is
    // started.
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();
    OpenSettings();
    world.StepFrames(1);
    EXPECT_TRUE(HomeShown());

    // Kept for comparing addresses; the restart replaces the level it points to, so it must not be
    // dereferenced after that.
    GamePlayManager* before = &Level();
    Panel().ButtonHome();
    ASSERT_EQ(Sent("g_game_end").size(), 1u);
    EXPECT_EQ(Sent("g_game_end")[0].Field("level"), "4");
    EXPECT_EQ(Sent("g_game_end")[0].Field("result"), "lose");
    world.StepFrames(2);
    ASSERT_TRUE(GamePlayManager::Ins);
    EXPECT_NE(GamePlayManager::Ins.Get(), before);
    // A lost level does not advance the record, so the restart is level 4 again.
    EXPECT_EQ(Record().LevelData.CurrentLevel, 4);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(GameSettingManagerTest, AWonLevelCannotBeAbandonedFromTheSettings) {
    auto& world = BootTestLevel(1);
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
    ASSERT_TRUE(Level().IsWin());
    // The level is won yet still counts as in play, so it is the win that hides Home here.
    ASSERT_TRUE(Level().IsPlay());
    OpenSettings();
    world.StepFrames(1);
    EXPECT_FALSE(HomeShown());
}

TEST_F(GameSettingManagerTest, ThePanelsAuthoredButtonsOpenToggleAndClose) {
    auto& world = BootAtLevel(1);
    engine::GameObject* floating = &velmora::Obj::GetSingle<CanvasFloatingController>(true)->GetGameObject();
    // Clicks go through the buttons' own events, so this checks the scene's wiring, which direct
    // calls to the handlers bypass.
    Click({"SettingButton"}, floating);
    ASSERT_TRUE(PanelOpen());
    engine::GameObject* panel = &Panel().GetGameObject();
    Click({"Panel", "SoundToggle"}, panel);
    EXPECT_EQ(Record().GameSetting.Sound, 0);
    EXPECT_FALSE(ShowsOn(Toggle<UISoundSettingItemController>()));
    Click({"Panel", "VibToggle"}, panel);
    EXPECT_FALSE(Record().GameSetting.Vibrate);
    Click({"Panel", "CloseButton"}, panel);
    EXPECT_FALSE(PanelOpen());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace game
