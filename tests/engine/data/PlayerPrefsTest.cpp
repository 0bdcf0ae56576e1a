/*
 * Tests a store of strings, 32-bit integers and floats that is held in memory and written to one
 * JSON file in the data folder by Save. UseFolder imitates a program start by choosing a folder
 * and reloading, so a typical test sets values, saves, starts again and looks at what was kept.
 * Other tests put something in the way, such as damaged text, a link, a FIFO, a read-only folder
 * or a lock held elsewhere, and check what is logged and what remains on disk. The store is shared
 * by the whole process, which is why the fixture reloads before each test.
 */
#include "engine/data/PlayerPrefs.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "tests/support/TempDataFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

using testsupport::ReadText;
using testsupport::WriteText;

// Plain == would call 0.0 and -0.0 equal and NaN unequal to itself. Comparing bytes tells the
// zeros apart, and any two NaNs count as the same, since the file keeps only the text "NaN" and
// not the bits.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(_dir); }

    // A fresh start of the program on `folder`.
    void UseFolder(const fs::path& folder) {
        // Remembered apart from DataFolder, so that Store and AsideFiles keep looking here even
        // after a test points DataFolder elsewhere.
        _folder = folder;
        // Has to come before the reload, which reads from the folder chosen at that moment.
        DataFolder::SetPath(folder);
        PlayerPrefs::Reload();
    }
    fs::path Store() const { return _folder / PlayerPrefs::FileName; }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        // This iterator throws if the folder does not exist, so call the helper only when the
        // folder is there.
        for (const auto& entry : fs::directory_iterator(_folder))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-"))
                found.push_back(entry.path());
        // A directory is listed in no particular order; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    const testsupport::TempDataFolder _temp{"engine-prefs"};
    const fs::path _dir = _temp.Path();
    fs::path _folder;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveARestart) {
    // The s suffix keeps the text after an embedded NUL; a plain literal would end at the first
    // one when turned into a std::string.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Ann"},
        {"", "empty key"},
        {"empty value", ""},
        {"quotes \" and \\ and \n newline", "{\"json\": [1, 2]}"},
        {"nul\0inside"s, "value\0with\0nuls"s},
        {"emoji \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x94\xAB pew \x7F\x01"},
    };
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"zero", 0},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()}};
    // Includes values that are easily lost in text: the sign of zero, the smallest subnormal, and
    // NaN and the infinities, for which JSON has no number.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", FLT_MAX},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
    };
    for (const auto& [key, value] : strings) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : floats) PlayerPrefs::SetFloat(key, value);
    // Stays open across the save and the restart, so the check for an empty log covers both.
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Save());

    UseFolder(_dir);
    EXPECT_TRUE(log.Entries().empty());
    // The fallbacks differ from all stored values, so a lost key cannot pass for a kept one.
    for (const auto& [key, value] : strings) EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value) << key;
    for (const auto& [key, value] : ints) EXPECT_EQ(PlayerPrefs::GetInt(key, 12345), value) << key;
    for (const auto& [key, value] : floats)
        EXPECT_TRUE(SameFloat(PlayerPrefs::GetFloat(key, 12345.0f), value)) << key;
}

TEST_F(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string onDisk = ReadText(Store());
    PlayerPrefs::SetInt("unsaved", 2);
    PlayerPrefs::SetInt("saved", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 3);
    // Setters touch memory only, so the file is still byte for byte what the last save wrote.
    EXPECT_EQ(ReadText(Store()), onDisk);

    UseFolder(_dir);
    // The restart drops the unsaved changes: this key goes from 3 back to 1.
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, GettingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 5.0f);
    PlayerPrefs::SetString("string", "5");
    ASSERT_TRUE(PlayerPrefs::Save());
    UseFolder(_dir);  // the types must survive the file too

    // Nothing is converted between types: the integer 5 read as a float gives the fallback -1.5f
    // and not 5.0f. The stored value stays, as HasKey shows.
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("float", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("float"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("string"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;

    // A key holds one value of one type, so the text replaces the integer and does not stand
    // beside it.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, ValueTextGivesAValueOfAnyTypeAsText) {
    // The float 0.1f must read "0.1", not the longer digits of the double it widens to. The
    // smallest integer is spelled as a subtraction because 2147483648 does not fit in an int. All
    // cases share one key, so each also replaces the value before it.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { PlayerPrefs::SetString("k", "some \"text\""); }, "some \"text\""},
        {[] { PlayerPrefs::SetInt("k", -2147483647 - 1); }, "-2147483648"},
        {[] { PlayerPrefs::SetFloat("k", 0.1f); }, "0.1"},
        {[] { PlayerPrefs::SetFloat("k", -std::numeric_limits<float>::infinity()); }, "-Infinity"},
        {[] { PlayerPrefs::SetFloat("k", std::numeric_limits<float>::quiet_NaN()); }, "NaN"},
    };
    for (const auto& [set, text] : cases) {
        set();
        EXPECT_EQ(PlayerPrefs::ValueText("k"), text);
    }
    EXPECT_EQ(PlayerPrefs::ValueText("absent"), "");
}

TEST_F(PlayerPrefsTest, DeletionsAreSavedLikeAnyChange) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key is accepted and changes nothing.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    UseFolder(_dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // An emptied store still counts as a change. If Save took it for nothing to write, "b" would
    // be back after the restart.
    ASSERT_TRUE(PlayerPrefs::Save());
    UseFolder(_dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FirstStartIsEmptyAndSaveCreatesTheFolder) {
    LogCapture log;
    UseFolder(_dir / "not" / "yet");
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    // Success here means that no write was needed, so not even the folder is made; the first value
    // set below changes that.
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing to write yet
    EXPECT_FALSE(fs::exists(_folder));

    PlayerPrefs::SetString("k", "v");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(Store()));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, TempFileOfAnInterruptedSaveIsNeverRead) {
    PlayerPrefs::SetInt("level", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string store = ReadText(Store());
    // On a path, += extends the name itself, giving prefs.json.tmp, where / would add a new
    // component.
    fs::path temp = Store();
    temp += ".tmp";
    // What a save cut off half way leaves behind.
    WriteText(temp, "{\"format\":1,\"values\":{\"level\":{\"int\":");

    LogCapture log;
    UseFolder(_dir);
    // The last complete store is used, and the leftover is neither read nor mistaken for a damaged
    // store to move aside.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(ReadText(Store()), store);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(AsideFiles().empty());

    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The next save clears the leftover away, whether or not it used that name itself.
    EXPECT_FALSE(fs::exists(temp));
    UseFolder(_dir);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsMovedAsideAndTheStoreStartsEmpty) {
    // One bad part is enough to refuse the whole file: broken syntax, a missing or unknown format,
    // a value of the wrong type or out of range, two types for one key, or bytes that are not
    // UTF-8. For instance, 2147483648 is one above the largest 32-bit integer.
    const std::vector<std::string> broken = {
        "",
        "{\"format\":1,\"values\":{\"level\":{\"int\":",  // cut short
        "not json at all",
        "[1, 2, 3]",
        "{\"values\":{}}",
        "{\"format\":2,\"values\":{}}",
        "{\"format\":1,\"values\":[]}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":\"7\"}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":2147483648}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1.5}}}",
        "{\"format\":1,\"values\":{\"a\":{\"float\":1e300}}}",
        "{\"format\":1,\"values\":{\"a\":{\"float\":\"huge\"}}}",
        "{\"format\":1,\"values\":{\"a\":{\"bool\":true}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1,\"float\":1}}}",
        "{\"format\":1,\"values\":{\"a\":{\"string\":\"\xff\"}}}",
        // Nested far past any store's need (and deep enough to exhaust a recursive reader's stack).
        "{\"format\":1,\"values\":{\"a\":{\"string\":" + std::string(100000, '[') + std::string(100000, ']') +
            "}}}",
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(broken[i]);
        // A folder for each case keeps the moved files apart, so exactly one is expected every
        // time.
        const fs::path folder = _dir / std::to_string(i);
        fs::create_directories(folder);
        WriteText(folder / PlayerPrefs::FileName, broken[i]);

        // Must exist before the start, because the damage is logged while the store is being
        // loaded.
        LogCapture log;
        UseFolder(folder);
        EXPECT_EQ(log.Count(LogKind::Error), 1u);
        EXPECT_TRUE(log.Contains(LogKind::Error, Store().string()));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        EXPECT_FALSE(fs::exists(Store()));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The damaged text has to survive unchanged, so that something can still be recovered from
        // it by hand.
        EXPECT_EQ(ReadText(aside[0]), broken[i]);

        PlayerPrefs::SetInt("fresh", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        // Saving a new store must leave the moved file alone.
        EXPECT_EQ(ReadText(aside[0]), broken[i]);
    }
}

TEST_F(PlayerPrefsTest, AStoreNestedTooDeepIsReportedAsSuch) {
    const std::string deep = "{\"format\":1,\"values\":{\"a\":{\"string\":" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}}";
    WriteText(Store(), deep);
    LogCapture log;
    UseFolder(_dir);
    // The log has to carry the actual reason, in the same words JsonError uses for text beyond the
    // depth limit, and not just say that the store was bad.
    EXPECT_TRUE(log.Contains(LogKind::Error, "nested deeper than 512 levels"));
    EXPECT_TRUE(log.Contains(LogKind::Error, Store().string()));
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadText(AsideFiles()[0]), deep);
}

TEST_F(PlayerPrefsTest, LaterCorruptionNeverReplacesAnEarlierAsideFile) {
    LogCapture log;
    WriteText(Store(), "first broken store");
    UseFolder(_dir);
    // The first start moved the broken file away, so this creates a new file at the same path.
    WriteText(Store(), "second broken store");
    UseFolder(_dir);
    EXPECT_EQ(log.Count(LogKind::Error), 2u);

    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // The names of the moved files need not sort in the order they were made, so the contents are
    // sorted before they are compared.
    std::vector<std::string> contents = {ReadText(aside[0]), ReadText(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken store", "second broken store"}));
}

TEST_F(PlayerPrefsTest, StoreThatIsNoFileIsMovedAsideWhole) {
    // A folder under the store's name cannot be read as a store, and what it holds must move along
    // with it.
    fs::create_directories(Store());
    WriteText(Store() / "keep.txt", "kept");
    LogCapture log;
    UseFolder(_dir);
    EXPECT_TRUE(log.Contains(LogKind::Error, "not a regular file"));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0] / "keep.txt"), "kept");

    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(Store()));
}

TEST_F(PlayerPrefsTest, FailedSaveReportsFalseAndKeepsTheValues) {
    // With a regular file as its parent the data folder cannot be created. This stops the
    // super-user as well, whom permissions would not.
    WriteText(_dir / "blocker", "a file where the folder should be");
    UseFolder(_dir / "blocker" / "data");
    PlayerPrefs::SetString("name", "Ann");
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogKind::Error), 1u);
        EXPECT_TRUE(log.Contains(LogKind::Error, Store().string()));
    }
    EXPECT_TRUE(PlayerPrefs::SaveFailed());
    // The failed save keeps the value and the knowledge that it is unsaved; without the latter,
    // the save after the obstacle is gone would have nothing to write.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");

    // Once the folder can be made, the same changes are written by the next save.
    fs::remove(_dir / "blocker");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SaveFailed()) << "a success clears the failure";
    UseFolder(_folder);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
}

TEST_F(PlayerPrefsTest, ALastingFailureIsReportedOnceAndAgainAfterASuccess) {
    WriteText(_dir / "blocker", "a file where the folder should be");
    UseFolder(_dir / "blocker" / "data");
    LogCapture log;
    // Imitates a caller that saves on every frame: each attempt reports failure, but only the
    // first may log, or a lasting fault would flood the log.
    for (int frame = 0; frame < 5; ++frame) {
        PlayerPrefs::SetInt("coins", frame);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::SaveFailed());
    }
    EXPECT_EQ(log.Count(LogKind::Error), 1u) << "one line for the whole run of failures";
    EXPECT_TRUE(log.Contains(LogKind::Error, Store().string()));
    EXPECT_TRUE(log.Contains(LogKind::Error, "cannot create the folder"));

    fs::remove(_dir / "blocker");
    ASSERT_TRUE(PlayerPrefs::Save());
    // By now the successful save has made blocker a real folder with the store below it, so it is
    // removed whole to make room for a file of that name.
    fs::remove_all(_dir / "blocker");
    WriteText(_dir / "blocker", "in the way again");
    // Gives the next save something to write.
    PlayerPrefs::SetInt("coins", 9);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogKind::Error), 2u) << "a failure after a success is news";
}

// Runs `body` in a child process that cannot write to folders it does not own: as the user "nobody" when
// the suite runs as the super-user (whom permissions do not bind), else as the same user. The child's
// exit code is body's result (0 for success); nothing it changes in memory reaches this process.
int RunWithoutPrivileges(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    // The child leaves through _exit, so it neither goes on into the test runner nor runs
    // destructors that belong to the parent's test.
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr id_t Nobody = 65534;
            // The user id has to change last, because a process that has given up the super-user
            // may no longer change its groups. Code 90 marks a failure to drop privileges, apart
            // from the small codes the bodies return.
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running, and only in that case is
    // it repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal becomes 100 plus the signal number, so an abort, signal 6, gives 106 and
    // is not mistaken for a result of body.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(PlayerPrefsTest, SaveIntoAReadOnlyFolderLeavesTheOldStore) {
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string store = ReadText(Store());
    // Readable and searchable by everyone, writable by no one but its owner.
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // The child starts with the store as it was loaded and saved before the fork, so this is a
    // change to existing values. Each code tells the parent which check failed.
    const int result = RunWithoutPrivileges([] {
        PlayerPrefs::SetInt("level", 2);
        LogCapture log;
        if (PlayerPrefs::Save()) return 1;
        if (log.Count(LogKind::Error) != 1u) return 2;
        if (PlayerPrefs::GetInt("level") != 2) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadText(Store()), store);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    // The store must be the only entry, so a failed save may not leave a temporary file behind.
    EXPECT_EQ(names, std::vector<std::string>{PlayerPrefs::FileName});
}

TEST_F(PlayerPrefsTest, SaveFailedFollowsTheLatestAttempt) {
    EXPECT_FALSE(PlayerPrefs::SaveFailed()) << "no attempt has failed yet";
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::SaveFailed());
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const int result = RunWithoutPrivileges([] {
        PlayerPrefs::SetInt("level", 2);
        // The return value and SaveFailed have to agree; code 1 means that one of them missed the
        // failure.
        if (PlayerPrefs::Save() || !PlayerPrefs::SaveFailed()) return 1;
        // A second attempt fails the same way: still visible, but not logged again.
        LogCapture log;
        if (PlayerPrefs::Save() || !PlayerPrefs::SaveFailed()) return 2;
        if (log.Count(LogKind::Error) != 0u) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefused) {
    // In turn: a byte that never occurs in UTF-8, an overlong form of NUL, an encoded surrogate
    // (U+D800), a code point above U+10FFFF, and a three-byte sequence cut after its second byte.
    const std::vector<std::string> invalid = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                              "cut \xe6\x97"};
    for (const std::string& bad : invalid) {
        LogCapture log;
        PlayerPrefs::SetString("key", bad);
        PlayerPrefs::SetString(bad, "value");
        PlayerPrefs::SetInt(bad, 1);
        PlayerPrefs::SetFloat(bad, 1.0f);
        // One error for each call above: once for a bad value, then for a bad key with each of the
        // three types.
        EXPECT_EQ(log.Count(LogKind::Error), 4u);
        EXPECT_FALSE(PlayerPrefs::HasKey("key"));
        EXPECT_FALSE(PlayerPrefs::HasKey(bad));
    }
    // Nothing refused can stand in the way of later saves.
    PlayerPrefs::SetString("key", "fine");
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, StoreStaysWithTheFolderItWasLoadedFrom) {
    const fs::path first = _dir / "first";
    const fs::path second = _dir / "second";
    UseFolder(first);
    PlayerPrefs::SetInt("where", 1);
    // The folder changes between loading and saving. The save must still go to the first one, or
    // values from one folder could replace the store of another.
    DataFolder::SetPath(second);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(first / PlayerPrefs::FileName));
    EXPECT_FALSE(fs::exists(second));

    // Only a reload moves on to the new folder, which has no store yet.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
}

// A second instance of the program, as far as the data folder can tell: its lock, taken through a
// descriptor of its own.
class OtherInstance {
public:
    explicit OtherInstance(const fs::path& folder)
        : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_GE(_fd, 0);
        // LOCK_NB makes this fail at once if the folder is already held, where a plain request
        // would hang the test.
        EXPECT_EQ(::flock(_fd, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor of this description releases the lock, so the folder is held
    // exactly as long as the object lives.
    ~OtherInstance() { ::close(_fd); }

private:
    int _fd;
};

TEST_F(PlayerPrefsTest, AFolderAnotherInstanceHoldsIsNeitherReadNorReplaced) {
    const fs::path folder = _dir / "shared";
    fs::create_directories(folder);
    // A valid store, so the lock is the only reason for it not to be read.
    const std::string theirs =
        "{\n  \"format\": 1,\n  \"values\": {\n    \"level\": {\n      \"int\": 9\n    }\n  }\n}\n";
    WriteText(folder / PlayerPrefs::FileName, theirs);
    {
        const OtherInstance other(folder);
        LogCapture log;
        UseFolder(folder);
        EXPECT_TRUE(log.Contains(LogKind::Error, "another instance of the program is using it"));
        EXPECT_TRUE(log.Contains(LogKind::Error, folder.string()));
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        // Values can still be set in memory, but saving them would replace a store that the other
        // instance may be using.
        PlayerPrefs::SetInt("level", 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(ReadText(folder / PlayerPrefs::FileName), theirs);
        // A store that cannot be locked is not damaged, so it must not be moved aside either.
        EXPECT_TRUE(AsideFiles().empty());
    }
    // Once that instance is gone, a new start has the folder and its store.
    UseFolder(folder);
    // 9 comes from their file; the 1 set while the folder was held elsewhere is gone.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
}

TEST_F(PlayerPrefsTest, AStoreThatIsALinkOrAFifoIsMovedAsideUnread) {
    const fs::path outside = _dir / "outside.json";
    // Valid on purpose: a reader that followed the link would load it, and the key "outside" would
    // give that away.
    const std::string outsideText = "{\"format\":1,\"values\":{\"outside\":{\"int\":1}}}";
    WriteText(outside, outsideText);
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> kinds = {
        {"link to a store", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"dangling link", [&](const fs::path& at) { fs::create_symlink(_dir / "nowhere", at); }},
        {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].first);
        const fs::path folder = _dir / std::to_string(i);
        fs::create_directories(folder);
        kinds[i].second(folder / PlayerPrefs::FileName);

        LogCapture log;
        UseFolder(folder);  // must not block on the FIFO
        EXPECT_TRUE(log.Contains(LogKind::Error, "not a regular file"));
        EXPECT_FALSE(PlayerPrefs::HasKey("outside"));
        ASSERT_EQ(AsideFiles().size(), 1u);
        // symlink_status looks at the moved entry itself. Following it would report a link to a
        // store as a regular file and hide the fact that the link was moved and not its target.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(AsideFiles()[0])));

        PlayerPrefs::SetInt("fresh", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Store())));
        // Neither moving the link nor the save that follows may change the file it pointed to.
        EXPECT_EQ(ReadText(outside), outsideText);
    }
}

TEST_F(PlayerPrefsTest, SaveNeverWritesThroughALinkAtATemporaryName) {
    const fs::path outside = _dir / "outside.txt";
    WriteText(outside, "not the store's");
    fs::path legacyTemp = Store();
    legacyTemp += ".tmp";
    // An ordinary open for writing at this name would follow the link and overwrite outside.txt.
    fs::create_symlink(outside, legacyTemp);
    // Links at the names this process would try first.
    for (int n = 0; n < 8; ++n)
        fs::create_symlink(
            outside, _dir / (".prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));

    PlayerPrefs::SetInt("level", 3);
    // Links occupy the numbers 0 to 7, so the save has to get past them to a file of its own
    // making and still succeed.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadText(outside), "not the store's");
    // The store has to be a file in its own right, not a link that was renamed into place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Store())));
    UseFolder(_dir);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, TemporaryFilesOfAKilledRunAreRemovedAtStart) {
    const fs::path folder = _dir / "killed";
    fs::create_directories(folder / "saves");
    // These show the two shapes that are cleared: the store's name with .tmp added, and the dotted
    // form ending in two numbers joined by a dash.
    const std::vector<std::string> stale = {".prefs.json.tmp-4242-0", ".prefs.json.tmp-1-17",
                                            "prefs.json.tmp"};
    // Look-alikes: other programs' files, other names, and the store's own names in other folders.
    const std::vector<std::string> kept = {"prefs.json.tmp-1-2",
                                           ".prefs.json.tmp-x-1",
                                           "notes.tmp",
                                           ".prefs.json.tmp-4242",
                                           "saves/slot.json",
                                           ".slot.json.tmp-4242-3",
                                           "saves/.slot.json.tmp-77-1",
                                           "saves/.prefs.json.tmp-4242-0",
                                           "saves/prefs.json.tmp"};
    for (const auto& name : stale) WriteText(folder / name, "half a save");
    for (const auto& name : kept) WriteText(folder / name, "someone's file");
    fs::create_directories(folder / ".prefs.json.tmp-5-5");  // a folder is never ours

    // No save follows, so the clearing must happen at the start itself.
    UseFolder(folder);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadText(folder / name), "someone's file") << name;
    EXPECT_TRUE(fs::is_directory(folder / ".prefs.json.tmp-5-5"));
}

TEST_F(PlayerPrefsTest, TheFileIsLaidOutAsTheJsonLibraryWritesIt) {
    // This json type keeps its keys sorted, so the comparison also fixes the order of keys in the
    // file, whatever order they were set in.
    nlohmann::json values = nlohmann::json::object();
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"plain", "Ann"},
        {"", ""},
        {"esc \" \\ / \b\f\n\r\t", "\x01\x1f\x7f nul\0end"s},
        {"\xF0\x9F\x98\x80", "\xE6\x97\xA5"}};
    for (const auto& [key, value] : strings) {
        PlayerPrefs::SetString(key, value);
        // Each value is wrapped in an object whose single key names its type, which is how a float
        // 5 stays apart from an integer 5 after a restart.
        values[key] = {{"string", value}};
    }
    for (const std::int32_t number :
         {0, -1, 7, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        const std::string key = "int " + std::to_string(number);
        PlayerPrefs::SetInt(key, number);
        values[key] = {{"int", number}};
    }
    for (const float number :
         {0.1f, -0.0f, 1.0f, 1e-7f, 3e38f, 16777216.0f, std::numeric_limits<float>::denorm_min(), 123.456f}) {
        const std::string key = "float " + std::to_string(number) + (std::signbit(number) ? "-" : "");
        PlayerPrefs::SetFloat(key, number);
        // The file holds the digits of the widened double, so 0.1f is written as
        // 0.10000000149011612, although ValueText shows it as 0.1.
        values[key] = {{"float", static_cast<double>(number)}};
    }
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Stored as text, because the library would write a NaN number as null.
    values["nan"] = {{"float", "NaN"}};
    const nlohmann::json root = {{"format", 1}, {"values", values}};
    ASSERT_TRUE(PlayerPrefs::Save());
    // Two spaces of indentation and one newline at the end are part of the layout.
    EXPECT_EQ(ReadText(Store()), root.dump(2) + "\n");

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    // Deleting everything writes a store with an empty values object; the file itself is not
    // removed.
    EXPECT_EQ(ReadText(Store()),
              nlohmann::json({{"format", 1}, {"values", nlohmann::json::object()}}).dump(2) + "\n");
}

}  // namespace
}  // namespace engine
