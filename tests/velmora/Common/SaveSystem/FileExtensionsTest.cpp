/*
 * Exercises FileExtensions against a real folder on disk, with names resolved relative to the data
 * folder. Writes go to a temporary file that is renamed into place, so a reader finds the old text
 * or the new one. The tests also fix the refusals: names that would leave the data folder, linked
 * subfolders, entries that are not regular files, and a folder locked by another instance. Most
 * failures are logged and returned as false, but a load that cannot open or create its file throws
 * std::system_error.
 */
#include "velmora/Common/SaveSystem/FileExtensions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "tests/support/TempDataFolder.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

using testsupport::ReadText;
using testsupport::WriteText;

// Names of the direct entries of a folder, hidden ones included, so leftover temporary files show
// up.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own data folder inside a sandbox, so a name that escaped would land in the sandbox.
class FileExtensionsTest : public ::testing::Test {
protected:
    // The folder path is process-wide state, so each test points it at its own folder before any
    // call.
    void SetUp() override {
        fs::create_directories(_data);
        engine::DataFolder::SetPath(_data);
    }

    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    const testsupport::TempDataFolder _temp{"velmora-files"};
    const fs::path _sandbox = _temp.Path();
    // One level below the sandbox, so that "../" leads to a place the test can inspect.
    const fs::path _data = _sandbox / "data";
};

TEST_F(FileExtensionsTest, WrittenTextReadsBackWhole) {
    // The long text comes before the short one so that leftover bytes would show. The last text
    // holds a NUL and a four-byte character, which must survive unchanged.
    const std::vector<std::string> texts = {"first version, rather long", "short", "",
                                            "nul\0and\n\xF0\x9F\x98\x80"s};
    for (const std::string& text : texts) {
        ASSERT_TRUE(FileExtensions::WriteToFile("save.txt", text));
        EXPECT_EQ(ReadText(_data / "save.txt"), text);
        // A non-empty start shows that loading replaces the text instead of appending to it or
        // leaving it.
        std::string loaded = "stale";
        EXPECT_TRUE(FileExtensions::LoadFromFile("save.txt", loaded));
        EXPECT_EQ(loaded, text);
    }
    // No temporary file is left beside it.
    EXPECT_EQ(Listing(_data), std::vector<std::string>{"save.txt"});
}

TEST_F(FileExtensionsTest, WritingReplacesTheFileInsteadOfRewritingItInPlace) {
    WriteText(_data / "save.txt", "old");
    // A second name for the old file: it keeps the old text only if the write went to a new file that was
    // renamed over the name, never when the old file was truncated and rewritten.
    fs::create_hard_link(_data / "save.txt", _sandbox / "old-link");
    ASSERT_TRUE(FileExtensions::WriteToFile("save.txt", "new"));
    EXPECT_EQ(ReadText(_data / "save.txt"), "new");
    EXPECT_EQ(ReadText(_sandbox / "old-link"), "old");
}

TEST_F(FileExtensionsTest, WritingCreatesAMissingDataFolder) {
    fs::remove_all(_data);
    ASSERT_TRUE(FileExtensions::WriteToFile("save.txt", "x"));
    EXPECT_EQ(ReadText(_data / "save.txt"), "x");
}

TEST_F(FileExtensionsTest, AFailedWriteIsLoggedAndLeavesNothingBehind) {
    // The inner folder makes "folder" non-empty, so the write can neither replace it nor remove it
    // unnoticed.
    fs::create_directories(_data / "folder" / "inner");
    engine::LogCapture log;
    EXPECT_FALSE(FileExtensions::WriteToFile("folder", "x"));  // a folder stands there
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "Failed to write to " + (_data / "folder").string() + " with exception "));
    EXPECT_TRUE(fs::is_directory(_data / "folder" / "inner"));
    // A missing subfolder is not created on demand, unlike the data folder itself.
    EXPECT_FALSE(FileExtensions::WriteToFile("missing/save.txt", "x"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "Failed to write to " + (_data / "missing" / "save.txt").string()));
    // Neither a temporary file nor a "missing" folder remains after the two failures.
    EXPECT_EQ(Listing(_data), std::vector<std::string>{"folder"});
}

TEST_F(FileExtensionsTest, LoadingAMissingFileCreatesItEmpty) {
    std::string loaded = "stale";
    // A missing file counts as a successful load of empty text, and the file exists from then on.
    EXPECT_TRUE(FileExtensions::LoadFromFile("fresh.txt", loaded));
    EXPECT_EQ(loaded, "");
    EXPECT_TRUE(fs::is_regular_file(_data / "fresh.txt"));
    EXPECT_EQ(fs::file_size(_data / "fresh.txt"), 0u);
}

TEST_F(FileExtensionsTest, AFileThatCannotBeCreatedReachesTheCaller) {
    std::string loaded;
    engine::LogCapture log;
    // The parent folder is absent, so the file cannot be created. This is thrown rather than
    // returned as false, which would look like an unreadable record.
    EXPECT_THROW(FileExtensions::LoadFromFile("missing/fresh.txt", loaded), std::system_error);
    EXPECT_FALSE(fs::exists(_data / "missing"));
}

TEST_F(FileExtensionsTest, AReadFailureIsLoggedAndGivesEmptyText) {
    // A file whose every read fails: this process's memory image read at address 0.
    if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
    fs::create_symlink("/proc/self/mem", _data / "broken.txt");
    std::string loaded = "stale";
    engine::LogCapture log;
    EXPECT_FALSE(FileExtensions::LoadFromFile("broken.txt", loaded));
    EXPECT_EQ(loaded, "");
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "Failed to read from " + (_data / "broken.txt").string() + " with exception "));
}

TEST_F(FileExtensionsTest, MovingWithoutASourceChangesNothing) {
    WriteText(_data / "dest.txt", "keep me");
    engine::LogCapture log;
    // The source is looked for before the destination is touched.
    EXPECT_FALSE(FileExtensions::MoveFile("absent.txt", "dest.txt"));
    EXPECT_EQ(ReadText(_data / "dest.txt"), "keep me");
    // An absent source is an ordinary outcome and is not logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileExtensionsTest, MovingReplacesTheDestination) {
    WriteText(_data / "from.txt", "moved");
    WriteText(_data / "dest.txt", "replaced");
    EXPECT_TRUE(FileExtensions::MoveFile("from.txt", "dest.txt"));
    EXPECT_EQ(ReadText(_data / "dest.txt"), "moved");
    EXPECT_FALSE(fs::exists(_data / "from.txt"));

    // The subfolder has to exist beforehand; a move does not create it.
    fs::create_directories(_data / "sub");
    EXPECT_TRUE(FileExtensions::MoveFile("dest.txt", "sub/dest.txt"));
    EXPECT_EQ(ReadText(_data / "sub" / "dest.txt"), "moved");
}

TEST_F(FileExtensionsTest, MovingAFileOntoItselfKeepsIt) {
    WriteText(_data / "same.txt", "still here");
    // Source and destination are the same file here, so deleting the destination before the move
    // would lose the text.
    EXPECT_TRUE(FileExtensions::MoveFile("same.txt", "same.txt"));
    EXPECT_EQ(ReadText(_data / "same.txt"), "still here");
}

TEST_F(FileExtensionsTest, AFailedMoveKeepsBothFiles) {
    WriteText(_data / "from.txt", "source");
    // A non-empty folder at the destination cannot be replaced by a file, which forces the move to
    // fail after its source was found.
    fs::create_directories(_data / "dest" / "inner");
    engine::LogCapture log;
    EXPECT_FALSE(FileExtensions::MoveFile("from.txt", "dest"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Failed to move file from " +
                                                         (_data / "from.txt").string() + " to " +
                                                         (_data / "dest").string() + " with exception "));
    EXPECT_EQ(ReadText(_data / "from.txt"), "source");
    EXPECT_TRUE(fs::is_directory(_data / "dest" / "inner"));

    // The same guarantee when the destination's folder does not exist.
    EXPECT_FALSE(FileExtensions::MoveFile("from.txt", "missing/dest.txt"));
    EXPECT_EQ(ReadText(_data / "from.txt"), "source");
}

TEST_F(FileExtensionsTest, ExistsAndDeleteSeeFilesOnly) {
    fs::create_directories(_data / "folder");
    WriteText(_data / "file.txt", "x");
    EXPECT_TRUE(FileExtensions::FileExists("file.txt"));
    EXPECT_FALSE(FileExtensions::FileExists("folder"));
    EXPECT_FALSE(FileExtensions::FileExists("absent.txt"));

    // Neither call throws: a folder is left in place and an absent file is ignored.
    FileExtensions::DeleteFile("folder");
    FileExtensions::DeleteFile("absent.txt");
    EXPECT_TRUE(fs::is_directory(_data / "folder"));
    FileExtensions::DeleteFile("file.txt");
    EXPECT_FALSE(fs::exists(_data / "file.txt"));
}

TEST_F(FileExtensionsTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    WriteText(_sandbox / "outside.txt", "outside");
    // A real file inside the folder, used as the source for moves to a refused name and as the
    // target that some of the names resolve to.
    WriteText(_data / "inside.txt", "inside");
    const std::string absoluteOutside = (_sandbox / "outside.txt").string();
    // Refused are empty and absolute names, any ".." component, names that end in a folder, and an
    // embedded NUL, where a C path would stop early and mean "inside.txt". "sub/../inside.txt" is
    // refused although it would resolve inside the folder.
    const std::vector<std::string> refused = {
        "",
        absoluteOutside,
        "/outside.txt",
        "../outside.txt",
        "sub/../../outside.txt",
        "sub/../inside.txt",
        "..",
        ".",
        "./",
        "sub/",
        "inside.txt\0.bak"s,
    };
    for (const std::string& name : refused) {
        // A fresh capture per name, so the count below belongs to this name alone.
        engine::LogCapture log;
        EXPECT_FALSE(FileExtensions::WriteToFile(name, "overwritten")) << name;
        std::string loaded = "stale";
        EXPECT_FALSE(FileExtensions::LoadFromFile(name, loaded)) << name;
        EXPECT_EQ(loaded, "") << name;
        EXPECT_FALSE(FileExtensions::FileExists(name)) << name;
        EXPECT_FALSE(FileExtensions::MoveFile(name, "moved.txt")) << name;
        // The destination is checked as well as the source, and inside.txt stays where it was.
        EXPECT_FALSE(FileExtensions::MoveFile("inside.txt", name)) << name;
        FileExtensions::DeleteFile(name);
        // One error per call: write, load, exists, two moves and delete.
        EXPECT_EQ(log.Count(engine::LogKind::Error), 6u) << name;
        for (const auto& entry : log.Entries())
            EXPECT_NE(entry.Text.find("Refused the file name"), std::string::npos) << entry.Text;
    }
    EXPECT_EQ(ReadText(_sandbox / "outside.txt"), "outside");
    EXPECT_EQ(ReadText(_data / "inside.txt"), "inside");
    EXPECT_EQ(Listing(_data), std::vector<std::string>{"inside.txt"});
    // The sandbox listing shows that nothing new appeared beside the data folder either.
    EXPECT_EQ(Listing(_sandbox), (std::vector<std::string>{"data", "outside.txt"}));
}

TEST_F(FileExtensionsTest, DotsInsideANameAreFine) {
    fs::create_directories(_data / "sub");
    // Two dots are refused as a whole path component, not as part of a longer name.
    EXPECT_TRUE(FileExtensions::WriteToFile("a..b.txt", "1"));
    // A single dot in the middle of a path is accepted and names the same folder.
    EXPECT_TRUE(FileExtensions::WriteToFile("sub/./c.txt", "2"));
    EXPECT_TRUE(FileExtensions::WriteToFile("..hidden", "3"));
    EXPECT_EQ(ReadText(_data / "a..b.txt"), "1");
    EXPECT_EQ(ReadText(_data / "sub" / "c.txt"), "2");
    EXPECT_EQ(ReadText(_data / "..hidden"), "3");
}

TEST_F(FileExtensionsTest, ASubFolderThatIsALinkLeadsNowhere) {
    fs::create_directories(_sandbox / "outside");
    WriteText(_sandbox / "outside" / "slot.txt", "outside");
    // The name "saves/slot.txt" has no ".." in it, so checking the text of the name is not enough;
    // the folder itself has to be recognised as a link.
    fs::create_directory_symlink(_sandbox / "outside", _data / "saves");
    engine::LogCapture log;
    EXPECT_FALSE(FileExtensions::WriteToFile("saves/slot.txt", "overwritten"));
    EXPECT_FALSE(FileExtensions::WriteToFile("saves/new.txt", "planted"));
    std::string loaded = "stale";
    // Loading throws here, where the other operations return false or do nothing.
    EXPECT_THROW(FileExtensions::LoadFromFile("saves/slot.txt", loaded), std::system_error);
    EXPECT_FALSE(FileExtensions::FileExists("saves/slot.txt"));
    FileExtensions::DeleteFile("saves/slot.txt");
    EXPECT_FALSE(FileExtensions::MoveFile("saves/slot.txt", "stolen.txt"));
    WriteText(_data / "mine.txt", "mine");
    // The link is refused on the destination side too, and the source keeps its text.
    EXPECT_FALSE(FileExtensions::MoveFile("mine.txt", "saves/mine.txt"));
    EXPECT_EQ(ReadText(_data / "mine.txt"), "mine");
    // Neither new.txt nor mine.txt arrived through the link, and slot.txt was not deleted or moved
    // away.
    EXPECT_EQ(Listing(_sandbox / "outside"), std::vector<std::string>{"slot.txt"});
    EXPECT_EQ(ReadText(_sandbox / "outside" / "slot.txt"), "outside");
}

TEST_F(FileExtensionsTest, AWriteReplacesALinkAtTheNameAndNeverItsTarget) {
    WriteText(_sandbox / "target.txt", "target");
    // Here the final name is the link, not a folder on the way to it. Writing through it would
    // change target.txt.
    fs::create_symlink(_sandbox / "target.txt", _data / "save.txt");
    ASSERT_TRUE(FileExtensions::WriteToFile("save.txt", "new"));
    EXPECT_EQ(ReadText(_sandbox / "target.txt"), "target");
    // symlink_status looks at the entry itself; plain status would follow a link and report its
    // target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_data / "save.txt")));
    EXPECT_EQ(ReadText(_data / "save.txt"), "new");
}

TEST_F(FileExtensionsTest, ARecordThatIsAFifoOrALinkIsMovedAsideUnread) {
    WriteText(_sandbox / "target.txt", "outside text");
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a load that
    // opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((_data / "pipe.txt").c_str(), 0600), 0);
    fs::create_symlink(_sandbox / "target.txt", _data / "link.txt");
    for (const std::string name : {"pipe.txt", "link.txt"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        std::string loaded = "stale";
        EXPECT_FALSE(FileExtensions::LoadFromFile(name, loaded));  // must not block on the FIFO
        EXPECT_EQ(loaded, "");
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Failed to read from " + (_data / name).string()));
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "not a regular file"));
        EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                                 "moved it aside to " + (_data / name).string() + ".corrupt-"));
        // The entry itself must be gone from the name, which is why the link is not followed here.
        EXPECT_FALSE(fs::exists(fs::symlink_status(_data / name)));
        // The next load starts the record afresh.
        EXPECT_TRUE(FileExtensions::LoadFromFile(name, loaded));
        EXPECT_EQ(loaded, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_data / name)));
    }
    EXPECT_EQ(ReadText(_sandbox / "target.txt"), "outside text");
    // Moved aside rather than deleted: each bad entry is still in the folder under its new name.
    EXPECT_EQ(Listing(_data).size(), 4u);  // two records, two aside entries
}

TEST_F(FileExtensionsTest, NothingIsTouchedWhileAnotherInstanceHoldsTheFolder) {
    WriteText(_data / "save.txt", "theirs");
    // flock belongs to the open file description, so a second open of the folder conflicts even
    // within one process and can play the other instance.
    const int other = ::open(_data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes a lock that is already held fail the assertion at once instead of blocking.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        engine::LogCapture log;
        EXPECT_FALSE(FileExtensions::WriteToFile("save.txt", "mine"));
        EXPECT_FALSE(FileExtensions::MoveFile("save.txt", "moved.txt"));
        // The file does exist, but without the lock the answer is false.
        EXPECT_FALSE(FileExtensions::FileExists("save.txt"));
        FileExtensions::DeleteFile("save.txt");
        std::string loaded = "stale";
        // A false result with empty text could be taken for an empty record, so the caller gets an
        // exception.
        EXPECT_THROW(FileExtensions::LoadFromFile("save.txt", loaded), std::system_error);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "another instance of the program is using it"));
    }
    EXPECT_EQ(Listing(_data), std::vector<std::string>{"save.txt"});
    EXPECT_EQ(ReadText(_data / "save.txt"), "theirs");
    ::close(other);
    // Closing the only descriptor released the lock, and the same write now succeeds without any
    // reset in between.
    EXPECT_TRUE(FileExtensions::WriteToFile("save.txt", "mine"));
    EXPECT_EQ(ReadText(_data / "save.txt"), "mine");
}

TEST_F(FileExtensionsTest, AWriteRemovesOnlyTheTemporaryFilesAKilledWriteOfThatFileLeft) {
    fs::create_directories(_data / "saves");
    // The name pattern of an interrupted write: a dot, the file name, ".tmp-" and two numbers, in
    // the same folder as the file.
    WriteText(_data / ".save.txt.tmp-4242-0", "half");
    WriteText(_data / ".other.txt.tmp-4242-0", "someone's");
    // The name matches save.txt but the folder does not, so neither write below may remove it.
    WriteText(_data / "saves" / ".save.txt.tmp-4242-1", "someone's");
    WriteText(_data / "saves" / ".slot.txt.tmp-4242-1", "half");
    // Looks similar but lacks the leading dot and the numbers, so it counts as a file in its own
    // right.
    WriteText(_data / "saves" / "slot.txt.tmp", "someone's");
    EXPECT_TRUE(FileExtensions::WriteToFile("save.txt", "whole"));
    EXPECT_EQ(Listing(_data), (std::vector<std::string>{".other.txt.tmp-4242-0", "save.txt", "saves"}));
    // Writing the top-level save.txt cleaned up nothing in the subfolder.
    EXPECT_EQ(Listing(_data / "saves"),
              (std::vector<std::string>{".save.txt.tmp-4242-1", ".slot.txt.tmp-4242-1", "slot.txt.tmp"}));
    EXPECT_TRUE(FileExtensions::WriteToFile("saves/slot.txt", "whole"));
    // The leftover of slot.txt is gone, while the one that belongs to another name stays.
    EXPECT_EQ(Listing(_data / "saves"),
              (std::vector<std::string>{".save.txt.tmp-4242-1", "slot.txt", "slot.txt.tmp"}));
}

}  // namespace
