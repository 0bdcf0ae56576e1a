// The whole framework core on its own: the start-up objects, then a scene holding App with its
// data-store asset, AudioManager and TouchEvent, with sounds, reward bundles and the driver slots
// authored as data files and read at start, and time stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIText.h"
#include "tests/support/TestWorld.h"
#include "tests/velmora/Core/Reward/TestRewardKinds.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Audio/MixerGroupChannelSO.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"
#include "velmora/Core/Input/TouchEvent.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/Core/UI/UIRewardItemController.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A level record as a game registers it: level 1 of 10.
class Levels : public leveldata::ILevelData {
public:
    std::int32_t GetCurrentLevel() override { return _level; }
    std::int32_t GetAssetLevel() override { throw engine::InvalidOperationError("not implemented"); }
    std::int32_t GetMaxLevelCount() override { return 10; }
    // Goes through SetLevel, so a step past level 10 is refused there with false and neither the
    // level nor the listeners are touched.
    bool LevelUp(const std::string& source) override { return SetLevel(_level + 1, source); }
    bool CouldLevelUp() override { return _level < 10; }
    bool SetLevel(std::int32_t toLevel, const std::string&) override {
        if (toLevel < 1 || toLevel > 10) return false;
        _level = toLevel;
        // Raised after the level is stored, so a listener that asks for the current level gets the
        // new one. Setting the level it already has raises it too.
        _changed.Invoke();
        return true;
    }
    SequeneEventControl<>& GetEventLevelUp() override { return _up; }
    SequeneEventControl<>& GetEventLevelChange() override { return _changed; }

private:
    std::int32_t _level = 1;
    SequeneEventControl<> _up, _changed;
};

class FrameworkCoreSceneTest : public ::testing::Test {
protected:
    // Builds the asset folder from nothing for each test. The kinds must be registered before the
    // folder is loaded, because each file names its type as a string and the reward kind belongs
    // to the tests, not to the framework's own start-up.
    void SetUp() override {
        engine::AssetDatabase::Clear();
        FrameworkStartup::Install();
        engine::AssetDatabase::RegisterType<rewardtest::CoinRewardSO>("CoinRewardSO");
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        _dir = fs::temp_directory_path() / ("framework-core-scene-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Write("store", "PlayerPrefDatatTypeSO", R"({"RootPath": "Demo"})");
        Write("mixer", "AudioMixer",
              R"({"parameters": {"Sound": 0}, "groups": [{"name": "Sfx", "volume": "Sound"}]})");
        Write("shot", "AudioClip", R"({"length": 0.5})");
        Write("theme", "AudioClip", R"({"length": 30})");
        Write("sfx", "AudioSourceSettingSO",
              R"({"AudioSourceSeting": {"Output": {"Mixer": "mixer", "Group": "Sfx"}}})");
        Write("music", "AudioSourceSettingSO", R"({"AudioSourceSeting": {"Loop": true}})");
        Write("sounds", "AudioGroupDataSO", R"({"Volume": 0.8})");
        Write("tunes", "AudioGroupDataSO", R"({"Volume": 1})");
        // Assets refer to one another by name: this clip info pulls in the clip "shot", the source
        // settings "sfx" and the group "sounds", whose volume of 0.8 multiplies the clip's 0.5.
        Write("shot_info", "AudioClipInfoSO",
              R"({"Clip": "shot", "Volume": 0.5, "Settings": "sfx", "GroupDataSo": "sounds", "Rate": 0.25})");
        Write("theme_info", "AudioClipInfoSO",
              R"({"Clip": "theme", "Settings": "music", "GroupDataSo": "tunes"})");
        Write("sound_volume", "MixerGroupChannelSO", R"({"Mixer": "mixer", "VolumeParamName": "Sound"})");
        Write("coin", "CoinRewardSO", "{}");
        Write(
            "daily_gift", "RewardGroupCountSO",
            R"({"RewardCountGroups": [{"CountRewardSO": "coin", "RandomRange": true, "StartCount": 10, "EndCount": 20}]})");
        ASSERT_EQ(engine::AssetDatabase::LoadFolder(_dir), 0);
        // A fixed seed makes the reward roll the same in every run.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::AssetDatabase::Clear();
        fs::remove_all(_dir);
    }
    // Wraps the fields in the envelope the loader reads, so Write("coin", "CoinRewardSO", "{}")
    // gives {"type": "CoinRewardSO", "name": "coin", "fields": {}}. The arguments are pasted in
    // without escaping, so they must already be valid JSON text.
    void Write(const std::string& name, const char* type, const char* fields) {
        std::ofstream(_dir / (name + ".json"))
            << R"({"type": ")" << type << R"(", "name": ")" << name << R"(", "fields": )" << fields << "}";
    }
    template <typename T>
    static std::shared_ptr<T> Asset(const std::string& name) {
        auto asset = engine::AssetDatabase::Find<T>(name);
        // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. An
        // unknown name is reported here and null goes back to the caller.
        EXPECT_TRUE(asset) << name;
        return asset;
    }

    // Registers and starts the game scene, then runs one frame. Tests call it first, because
    // AudioManager::Ins and the pools they look up come from this scene.
    void Boot() {
        auto manager = engine::Template::Make("AudioManager", [](engine::GameObject& root) {
            root.AddComponent<AudioManager>().infos = {{Asset<AudioSourceSettingSO>("sfx"), 1, nullptr},
                                                       {Asset<AudioSourceSettingSO>("music"), 1, nullptr}};
        });
        // The template is captured by value because the world keeps this loader after Boot has
        // returned, when a reference to the local would dangle.
        world.RegisterScene(0, "Game", [manager] {
            engine::GameObject::Create("App").AddComponent<App>().AbDataTypeSO =
                Asset<PlayerPrefDatatTypeSO>("store");
            engine::Instantiate(manager);
            engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        });
        world.Boot(0);
        world.Step(0.125);
    }

    fs::path _dir;
    // Members are destroyed after TearDown, so the scene is still there while the asset database
    // is being cleared; it is the database that goes first, not the world.
    testsupport::TestWorld world;
};

// Follows one short shot and one looping tune through the same second. The shot shows the volume
// product, the replay limit and the way back to its pool; the tune shows that a fade to zero
// silences a source without stopping it.
TEST_F(FrameworkCoreSceneTest, SoundsAndMusicPlayFromPoolsWithReplayLimitsFadesGroupsAndMixerVolumes) {
    Boot();
    AudioManager& manager = *AudioManager::Ins;
    auto shotInfo = Asset<AudioClipInfoSO>("shot_info");

    auto shot = manager.PlayAudio(shotInfo, nullptr);
    ASSERT_TRUE(shot);
    engine::Handle<engine::AudioSource> source = shot->Source();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f * 0.8f);  // clip volume x fade scale 1 x group volume
    EXPECT_FALSE(manager.PlayAudio(shotInfo, nullptr));       // asked again within its 0.25 s Rate

    Asset<MixerGroupChannelSO>("sound_volume")->RaiseEvent(50);  // -40 dB on the "Sfx" group
    // A gain of -40 dB is a factor of 10^(-40/20) = 0.01, on top of the 0.5 * 0.8 = 0.4 from
    // above.
    EXPECT_NEAR(source->EffectiveVolume(), 0.4f * 0.01f, 1e-6f);
    Asset<MixerGroupChannelSO>("sound_volume")->RaiseEvent(100);

    auto music = manager.PlayAudio(Asset<AudioClipInfoSO>("theme_info"), nullptr);
    ASSERT_TRUE(music);
    music->FadeScaleTo(0, 1);
    // Four frames of 0.25 s complete the one-second fade, and the 0.5 s shot runs out halfway
    // through them.
    world.Simulate(1.0, 0.25);
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0);
    EXPECT_TRUE(music->Source()->IsPlaying());  // looping music keeps playing at scale 0

    // The 0.5 s shot has ended: its instance went inactive and came back to its pool, then under the
    // pool's holder one frame later; the replay limit has long passed, so it plays again from the pool.
    EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
    // Pools are looked up by the source settings and not by the clip, and the result is null when
    // there is no pool for them.
    const auto* pool = manager.FindPool(Asset<AudioSourceSettingSO>("sfx")->AudioSourceSeting);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(shot->GetGameObject().Parent(), &pool->holder->GetGameObject());
    auto again = manager.PlayAudio(shotInfo, nullptr);
    // The very same instance comes back, which shows that the pool reused it instead of making
    // another.
    EXPECT_EQ(again, shot);
}

// The return takes two frames. The first one after deactivation puts the instance on the idle list
// while it still hangs under its user, and the second moves it under the holder. Code that
// destroys the user in between would have the pooled instance still among its children.
TEST_F(FrameworkCoreSceneTest, AnInstanceReturnsToItsPoolOneFrameAfterItStopsAndUnderTheHolderOneLater) {
    Boot();
    AudioManager& manager = *AudioManager::Ins;
    auto shot = manager.PlayAudio(Asset<AudioClipInfoSO>("shot_info"), nullptr);
    ASSERT_TRUE(shot);
    const auto* pool = manager.FindPool(Asset<AudioSourceSettingSO>("sfx")->AudioSourceSeting);
    ASSERT_NE(pool, nullptr);
    // Searches the pool's list of idle instances afresh on each call, so the same question can be
    // asked before and after a step.
    auto idle = [&] {
        for (const auto& h : *pool->polledList)
            if (h == shot) return true;
        return false;
    };
    engine::GameObject& user = engine::GameObject::Create("user");
    // A foreign parent makes the later move under the holder visible.
    shot->GetGameObject().SetParent(&user);
    EXPECT_FALSE(idle());
    shot->GetGameObject().SetActive(false);  // released by its user
    world.Step(0.125);
    EXPECT_TRUE(idle());
    EXPECT_EQ(shot->GetGameObject().Parent(), &user);
    world.Step(0.125);
    EXPECT_EQ(shot->GetGameObject().Parent(), &pool->holder->GetGameObject());
}

TEST_F(FrameworkCoreSceneTest, TheLevelAndCurrencySlotsRegisterAndResolveUnderIdZero) {
    Boot();
    // An empty slot throws instead of returning null, so a game has to register its driver before
    // anything asks for it.
    EXPECT_THROW(leveldata::GameLevelData::Driver().Get(0), engine::KeyNotFoundError);
    auto levels = std::make_shared<Levels>();
    auto wallet = std::make_shared<rewardtest::Wallet>();
    leveldata::GameLevelData::Driver().Add(0, levels);
    currency::GameCurrency::Driver().Add(0, wallet);
    EXPECT_EQ(leveldata::GameLevelData::Driver().Get(0), levels);
    EXPECT_EQ(currency::GameCurrency::Driver().Get(0), wallet);
    EXPECT_TRUE(leveldata::GameLevelData::Driver().Get(0)->LevelUp("test"));
    EXPECT_EQ(levels->GetCurrentLevel(), 2);
    EXPECT_EQ(currency::GameCurrency::Driver().Get(0)->Add(100, "win"), 100);
    // The drivers are reached through static functions, so the slots are emptied again; the check
    // for an empty slot at the top of this test relies on that.
    leveldata::GameLevelData::Driver().Remove(0);
    currency::GameCurrency::Driver().Remove(0);
}

// One roll has to serve both the display and the grant. If the roll gives 14, the widget shows
// "x14" and the wallet receives 14, because applying the rewards uses the stored Count and does
// not roll again.
TEST_F(FrameworkCoreSceneTest, RewardBundlesRollGrantAndShowThroughTheCurrencySlot) {
    Boot();
    auto wallet = std::make_shared<rewardtest::Wallet>();
    currency::GameCurrency::Driver().Add(0, wallet);
    EXPECT_EQ(currency::GameCurrency::Driver().Get(0), wallet);

    auto bundle = Asset<RewardGroupCountSO>("daily_gift");
    auto widget = engine::Template::Make("RewardWidget", [bundle](engine::GameObject& root) {
        auto& line = engine::GameObject::Create("coins", &root).AddComponent<UIRewardItemChildController>();
        // Ties the line to one reward asset; the bundle's entry refers to the same "coin", and
        // that is how its count finds this line.
        line.SetBelongTo(Asset<CountRewardSO>("coin"));
        line.SetCountTxt(&line.GetGameObject().AddComponent<engine::Text>());
        line.SetPrefix("x");
        auto& item = root.AddComponent<UIRewardItemController>();
        item.SetRewardGroupCountSo(bundle);
        // The pointer given here names the template's own child, whereas the text is checked on
        // the copy's child, so instantiating must make the copy refer to its own line.
        item.SetRewardItemChildControllers({&line});
    });
    engine::GameObject& shown = engine::Instantiate(widget);  // enabling rolls the bundle and shows it
    // Read only after Instantiate, since enabling the widget is what writes the rolled number into
    // the shared bundle asset.
    const std::int32_t rolled = bundle->RewardCountGroups[0].Count;
    EXPECT_GE(rolled, 10);
    EXPECT_LE(rolled, 20);
    EXPECT_EQ(shown.Child(0).GetComponent<engine::Text>()->GetText(), "x" + std::to_string(rolled));

    bundle->ApplyRewards("daily");
    EXPECT_EQ(wallet->Count, rolled);
    EXPECT_EQ(wallet->Sources, (std::vector<std::string>{"daily"}));
    currency::GameCurrency::Driver().Remove(0);
}

}  // namespace
