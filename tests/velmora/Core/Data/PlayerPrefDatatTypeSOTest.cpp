/*
 * Tests a record store that keeps each record as text in PlayerPrefs, under a key made of its root
 * path, an underscore and the record name. Each test points the data folder at a directory of its
 * own and reloads PlayerPrefs, so reads after another reload show what really reached the disk.
 * The immediate and the future-returning forms share the same results but differ on failure: the
 * first only logs, the second also throws from get().
 */
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"

namespace velmora {
namespace {
namespace fs = std::filesystem;

// A wait of zero seconds polls without blocking. A deferred future would report a different status
// and so count as not ready, which means the work must be done already, not merely on get().
template <typename T>
bool IsReady(const std::future<T>& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class PlayerPrefDatatTypeSOTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs out of each other's folder. The path is
    // set before the reload, since the reload reads from the folder in force; the root path "Game"
    // then gives keys such as "Game_UserData".
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("velmora-prefstore-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::DataFolder::SetPath(_dir);
        engine::PlayerPrefs::Reload();
        _store.ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
    }
    // The folder is reset before the reload, so PlayerPrefs no longer holds this test's values
    // when the next one starts. The error_code overload keeps a failed clean-up from throwing.
    void TearDown() override {
        engine::DataFolder::Reset();
        engine::PlayerPrefs::Reload();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    // What a later run of the program would read.
    static void Restart() { engine::PlayerPrefs::Reload(); }

    fs::path _dir;
    PlayerPrefDatatTypeSO _store;
};

TEST_F(PlayerPrefDatatTypeSOTest, RecordsLiveUnderTheRootPathAndAreFlushedAtOnce) {
    _store.SaveDataImediately("UserData", R"({"LevelData":{"CurrentLevel":3}})");
    // The reload drops what is only in memory, so the checks below pass only if the save was
    // flushed without a separate call.
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Game_UserData"), R"({"LevelData":{"CurrentLevel":3}})");
    EXPECT_TRUE(_store.IsExsistIdemiately("UserData"));
    EXPECT_EQ(_store.GetDataIdemiately("UserData"), R"({"LevelData":{"CurrentLevel":3}})");
    EXPECT_EQ(_store.GetDataPath("AppLocalData"), "Game_AppLocalData");
}

TEST_F(PlayerPrefDatatTypeSOTest, TheRootPathDefaultsWhenNotAuthored) {
    PlayerPrefDatatTypeSO plain;
    plain.ReadFields(nlohmann::ordered_json::parse(R"({"Guid":"store"})"));
    // The default is the literal text "RootPath", which therefore also becomes the key prefix
    // checked below.
    EXPECT_EQ(plain.RootPath(), "RootPath");
    EXPECT_EQ(plain.Guid(), "store");
    plain.SaveDataImediately("UserData", "{}");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RootPath_UserData"));
}

TEST_F(PlayerPrefDatatTypeSOTest, ARootPathOfTheWrongKindIsRefused) {
    PlayerPrefDatatTypeSO store;
    try {
        store.ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":5})"));
        ADD_FAILURE() << "accepted";
    } catch (const engine::JsonError& e) {
        EXPECT_EQ(e.Path(), "RootPath");
    }
    // The refused read leaves the default in place.
    EXPECT_EQ(store.RootPath(), "RootPath");
}

TEST_F(PlayerPrefDatatTypeSOTest, AbsentOrEmptyRecordsDoNotExist) {
    // The key is present in PlayerPrefs, yet empty text counts as no record, just like a key that
    // was not set.
    engine::PlayerPrefs::SetString("Game_Empty", "");
    for (const char* name : {"Never", "Empty"}) {
        EXPECT_FALSE(_store.IsExsistIdemiately(name)) << name;
        EXPECT_FALSE(_store.IsExsist(name).get()) << name;
        EXPECT_EQ(_store.GetDataIdemiately(name), "") << name;
        EXPECT_EQ(_store.GetData(name).get(), "") << name;
    }
}

// A number under a record's key is no record, but it is something: it must never read as a free key
// that a fresh record would be written over unseen.
TEST_F(PlayerPrefDatatTypeSOTest, ANumberUnderARecordsKeyExistsAndReadsAsItsText) {
    engine::PlayerPrefs::SetInt("Game_Whole", 5);
    engine::PlayerPrefs::SetInt("Game_Negative", -12);
    // The text must be the shortest one for the float. Widened to double first, 0.1f would print
    // as 0.10000000149011612.
    engine::PlayerPrefs::SetFloat("Game_Tenth", 0.1f);
    engine::PlayerPrefs::SetFloat("Game_Infinite", std::numeric_limits<float>::infinity());
    const std::pair<const char*, const char*> cases[] = {
        {"Whole", "5"}, {"Negative", "-12"}, {"Tenth", "0.1"}, {"Infinite", "Infinity"}};
    for (const auto& [name, text] : cases) {
        EXPECT_TRUE(_store.IsExsistIdemiately(name)) << name;
        EXPECT_TRUE(_store.IsExsist(name).get()) << name;
        EXPECT_EQ(_store.GetDataIdemiately(name), text) << name;
        EXPECT_EQ(_store.GetData(name).get(), text) << name;
    }
}

TEST_F(PlayerPrefDatatTypeSOTest, AsynchronousFormsAreCompleteWhenReturned) {
    std::future<void> saved = _store.SaveData("AppLocalData", R"({"TriggeredKeys":[]})");
    // Readiness is checked before get(), because get() would block on unfinished work and hide it,
    // and may be called only once per future.
    ASSERT_TRUE(IsReady(saved));
    saved.get();
    Restart();
    std::future<bool> exists = _store.IsExsist("AppLocalData");
    std::future<std::string> text = _store.GetData("AppLocalData");
    ASSERT_TRUE(IsReady(exists));
    ASSERT_TRUE(IsReady(text));
    EXPECT_TRUE(exists.get());
    EXPECT_EQ(text.get(), R"({"TriggeredKeys":[]})");
}

TEST_F(PlayerPrefDatatTypeSOTest, AWriteTheStoreCannotKeepIsReported) {
    engine::LogCapture log;
    // The byte 0xFF cannot occur in UTF-8, so the text cannot be stored as JSON.
    const std::string notUtf8 = "{\"Name\":\"\xFF\"}";
    _store.SaveDataImediately("UserData", notUtf8);
    EXPECT_FALSE(_store.IsExsistIdemiately("UserData"));
    std::future<void> saved = _store.SaveData("UserData", notUtf8);
    ASSERT_TRUE(IsReady(saved));
    // The immediate call above returned normally with the same text; here the failure is carried
    // by the future. Each call logs its own error, hence at least two.
    EXPECT_THROW(saved.get(), engine::Exception);
    EXPECT_GE(log.Count(engine::LogKind::Error), 2u);
}

TEST_F(PlayerPrefDatatTypeSOTest, AFailedFlushIsReportedAndTheTextStaysInMemory) {
    // The data folder cannot be created under a plain file, so the flush fails.
    const fs::path blocker = _dir / "blocker";
    // The temporary stream closes at the end of this statement, so the plain file is on disk
    // before the folder path below is set.
    std::ofstream(blocker) << "file";
    engine::DataFolder::SetPath(blocker / "data");
    engine::PlayerPrefs::Reload();
    engine::LogCapture log;
    std::future<void> saved = _store.SaveData("UserData", "{}");
    ASSERT_TRUE(IsReady(saved));
    EXPECT_THROW(saved.get(), engine::Exception);
    // The same failure does not leave the immediate form as an exception, and as the second one in
    // a row it adds no further error line.
    EXPECT_NO_THROW(_store.SaveDataImediately("UserData", "{}"));
    // The store reports the lasting failure once, with the file it could not write.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, (blocker / "data" / "prefs.json").string()));
    EXPECT_TRUE(engine::PlayerPrefs::SaveFailed());
    // A failed flush does not undo the change: the running program still reads the text it saved.
    EXPECT_EQ(_store.GetDataIdemiately("UserData"), "{}");
}

TEST_F(PlayerPrefDatatTypeSOTest, LoadsAsAnAuthoredAsset) {
    const fs::path assets = _dir / "assets";
    fs::create_directories(assets);
    // Written and closed within one statement, so the file is complete when LoadFolder reads it.
    std::ofstream(assets / "store.json") << R"({"type":"PlayerPrefDatatTypeSO","name":"GameStore",)"
                                         << R"("fields":{"Guid":"g-store","IntId":4,"RootPath":"Emoji"}})";
    // Registered before loading, because the "type" entry in the file is matched against this
    // name.
    engine::AssetDatabase::RegisterType<PlayerPrefDatatTypeSO>("PlayerPrefDatatTypeSO");
    ASSERT_EQ(engine::AssetDatabase::LoadFolder(assets), 0);
    // Looked up by the asset's name and through the abstract base, so the calling code does not
    // depend on which store was authored.
    std::shared_ptr<AbDataTypeSO> store = engine::AssetDatabase::Find<AbDataTypeSO>("GameStore");
    ASSERT_TRUE(store);
    store->SaveDataImediately("UserData", "{}");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Emoji_UserData"));
    EXPECT_EQ(store->IntId(), 4);
    // Assets outlive the test in the shared database unless they are cleared.
    engine::AssetDatabase::Clear();
}

}  // namespace
}  // namespace velmora
