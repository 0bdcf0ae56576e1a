/*
 * Checks how the data folder is found, chosen, created and locked, using real directories,
 * environment variables and flock. The fixture records three environment variables before a test
 * and puts them back afterwards. An explicitly chosen path wins over the environment until it is
 * reset, and locking a folder shuts out any other open description of it. The choice and the lock
 * belong to the process and not to a fixture, so the order of SetPath, Reset, Lock and Unlock
 * decides what a later call sees.
 */
#include "engine/data/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDataFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// SetUp and TearDown pair these names with the saved values by index.
constexpr const char* EnvNames[] = {"EMOJI_SHOOTER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : EnvNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // it can be unset again. The text is copied because a later setenv may invalidate the
            // pointer getenv gave.
            _savedEnv.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(EnvNames); ++i) SetEnv(EnvNames[i], _savedEnv[i]);
    }
    // A nullopt removes the variable, while an empty string leaves it set but empty; the table of
    // cases needs both states.
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    const testsupport::TempDataFolder _temp{"engine-datafolder"};
    // Built from _temp, so it has to stay declared after it.
    const fs::path _dir = _temp.Path();
    std::vector<std::optional<std::string>> _savedEnv;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironmentInOrder) {
    const fs::path cwd = fs::current_path();
    struct Case {
        std::optional<std::string> DataDir, XdgDataHome, Home;
        fs::path Expected;
    };
    // The first usable variable from the left wins. A relative first value is joined to the
    // working directory, whereas a relative second one is skipped and HOME decides.
    const Case cases[] = {
        {"/srv/shooter", "/xdg", "/home/ann", "/srv/shooter"},
        {"relative/dir", "/xdg", "/home/ann", cwd / "relative/dir"},
        {"", "/xdg", "/home/ann", "/xdg/emoji-shooter"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/emoji-shooter"},
        // XDG paths must be absolute; a relative one is ignored, as is an empty one.
        {std::nullopt, "not/absolute", "/home/ann", "/home/ann/.local/share/emoji-shooter"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/share/emoji-shooter"},
        {std::nullopt, std::nullopt, "", cwd / "emoji-shooter-data"},
        {std::nullopt, std::nullopt, std::nullopt, cwd / "emoji-shooter-data"},
    };
    for (const Case& c : cases) {
        SetEnv("EMOJI_SHOOTER_DATA_DIR", c.DataDir);
        SetEnv("XDG_DATA_HOME", c.XdgDataHome);
        SetEnv("HOME", c.Home);
        SCOPED_TRACE(c.Expected.string());
        EXPECT_EQ(DataFolder::DefaultPath(), c.Expected);
        // Path must agree in every row, so it cannot hold on to the result of an earlier one.
        EXPECT_EQ(DataFolder::Path(), c.Expected);
    }
}

TEST_F(DataFolderTest, ChosenPathWinsUntilResetAndIsNotCreated) {
    ::setenv("EMOJI_SHOOTER_DATA_DIR", (_dir / "from-env").c_str(), 1);
    const fs::path chosen = _dir / "chosen" / "deeper";
    DataFolder::SetPath(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    // Looks at the parent, so that creating even part of the path is noticed.
    EXPECT_FALSE(fs::exists(_dir / "chosen"));

    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), _dir / "from-env");

    DataFolder::SetPath(chosen);
    // An empty path undoes the choice just as Reset does.
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), _dir / "from-env");
}

TEST_F(DataFolderTest, RelativeChoiceIsAnchoredAtTheWorkingDirectoryOfTheMoment) {
    const fs::path before = fs::current_path();
    fs::current_path(_dir);
    // The path is made absolute and normalised when it is set, so saves/../data becomes _dir /
    // "data" whatever the working directory is later.
    DataFolder::SetPath("saves/../data");
    fs::current_path(before);
    EXPECT_EQ(DataFolder::Path(), _dir / "data");
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderWithItsParents) {
    const fs::path target = _dir / "a" / "b" / "c";
    DataFolder::SetPath(target);
    EXPECT_TRUE(DataFolder::Ensure());
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(DataFolder::Ensure());  // already there
}

TEST_F(DataFolderTest, EnsureReportsAFileInTheWay) {
    std::ofstream(_dir / "blocker") << "not a folder";
    // The first target is itself a file; the second would need that file as its parent folder.
    for (const fs::path& target : {_dir / "blocker", _dir / "blocker" / "sub"}) {
        SCOPED_TRACE(target.string());
        DataFolder::SetPath(target);
        LogCapture log;
        EXPECT_FALSE(DataFolder::Ensure());
        EXPECT_TRUE(log.Contains(LogKind::Error, target.string()));
    }
}

TEST_F(DataFolderTest, OneProcessAtATimeHoldsAFolder) {
    const fs::path folder = _dir / "data";
    fs::create_directories(folder);
    EXPECT_TRUE(DataFolder::Lock(folder));
    EXPECT_TRUE(DataFolder::Lock(folder));  // held already: cheap, and still true

    // A second instance: a process of its own, which has closed what it inherited.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An flock belongs to the open file description, which fork shares. The child must drop
        // its copy by closing it, since an explicit LOCK_UN would release the parent's lock too.
        DataFolder::Unlock();
        LogCapture log;
        // The verdict travels in the exit code, because a failed expectation in the child would
        // not reach the parent's results.
        const bool refused =
            !DataFolder::Lock(folder) &&
            log.Contains(LogKind::Error, "Refused the data folder " + folder.string() +
                                             ": another instance of the program is using it");
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Closing the child's copies let nothing go: a fresh description here is still refused.
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);

    DataFolder::Unlock();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        LogCapture log;
        EXPECT_FALSE(DataFolder::Lock(folder));
        // The other descriptor holds the lock now, so the refusal is logged, and logged once.
        EXPECT_EQ(log.Count(LogKind::Error), 1u);
    }
    ::close(other);
    EXPECT_TRUE(DataFolder::Lock(folder));
}

TEST_F(DataFolderTest, AFolderMadeAnewIsLockedAnewAndAMissingOneIsRefused) {
    const fs::path folder = _dir / "data";
    fs::create_directories(folder);
    ASSERT_TRUE(DataFolder::Lock(folder));
    fs::remove_all(folder);
    {
        LogCapture log;
        // A lock is still held on the deleted folder, but that must not count as holding whatever
        // the path names now.
        EXPECT_FALSE(DataFolder::Lock(folder));
        EXPECT_TRUE(log.Contains(LogKind::Error, folder.string()));
    }
    fs::create_directories(folder);
    // The lock deletes nothing, not even a name that looks like a temporary file of ours.
    std::ofstream(folder / ".save.json.tmp-99-0") << "half";
    // The new folder is a different inode, so the quick answer for a lock already held would be
    // wrong; the flock attempt below proves that this one is locked.
    ASSERT_TRUE(DataFolder::Lock(folder));
    EXPECT_TRUE(fs::exists(folder / ".save.json.tmp-99-0"));
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

}  // namespace
}  // namespace engine
