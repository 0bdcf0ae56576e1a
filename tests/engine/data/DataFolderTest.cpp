#include "engine/data/DataFolder.h"

#include <gtest/gtest.h>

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

constexpr const char* EnvNames[] = {"EMOJI_SHOOTER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : EnvNames) {
            const char* value = std::getenv(name);
            _savedEnv.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(EnvNames); ++i) SetEnv(EnvNames[i], _savedEnv[i]);
    }
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    const testsupport::TempDataFolder _temp{"engine-datafolder"};
    const fs::path _dir = _temp.Path();
    std::vector<std::optional<std::string>> _savedEnv;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironmentInOrder) {
    const fs::path cwd = fs::current_path();
    struct Case {
        std::optional<std::string> DataDir, XdgDataHome, Home;
        fs::path Expected;
    };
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
        EXPECT_EQ(DataFolder::Path(), c.Expected);
    }
}

TEST_F(DataFolderTest, ChosenPathWinsUntilResetAndIsNotCreated) {
    ::setenv("EMOJI_SHOOTER_DATA_DIR", (_dir / "from-env").c_str(), 1);
    const fs::path chosen = _dir / "chosen" / "deeper";
    DataFolder::SetPath(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_FALSE(fs::exists(_dir / "chosen"));

    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), _dir / "from-env");

    DataFolder::SetPath(chosen);
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), _dir / "from-env");
}

TEST_F(DataFolderTest, RelativeChoiceIsAnchoredAtTheWorkingDirectoryOfTheMoment) {
    const fs::path before = fs::current_path();
    fs::current_path(_dir);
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
    for (const fs::path& target : {_dir / "blocker", _dir / "blocker" / "sub"}) {
        SCOPED_TRACE(target.string());
        DataFolder::SetPath(target);
        LogCapture log;
        EXPECT_FALSE(DataFolder::Ensure());
        EXPECT_TRUE(log.Contains(LogKind::Error, target.string()));
    }
}

}  // namespace
}  // namespace engine
