/*
 * Checks the file helpers that work relative to an open folder handle: telling entry kinds apart,
 * walking into sub-folders, creating and cleaning up temporary files, and moving a file aside. The
 * fixture opens a fresh temporary folder, and the tests pass its descriptor with entry names. Many
 * cases plant links, pipes or look-alike names to show that the helpers neither follow nor remove
 * what isn't theirs. Failures come back as errno values or result kinds.
 */
#include "engine/data/DataFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

using testsupport::ReadText;
using testsupport::WriteText;

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        int error = 0;
        _folder = DataFile::OpenFolder(_dir.string(), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // closed folder.
        ASSERT_TRUE(_folder.IsOpen()) << error;
    }

    // Must stay declared before _dir, which is initialised from it. Members are destroyed in
    // reverse order, so _folder goes before the temporary folder does.
    const testsupport::TempDir _temp{"engine-datafile"};
    const fs::path _dir = _temp.Path();
    FileHandle _folder;
};

TEST_F(DataFileTest, TempNamesAreRecognisedByTheirPatternOnly) {
    struct Case {
        const char* Entry;
        const char* Name;
        bool Expected;
    };
    // A match is a dot, a name, ".tmp-", digits, a dash and digits. An empty Name accepts any
    // name, even one that looks like a temporary itself, as in ".a.tmp-1-2.tmp-3-4". ".tmp-1-2"
    // fails because no name stands between the dot and the suffix.
    const Case cases[] = {
        {".prefs.json.tmp-12-0", "", true},
        {".prefs.json.tmp-12-0", "prefs.json", true},
        {".slot.tmp-1-99", "", true},
        {".a.tmp-1-2.tmp-3-4", "", true},
        {"prefs.json.tmp", "prefs.json", false},  // the old fixed name is no unique name
        {"prefs.json.tmp", "", false},
        {".prefs.json.tmp-12-0", "slot", false},
        {".prefs.json.tmp-12", "", false},
        {".prefs.json.tmp-x-0", "", false},
        {".prefs.json.tmp-12-", "", false},
        {"prefs.json.tmp-12-0", "", false},
        {".tmp-1-2", "", false},
        {"notes.txt", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFile::IsTempName(c.Entry, c.Name), c.Expected) << c.Entry << " / " << c.Name;
}

TEST_F(DataFileTest, OpenForReadTellsRegularFilesFromEverythingElse) {
    WriteText(_dir / "file", "text");
    WriteText(_dir / "target", "outside");
    fs::create_symlink(_dir / "target", _dir / "link");
    fs::create_directory(_dir / "folder");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain blocking open
    // would hang the test here.
    ASSERT_EQ(::mkfifo((_dir / "fifo").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (_dir / "socket").string();
    // sun_path is a short fixed array. The strict comparison leaves room for the terminator that
    // strcpy writes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    OpenResult file = DataFile::OpenForRead(_folder.Get(), "file");
    ASSERT_EQ(file.Kind, OpenKind::Regular);
    std::string text;
    EXPECT_EQ(DataFile::ReadAll(file.File.Get(), text), 0);
    EXPECT_EQ(text, "text");
    EXPECT_EQ(DataFile::OpenForRead(_folder.Get(), "absent").Kind, OpenKind::Missing);
    // The link points to a regular file and must still be reported as Other, so it isn't followed.
    // "/dev/null" is absolute, which makes openat-style calls ignore the folder, and it names a
    // device.
    for (const char* other : {"link", "folder", "fifo", "socket", "/dev/null"}) {
        const OpenResult result = DataFile::OpenForRead(_folder.Get(), other);
        EXPECT_EQ(result.Kind, OpenKind::Other) << other;
        EXPECT_FALSE(result.File.IsOpen()) << other;
    }
    ::close(listener);
}

TEST_F(DataFileTest, OpenBeneathNeverFollowsALinkedFolder) {
    fs::create_directories(_dir / "a" / "b");
    fs::create_directories(_dir / "outside");
    fs::create_directory_symlink(_dir / "outside", _dir / "a" / "linked");
    WriteText(_dir / "a" / "file", "x");
    int error = 0;
    EXPECT_TRUE(DataFile::OpenBeneath(_folder.Get(), "a/b", error).IsOpen());
    // An empty path is valid and yields an open handle, unlike the empty part inside "a//b" below.
    EXPECT_TRUE(DataFile::OpenBeneath(_folder.Get(), "", error).IsOpen());
    // A link is refused like a file in the way (O_NOFOLLOW with O_DIRECTORY).
    EXPECT_FALSE(DataFile::OpenBeneath(_folder.Get(), "a/linked", error).IsOpen());
    // Which of the two codes comes back for a link opened with both flags depends on the system,
    // so either is accepted.
    EXPECT_TRUE(error == ELOOP || error == ENOTDIR) << error;
    EXPECT_FALSE(DataFile::OpenBeneath(_folder.Get(), "a/linked/x", error).IsOpen());
    // The system itself would resolve "a/../a" and "a//b" to existing folders. They are refused as
    // malformed, with EINVAL, to keep the path a plain list of names.
    const std::vector<std::pair<std::string, int>> refused = {
        {"a/file", ENOTDIR}, {"a/missing", ENOENT}, {"a/../a", EINVAL}, {"a//b", EINVAL}};
    for (const auto& [path, expected] : refused) {
        EXPECT_FALSE(DataFile::OpenBeneath(_folder.Get(), path, error).IsOpen()) << path;
        EXPECT_EQ(error, expected) << path;
    }
}

TEST_F(DataFileTest, TempFilesAreNewEveryTimeAndNeverOpenAnExistingEntry) {
    WriteText(_dir / "target", "outside");
    // Occupies twenty names of the temporary pattern for this process with links to target. If
    // CreateTemp opened one of them, "mine" would overwrite the text in target, which is checked
    // below.
    for (int n = 0; n < 20; ++n)
        fs::create_symlink(_dir / "target",
                           _dir / (".save.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        std::string name;
        int error = 0;
        FileHandle file = DataFile::CreateTemp(_folder.Get(), "save", name, error);
        ASSERT_TRUE(file.IsOpen()) << error;
        EXPECT_TRUE(DataFile::IsTempName(name, "save")) << name;
        EXPECT_EQ(DataFile::WriteAll(file.Get(), "mine"), 0);
        names.push_back(name);
    }
    // The earlier files are still there, so each call has to find a name of its own.
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_EQ(ReadText(_dir / "target"), "outside");
    // symlink_status looks at the entry itself, so a link to a regular file wouldn't pass.
    for (const auto& name : names) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_dir / name))) << name;

    // Stale ones of that name go; links, folders, other names and sub-folders stay.
    fs::create_directory(_dir / ".save.tmp-1-1");
    fs::create_directory(_dir / "sub");
    // Each misses one condition: another name, no leading dot, no second number, or a place in a
    // sub-folder, which the cleanup doesn't enter.
    const std::vector<fs::path> lookAlikes = {_dir / ".other.tmp-1-1", _dir / "save.tmp",
                                              _dir / ".save.tmp-1", _dir / "sub" / ".save.tmp-1-2"};
    for (const auto& path : lookAlikes) WriteText(path, "someone's");
    DataFile::RemoveStaleTemps(_folder.Get(), "save");
    for (const auto& name : names) EXPECT_FALSE(fs::exists(fs::symlink_status(_dir / name))) << name;
    // This entry fits the name pattern exactly, so it is spared only because it is a link. The
    // folder checked next is spared for its kind too.
    EXPECT_TRUE(fs::is_symlink(_dir / (".save.tmp-" + std::to_string(::getpid()) + "-0")));
    EXPECT_TRUE(fs::is_directory(_dir / ".save.tmp-1-1"));
    for (const auto& path : lookAlikes) EXPECT_EQ(ReadText(path), "someone's") << path;
    EXPECT_EQ(ReadText(_dir / "target"), "outside");
    // An empty name means any name to IsTempName, but here it must match nothing, or
    // ".other.tmp-1-1" would be deleted.
    DataFile::RemoveStaleTemps(_folder.Get(), "");
    for (const auto& path : lookAlikes) EXPECT_TRUE(fs::exists(path)) << "no name, nothing removed: " << path;
}

TEST_F(DataFileTest, MoveAsideKeepsEveryEarlierAsideEntry) {
    std::vector<std::string> asides;
    for (int i = 0; i < 3; ++i) {
        // The previous round moved "store" away, so this creates it anew. The differing text later
        // shows which aside entry holds which version.
        WriteText(_dir / "store", "version " + std::to_string(i));
        const AsideResult moved = DataFile::MoveAside(_folder.Get(), "store");
        ASSERT_FALSE(moved.Aside.empty()) << moved.Error;
        EXPECT_TRUE(moved.Aside.starts_with("store.corrupt-")) << moved.Aside;
        asides.push_back(moved.Aside);
    }
    // Had a later move reused an earlier aside name, one of these versions would have been
    // overwritten.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadText(_dir / asides[i]), "version " + std::to_string(i));
    const AsideResult none = DataFile::MoveAside(_folder.Get(), "store");
    // With nothing left to move, Gone is set and Aside stays empty, so callers can tell an absent
    // entry from a completed move.
    EXPECT_TRUE(none.Gone);
    EXPECT_TRUE(none.Aside.empty());
}

}  // namespace
}  // namespace engine
