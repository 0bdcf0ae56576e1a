/*
 * Checks that the player's record survives restarts, damaged text and outdated weapon ids. Each
 * Start() builds a new world over the same data folder, so a test can store a text, start, and
 * compare the record in memory with the text on disk. Stored() reloads the prefs before it reads,
 * which separates what was written from what was only changed. Text that cannot be used as it
 * stands is first copied to a backup key, then replaced by a fresh or mended record. The last two
 * tests exercise the coin and level data on their own, without a world.
 */
#include "_Game/Scripts/User/UserManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFile.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Data/DataExtensions.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"
#include "velmora/Core/Data/RecordSaver.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace game {
namespace {

// Begins with the RootPath that SetUp gives to the store.
constexpr const char* kKey = "Game_UserData";
// Compared character by character, so the order of the fields counts as much as their values.
constexpr const char* kFirstRecord =
    R"({"GameSetting":{"Music":100,"Sound":100,"Vibrate":true},"LevelData":{"CurrentLevel":1},)"
    R"("CurrencyData":{"Count":0},"WeaponStorageData":{"CurrentPercent":0,"WeaponUnlockeds":null,)"
    R"("CurrentWeaponId":null,"SuggestWeaponId":null}})";

std::vector<std::string> Ids(std::initializer_list<const char*> ids) {
    return std::vector<std::string>(ids.begin(), ids.end());
}

// Each start is a new World with the game scene's UserManager, sharing one data folder.
class UserManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the reload, so the prefs are read from this test's own folder.
        engine::DataFolder::SetPath(_folder.Path());
        engine::PlayerPrefs::Reload();
        // The template and the catalogue below refer to these assets by the names they are created
        // with. Records hold the Guid instead, such as guid-gold for user-test-gold.
        auto store = engine::AssetDatabase::Create<velmora::PlayerPrefDatatTypeSO>("user-test-store");
        store->ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
        for (const char* bow : {"standard", "gold", "fire"}) {
            auto w = engine::AssetDatabase::Create<WeaponDataSO>(std::string("user-test-") + bow);
            w->ReadFields(nlohmann::ordered_json{{"Guid", std::string("guid-") + bow}});
        }
        auto catalogue = engine::AssetDatabase::Create<BowProgressDataSO>("user-test-bows");
        catalogue->ReadFields(nlohmann::ordered_json::parse(
            R"({"WeaponDataSOs":["user-test-standard","user-test-gold","user-test-fire"]})"));
        engine::ComponentRegistry::Register<UserManager>("UserManager");
        _scene = engine::TemplateFiles::Read(R"({"template":"UserManager","root":{"components":[
            {"type":"UserManager","fields":{"_dataSource":"user-test-store","_standDardWeapon":"user-test-standard",
                                            "_weaponCatalog":"user-test-bows"}}]}})",
                                             "user_manager.json");
    }
    void TearDown() override {
        // The world goes first, while the assets that its UserManager was given are still in the
        // database.
        _world.reset();
        engine::AssetDatabase::Clear();
        engine::PlayerPrefs::Reload();
    }

    // Acts as a restart of the game: the old world is gone before the prefs are read again and the
    // new one is built. The returned reference, and anything reached through it, is valid only
    // until the next Start() or TearDown.
    UserManager& Start() {
        _world.reset();
        engine::PlayerPrefs::Reload();
        _world = std::make_unique<testsupport::TestWorld>();
        return *engine::Instantiate(_scene).GetComponent<UserManager>();
    }
    static std::string Stored(const std::string& key = kKey) {
        // Drops what is only in memory, so the text returned is the one on disk.
        engine::PlayerPrefs::Reload();
        return engine::PlayerPrefs::GetString(key);
    }
    static void Store(const std::string& text) {
        engine::PlayerPrefs::SetString(kKey, text);
        // Start() reloads the prefs from disk, so a text that was set but not saved would be lost
        // before the UserManager could read it.
        engine::PlayerPrefs::Save();
    }

    testsupport::TempDataFolder _folder{"user-manager"};
    std::shared_ptr<const engine::Template> _scene;
    std::unique_ptr<testsupport::TestWorld> _world;
};

TEST_F(UserManagerTest, TheFirstStartStoresTheFreshRecordAndRegistersItsParts) {
    UserManager& user = Start();
    EXPECT_EQ(Stored(), kFirstRecord);
    EXPECT_TRUE(UserManager::IsInitDone());
    EXPECT_EQ(UserManager::Ins.Get(), &user);
    const auto& bows = user.UserData().WeaponStorageData;
    // The standard bow is already selected in memory, while the stored text above still has null
    // for it.
    EXPECT_EQ(bows.CurrentWeaponId, "guid-standard");
    EXPECT_EQ(bows.WeaponUnlockeds, Ids({"guid-standard"}));
    EXPECT_EQ(bows.CurrentPercent, 0);
    EXPECT_EQ(velmora::leveldata::GameLevelData::Driver().Get(0)->GetCurrentLevel(), 1);
    EXPECT_EQ(velmora::currency::GameCurrency::Driver().Get(0)->GetCurrentCurrency(), 0);
    // The UserManager adds one required entry to the start-up gate, and the gate is already
    // satisfied when Start() returns.
    const auto& gate = velmora::App::AppDependencyController().AppDependencyInfos;
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].Source, "UserManager");
    EXPECT_TRUE(gate[0].IsRequired);
    EXPECT_TRUE(velmora::App::AppDependencyController().IsOk());
}

TEST_F(UserManagerTest, ChangesAreWrittenOnFocusLossAndQuitAndReadBackAtTheNextStart) {
    Start();
    velmora::currency::GameCurrency::Driver().Get(0)->Add(130, "test");
    velmora::leveldata::GameLevelData::Driver().Get(0)->LevelUp("test");
    EXPECT_EQ(Stored(), kFirstRecord);  // no frame has ended yet
    // No frame is stepped before the restart, so the 130 coins and level 2 read back below can
    // only have been written by the quit event.
    velmora::App::EventApplicationQuit.Invoke();
    UserManager& second = Start();
    EXPECT_EQ(second.UserData().CurrencyData.Count, 130);
    EXPECT_EQ(second.UserData().LevelData.CurrentLevel, 2);
    velmora::currency::GameCurrency::Driver().Get(0)->Remove(30, "test");
    velmora::App::EventAppUnfocus.Invoke();
    // 130 - 30 = 100, on disk straight after the focus loss and again without a frame.
    EXPECT_NE(Stored().find(R"("CurrencyData":{"Count":100})"), std::string::npos);
}

TEST_F(UserManagerTest, EveryChangeOfAFrameIsOnDiskAtItsEndInOneWrite) {
    UserManager& user = Start();
    _world->StepFrames(2);
    // Read after two idle frames, so writes made by the start are not counted. The test compares
    // differences and needs no particular starting number.
    const std::int64_t before = velmora::RecordSaver::Current().Writes();
    EXPECT_EQ(Stored(), kFirstRecord) << "frames without a change write nothing";

    // A win, a purchase, a bow and a setting, all in one frame.
    UserData& data = user.UserData();
    // The level, the bows and the setting are changed directly and not through methods such as
    // LevelUp, and the save must notice them all the same.
    data.LevelData.CurrentLevel += 1;
    velmora::currency::GameCurrency::Driver().Get(0)->Add(100, "win");
    velmora::currency::GameCurrency::Driver().Get(0)->Remove(40, "shop");
    data.WeaponStorageData.WeaponUnlockeds->push_back("guid-gold");
    data.WeaponStorageData.CurrentWeaponId = "guid-gold";
    data.GameSetting.Vibrate = false;
    _world->StepFrames(1);
    EXPECT_EQ(velmora::RecordSaver::Current().Writes(), before + 1);
    // Every change of the frame is in the one text: level 1 + 1 = 2, coins 0 + 100 - 40 = 60, the
    // added bow now selected, and vibration off. The standard bow, chosen at the start, reaches
    // the disk with this write.
    EXPECT_EQ(Stored(),
              R"({"GameSetting":{"Music":100,"Sound":100,"Vibrate":false},"LevelData":{"CurrentLevel":2},)"
              R"("CurrencyData":{"Count":60},"WeaponStorageData":{"CurrentPercent":0,)"
              R"("WeaponUnlockeds":["guid-standard","guid-gold"],"CurrentWeaponId":"guid-gold",)"
              R"("SuggestWeaponId":null}})");
    // Three idle frames: once written, the record no longer counts as changed.
    _world->StepFrames(3);
    EXPECT_EQ(velmora::RecordSaver::Current().Writes(), before + 1);

    // Each field on its own is a change too.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"level", [&] { data.LevelData.SetLevel(9, "test"); }},
        {"coins", [&] { data.CurrencyData.Add(1, "test"); }},
        {"progress", [&] { data.WeaponStorageData.CurrentPercent = 20; }},
        {"suggestion", [&] { data.WeaponStorageData.SuggestWeaponId = "guid-fire"; }},
        {"sound", [&] { data.GameSetting.Sound = 30; }},
        {"music", [&] { data.GameSetting.Music = 0; }},
    };
    // Raised by one for each change in the loop, so a missed write and a doubled one both fail,
    // and `what` names the change.
    std::int64_t writes = velmora::RecordSaver::Current().Writes();
    for (const auto& [what, change] : changes) {
        change();
        _world->StepFrames(1);
        EXPECT_EQ(velmora::RecordSaver::Current().Writes(), ++writes) << what;
    }
    // Start() destroys the world that `data` refers into, so the values are read from the new
    // record. The coins are 60 + 1 = 61.
    UserData& reread = Start().UserData();
    EXPECT_EQ(reread.LevelData.CurrentLevel, 9);
    EXPECT_EQ(reread.CurrencyData.Count, 61);
    EXPECT_EQ(reread.WeaponStorageData.CurrentPercent, 20);
    EXPECT_EQ(reread.WeaponStorageData.SuggestWeaponId, "guid-fire");
    EXPECT_EQ(reread.GameSetting.Sound, 30);
    EXPECT_EQ(reread.GameSetting.Music, 0);
}

TEST_F(UserManagerTest, AStoredTextThatIsNoRecordIsKeptAsideAndAFreshOneLetsTheStartGoOn) {
    // Put stores the damaged value, and Kept is the text expected under the backup key afterwards.
    struct Case {
        const char* Name;
        std::function<void()> Put;
        const char* Kept;
    };
    const Case cases[] = {
        {"not JSON", [] { Store("{\"LevelData\": {"); }, "{\"LevelData\": {"},
        {"JSON but no object", [] { Store("[3, 4]"); }, "[3, 4]"},
        {"a number under the key",
         [] {
             // Here the key holds an integer and no string at all; it is kept aside as the text 5.
             engine::PlayerPrefs::SetInt(kKey, 5);
             engine::PlayerPrefs::Save();
         },
         "5"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Put();
        // The backups of earlier rounds stay in the folder, so each round expects a new key. The
        // first has no suffix. In the second, round++ tests 1 and leaves 2, which gives "_2", and
        // the third gives "_3".
        const std::string backup =
            std::string("Game_UserData_corrupt") + (round++ ? "_" + std::to_string(round) : "");
        engine::LogCapture capture;
        // The capture above must exist by now, because the error is logged while the record is
        // being loaded.
        UserManager& user = Start();
        EXPECT_TRUE(UserManager::IsInitDone());
        EXPECT_EQ(Stored(backup), c.Kept);
        // The main key holds a fresh record again, so the following start finds a readable one.
        EXPECT_EQ(Stored(), kFirstRecord);
        EXPECT_EQ(user.UserData().WeaponStorageData.CurrentWeaponId, "guid-standard");
        EXPECT_TRUE(capture.Contains(engine::LogKind::Error, "kept under the key \"" + backup + "\""));
    }
}

TEST_F(UserManagerTest, AFieldThatCannotBeReadTakesItsDefaultAndTheRestIsKept) {
    // Field is the path that the warning must name, and Check looks at both the field that failed
    // and its neighbours.
    struct Case {
        const char* Field;
        const char* Stored;  // the whole record text
        std::function<void(const UserData&)> Check;
    };
    const Case cases[] = {
        {"GameSetting.Music",
         R"({"GameSetting":{"Music":"loud","Sound":40,"Vibrate":false},"LevelData":{"CurrentLevel":12}})",
         [](const UserData& d) {
             // A text where a number belongs gives the default of 100 for this field alone; the
             // sound and vibration beside it keep their stored values.
             EXPECT_EQ(d.GameSetting.Music, 100);
             EXPECT_EQ(d.GameSetting.Sound, 40);
             EXPECT_FALSE(d.GameSetting.Vibrate);
             EXPECT_EQ(d.LevelData.CurrentLevel, 12);
         }},
        {"CurrencyData.Count", R"({"CurrencyData":{"Count":12.5},"LevelData":{"CurrentLevel":12}})",
         [](const UserData& d) {
             // A fraction is not rounded to 12: the count falls back to 0, while the level is
             // kept.
             EXPECT_EQ(d.CurrencyData.Count, 0);
             EXPECT_EQ(d.LevelData.CurrentLevel, 12);
         }},
        {"LevelData.CurrentLevel", R"({"LevelData":{"CurrentLevel":1e30},"CurrencyData":{"Count":300}})",
         [](const UserData& d) {
             // 1e30 does not fit an int, and neither does 2147483648 in the next case, which is
             // one above INT_MAX. Both give the default level 1 and are neither wrapped nor cut to
             // the maximum.
             EXPECT_EQ(d.LevelData.CurrentLevel, 1);
             EXPECT_EQ(d.CurrencyData.Count, 300);
         }},
        {"LevelData.CurrentLevel",
         R"({"LevelData":{"CurrentLevel":2147483648},"CurrencyData":{"Count":300}})",
         [](const UserData& d) { EXPECT_EQ(d.LevelData.CurrentLevel, 1); }},
        {"WeaponStorageData.WeaponUnlockeds",
         R"({"CurrencyData":{"Count":300},"WeaponStorageData":{"CurrentPercent":60,"WeaponUnlockeds":[1,2],)"
         R"("CurrentWeaponId":"guid-fire"}})",
         [](const UserData& d) {
             EXPECT_EQ(d.CurrencyData.Count, 300);
             EXPECT_EQ(d.WeaponStorageData.CurrentPercent, 60);
             EXPECT_EQ(d.WeaponStorageData.CurrentWeaponId, "guid-fire");
             // The list of numbers is dropped, and the start then rebuilds it around the selected
             // bow, so it holds guid-fire alone.
             EXPECT_EQ(d.WeaponStorageData.WeaponUnlockeds, Ids({"guid-fire"}));
         }},
        {"GameSetting.Vibrate", R"({"GameSetting":{"Vibrate":"yes","Sound":40}})",
         [](const UserData& d) {
             EXPECT_TRUE(d.GameSetting.Vibrate);
             EXPECT_EQ(d.GameSetting.Sound, 40);
         }},
        {"GameSetting", R"({"GameSetting":5,"CurrencyData":{"Count":300}})",
         [](const UserData& d) {
             // A number in place of the whole section resets every setting at once, but the coins
             // in the other section stay.
             EXPECT_EQ(d.GameSetting, GameSettingData{});
             EXPECT_EQ(d.CurrencyData.Count, 300);
         }},
        {"int", R"({"int":5})", [](const UserData& d) { EXPECT_EQ(d.LevelData.CurrentLevel, 1); }},
        {"LevelData.Stars", R"({"LevelData":{"CurrentLevel":12,"Stars":3}})",
         [](const UserData& d) { EXPECT_EQ(d.LevelData.CurrentLevel, 12); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Store(c.Stored);
        // Numbered as in the test above: no suffix at first, then "_2", "_3" and so on, as the
        // backups add up in one folder.
        const std::string backup =
            std::string("Game_UserData_corrupt") + (round++ ? "_" + std::to_string(round) : "");
        engine::LogCapture capture;
        UserManager& user = Start();
        EXPECT_TRUE(UserManager::IsInitDone());
        c.Check(user.UserData());
        EXPECT_EQ(Stored(backup), c.Stored) << "the text as it was is kept first";
        // Names that the record does not have, such as LevelData.Stars, are reported in the same
        // way and also cause a backup, although the known fields load as stored.
        EXPECT_TRUE(capture.Contains(engine::LogKind::Warning, std::string("field ") + c.Field + ":"));
        EXPECT_TRUE(capture.Contains(engine::LogKind::Error, "kept under the key \"" + backup + "\""));
        // The notice about the backup is the only error; trouble with a single field is just a
        // warning.
        EXPECT_EQ(capture.Count(engine::LogKind::Error), 1u);
        // The mended record is what the store holds now, and it reads back without a complaint.
        engine::LogCapture again;
        // A second start reads what the first one left in the store. Had the mended record not
        // been written, the old text would raise the same warning again.
        c.Check(Start().UserData());
        EXPECT_EQ(again.Count(engine::LogKind::Warning), 0u);
        EXPECT_EQ(again.Count(engine::LogKind::Error), 0u);
    }
}

TEST_F(UserManagerTest, AStoredSelectionIsResolvedAgainstTheCatalogue) {
    // `storage` is the weapon section alone; the other sections are left out of the stored text
    // and take their defaults. The last three fields are what the start must make of it.
    struct Case {
        const char* name;
        const char* storage;
        std::optional<std::string> selected;
        std::optional<std::vector<std::string>> unlocked;
        int percent;
    };
    // The cases differ in how much survives. "UnDefined" as the selected id discards the list and
    // the progress, so 60 becomes 0. An id outside the three bows of the catalogue only changes
    // the selection: guid-removed stays in the list, guid-standard is added, and the progress
    // remains 60.
    const Case cases[] = {
        {"UnDefined resets the collection",
         R"({"CurrentPercent":60,"WeaponUnlockeds":["guid-gold"],"CurrentWeaponId":"UnDefined"})",
         "guid-standard", Ids({"guid-standard"}), 0},
        {"empty resets the collection",
         R"({"CurrentPercent":40,"WeaponUnlockeds":["guid-gold"],"CurrentWeaponId":""})", "guid-standard",
         Ids({"guid-standard"}), 0},
        {"a bow outside the catalogue falls back, keeping the rest",
         R"({"CurrentPercent":60,"WeaponUnlockeds":["guid-gold","guid-removed"],"CurrentWeaponId":"guid-removed"})",
         "guid-standard", Ids({"guid-gold", "guid-removed", "guid-standard"}), 60},
        {"a missing list is created, holding the selected bow",
         R"({"CurrentPercent":20,"CurrentWeaponId":"guid-fire"})", "guid-fire", Ids({"guid-fire"}), 20},
        {"a selected bow missing from the list is added",
         R"({"CurrentPercent":40,"WeaponUnlockeds":["guid-standard"],"CurrentWeaponId":"guid-gold"})",
         "guid-gold", Ids({"guid-standard", "guid-gold"}), 40},
        {"an id listed twice counts once",
         R"({"CurrentPercent":40,"WeaponUnlockeds":["guid-gold","guid-standard","guid-gold","guid-standard"],)"
         R"("CurrentWeaponId":"guid-gold"})",
         "guid-gold", Ids({"guid-gold", "guid-standard"}), 40},
        {"a good selection stays",
         R"({"CurrentPercent":80,"WeaponUnlockeds":["guid-standard","guid-fire"],"CurrentWeaponId":"guid-fire"})",
         "guid-fire", Ids({"guid-standard", "guid-fire"}), 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(std::string(R"({"WeaponStorageData":)") + c.storage + "}");
        // This refers into the world just started and is valid until the next round starts
        // another.
        const auto& bows = Start().UserData().WeaponStorageData;
        EXPECT_EQ(bows.CurrentWeaponId, c.selected);
        // The order is compared too. An added bow goes to the end, and a repeated id keeps its
        // first place: gold, standard, gold, standard becomes gold, standard.
        EXPECT_EQ(bows.WeaponUnlockeds, c.unlocked);
        EXPECT_EQ(bows.CurrentPercent, c.percent);
    }
}

TEST_F(UserManagerTest, ARecordWithoutSettingsLoadsTheDefaultSettings) {
    // Only the level is stored, so the missing settings must come from the defaults, while the
    // level is read as 7.
    Store(R"({"LevelData":{"CurrentLevel":7}})");
    auto& data = Start().UserData();
    EXPECT_EQ(data.LevelData.CurrentLevel, 7);
    EXPECT_EQ(data.GameSetting.Sound, 100);
    EXPECT_EQ(data.GameSetting.Music, 100);
    EXPECT_TRUE(data.GameSetting.Vibrate);
}

TEST(UserDataTest, CoinsHaveNoFloorButNeverWrapAndEachChangeRaisesTheEventOnce) {
    CurrencyData coins;
    int raised = 0;
    coins.CurrenCyChangeEvent.AddEvent(engine::Action<>([&] { ++raised; }), 0);
    coins.Set(30, "t");
    // 30 - 50 = -20: the balance may go below zero and is not stopped at 0.
    EXPECT_EQ(coins.Remove(50, "t"), -20);
    // One event for Set and one for Remove.
    EXPECT_EQ(raised, 2);
    coins.Set(INT_MAX - 5, "t");
    // INT_MAX - 5 + 100 would overflow an int, so the sum stops at INT_MAX; the removal below
    // stops at INT_MIN in the same way.
    EXPECT_EQ(coins.Add(100, "t"), INT_MAX);
    coins.Set(INT_MIN + 5, "t");
    EXPECT_EQ(coins.Remove(100, "t"), INT_MIN);
    EXPECT_EQ(coins.GetMaxCurrencyContain(), INT_MAX);
}

TEST(UserDataTest, ALevelUpRaisesBothEventsInOrderAndSaturates) {
    LevelData level;
    std::vector<std::string> seen;
    // Both handlers append to one list, so it records the order of the events as well as their
    // number.
    level.LevelUpEvent.AddEvent(engine::Action<>([&] { seen.push_back("up"); }), 0);
    level.LevelChangeEvent.AddEvent(engine::Action<>([&] { seen.push_back("change"); }), 0);
    EXPECT_TRUE(level.LevelUp("t"));
    EXPECT_EQ(level.CurrentLevel, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "change"}));
    level.SetLevel(INT_MAX, "t");
    // Already at the highest int, so the level stays there; wrapping would make it negative.
    level.LevelUp("t");
    EXPECT_EQ(level.CurrentLevel, INT_MAX);
    EXPECT_THROW(level.GetAssetLevel(), engine::NotImplementedError);
}

}  // namespace
}  // namespace game
