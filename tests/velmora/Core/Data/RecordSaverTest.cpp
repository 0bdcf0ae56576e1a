/*
 * Exercises RecordSaver and the WriteTogether scope against a real prefs file in a temporary
 * folder. Records register a change check and a save action; stepping a frame lets the saver ask
 * the checks, run the saves and write, and the tests compare its write counter with the text on
 * disk. The data folder and the prefs are reached through static calls, so a test first points the
 * folder at its own directory and then reloads the prefs.
 */
#include "velmora/Core/Data/RecordSaver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"

namespace velmora {
namespace {
namespace fs = std::filesystem;
using testsupport::ReadText;

// A record the test changes by hand, written to its store as its SaveData would.
class CountRecord : public engine::Behaviour {
public:
    void Setup(PlayerPrefDatatTypeSO& store, std::string name) {
        _store = &store;
        _name = std::move(name);
    }
    bool Changed() const { return Value != _written; }
    // Marking the value as written makes Changed() false again, so one change asks for one write:
    // Value 2 against _written 0 is a change, 2 against 2 is not.
    void SaveData() {
        _written = Value;
        ++Saves;
        _store->SaveDataImediately(_name, std::to_string(Value));
    }
    int Value = 0;
    int Saves = 0;

private:
    PlayerPrefDatatTypeSO* _store = nullptr;
    std::string _name;
    int _written = 0;
};

class RecordSaverTest : public ::testing::Test {
protected:
    // The fixture's World already exists here, because members are built before SetUp runs.
    // RootPath becomes the prefix of the stored keys, as in "Game_Gone".
    void SetUp() override {
        engine::DataFolder::SetPath(_folder.Path());
        engine::PlayerPrefs::Reload();
        _store.ReadFields(nlohmann::ordered_json::parse(R"({"RootPath":"Game"})"));
    }
    void TearDown() override { engine::PlayerPrefs::Reload(); }

    // An unwatched record registers an empty check: it can't start a write, but its save action
    // still runs when another record starts one.
    CountRecord& AddRecord(const std::string& name, bool watched = true) {
        auto& record = engine::GameObject::Create(name).AddComponent<CountRecord>();
        record.Setup(_store, name);
        RecordSaver::Current().Add(
            watched ? engine::Func<bool>::Bind<&CountRecord::Changed>(&record) : engine::Func<bool>(),
            engine::Action<>::Bind<&CountRecord::SaveData>(&record));
        return record;
    }
    // The store as the file on disk holds it (what a killed program leaves behind).
    std::string OnDisk() const { return ReadText(_folder.Path() / engine::PlayerPrefs::FileName); }
    // Tells whether the prefs file was replaced by another one, which comparing the text alone
    // would miss if the content stayed the same.
    ino_t DiskFile() const {
        struct stat info {};
        ::stat((_folder.Path() / engine::PlayerPrefs::FileName).c_str(), &info);
        return info.st_ino;
    }

    // Members are destroyed in reverse order: first the World with its records, then the store
    // they point to, and the folder last.
    testsupport::TempDataFolder _folder{"record-saver"};
    PlayerPrefDatatTypeSO _store;
    testsupport::TestWorld _world;
};

TEST_F(RecordSaverTest, ChangesOfOneFrameReachDiskTogetherInOneWriteAtItsEnd) {
    CountRecord& user = AddRecord("UserData");
    CountRecord& app = AddRecord("AppLocalData", false);
    _world.StepFrames(3);
    EXPECT_EQ(RecordSaver::Current().Writes(), 0) << "nothing changed, nothing is written";
    EXPECT_FALSE(fs::exists(_folder.Path() / engine::PlayerPrefs::FileName));

    // The check runs at the end of the frame, so the value 1 is never saved; only 2 is compared
    // with the written 0.
    user.Value = 1;
    user.Value = 2;
    app.Value = 7;  // rides along: the app record has no watch of its own
    _world.StepFrames(1);
    EXPECT_EQ(RecordSaver::Current().Writes(), 1);
    EXPECT_EQ(user.Saves, 1);
    EXPECT_EQ(app.Saves, 1);
    const std::string disk = OnDisk();
    EXPECT_NE(disk.find(R"("string": "2")"), std::string::npos) << disk;
    EXPECT_NE(disk.find(R"("string": "7")"), std::string::npos) << disk;

    const ino_t written = DiskFile();
    _world.StepFrames(5);
    EXPECT_EQ(RecordSaver::Current().Writes(), 1) << "frames without a change write nothing";
    EXPECT_EQ(DiskFile(), written);

    app.Value = 8;  // a change nobody watches waits for the next write
    _world.StepFrames(1);
    EXPECT_EQ(RecordSaver::Current().Writes(), 1);
    user.Value = 3;
    _world.StepFrames(1);
    EXPECT_EQ(RecordSaver::Current().Writes(), 2);
    EXPECT_NE(OnDisk().find(R"("string": "8")"), std::string::npos);
}

// A write runs the save of the unwatched record too, so "Gone" would be stored with its 0 if
// destroying its object had left it registered.
TEST_F(RecordSaverTest, ARemovedOrDestroyedRecordIsNoLongerWritten) {
    CountRecord& kept = AddRecord("Kept");
    CountRecord& gone = AddRecord("Gone");
    engine::DestroyImmediate(&gone.GetGameObject());
    kept.Value = 1;
    _world.StepFrames(1);
    EXPECT_EQ(kept.Saves, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Game_Gone"));

    // A check that is constantly true asks for a write in each frame, even with an empty save
    // action, so the count stops at 2 only because of Remove.
    const int id = RecordSaver::Current().Add(engine::Func<bool>([] { return true; }), engine::Action<>());
    _world.StepFrames(1);
    EXPECT_EQ(RecordSaver::Current().Writes(), 2);
    RecordSaver::Current().Remove(id);
    _world.StepFrames(1);
    EXPECT_EQ(RecordSaver::Current().Writes(), 2);
}

TEST_F(RecordSaverTest, AFailedWriteIsReportedOnceAndTheGameGoesOn) {
    // A plain file where a parent folder is needed makes creating the data folder fail whatever
    // the user's permissions are.
    const fs::path blocker = _folder.Path() / "blocker";
    testsupport::WriteText(blocker, "a file where the folder should be");
    engine::DataFolder::SetPath(blocker / "data");
    engine::PlayerPrefs::Reload();
    CountRecord& user = AddRecord("UserData");
    engine::LogCapture log;
    // Ten changed frames give ten counted writes although none succeeds, so Writes() counts
    // attempts; the error is logged for the first failure alone.
    for (int frame = 1; frame <= 10; ++frame) {
        user.Value = frame;
        _world.StepFrames(1);
    }
    EXPECT_EQ(RecordSaver::Current().Writes(), 10);
    EXPECT_TRUE(engine::PlayerPrefs::SaveFailed());
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, (blocker / "data" / "prefs.json").string()));

    // With the blocker gone the next write can create the folders, and its success clears
    // SaveFailed.
    fs::remove(blocker);
    user.Value = 11;
    _world.StepFrames(1);
    EXPECT_FALSE(engine::PlayerPrefs::SaveFailed());
    EXPECT_NE(ReadText(blocker / "data" / "prefs.json").find(R"("string": "11")"), std::string::npos);
}

TEST(PlayerPrefDatatTypeSOWriteTogetherTest, WritesInsideAScopeReachDiskInItsOneFlush) {
    testsupport::TempDataFolder folder("write-together");
    engine::DataFolder::SetPath(folder.Path());
    engine::PlayerPrefs::Reload();
    PlayerPrefDatatTypeSO store;
    const fs::path file = folder.Path() / engine::PlayerPrefs::FileName;
    {
        PlayerPrefDatatTypeSO::WriteTogether together;
        store.SaveDataImediately("UserData", "user");
        {
            // Scopes nest: the inner Flush returns true but leaves the writing to the outer scope.
            PlayerPrefDatatTypeSO::WriteTogether inner;
            EXPECT_TRUE(store.SaveData("AppLocalData", "app").valid());
            EXPECT_TRUE(inner.Flush());
        }
        EXPECT_FALSE(fs::exists(file)) << "nothing is flushed before the outermost scope says so";
        EXPECT_TRUE(together.Flush());
        const std::string disk = ReadText(file);
        EXPECT_NE(disk.find(R"("string": "user")"), std::string::npos);
        EXPECT_NE(disk.find(R"("string": "app")"), std::string::npos);
        // After the flush, writes flush for themselves again.
        store.SaveDataImediately("Later", "later");
        EXPECT_NE(ReadText(file).find(R"("string": "later")"), std::string::npos);
    }
    {
        engine::LogCapture log;
        PlayerPrefDatatTypeSO::WriteTogether together;
        // The byte 0xFF can't occur in UTF-8. The refusal shows up later, in the result of Flush.
        store.SaveDataImediately("Bad", "\xff");
        EXPECT_FALSE(together.Flush()) << "a refused text fails the scope";
    }
    engine::PlayerPrefs::Reload();
}

}  // namespace
}  // namespace velmora
