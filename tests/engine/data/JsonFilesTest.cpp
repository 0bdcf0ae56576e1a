/*
 * Builds a small tree on disk and checks which .json entries below it are listed and which are
 * reported as problems. Usable paths come back as the return value, and problems go into a vector
 * the caller passes in. Both are compared element by element, so their order is part of what is
 * checked.
 */
#include "engine/data/JsonFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(JsonFilesTest, RegularFilesAreListedAndEveryOtherEntryNamedLikeOneIsAProblem) {
    const testsupport::TempDir temp("engine-jsonfiles");
    const fs::path root = temp.Path() / "assets";
    fs::create_directories(root / "sub" / "deeper");
    fs::create_directories(root / "outside");
    testsupport::WriteText(root / "b.json", "{}");
    testsupport::WriteText(root / "sub" / "a.json", "{}");
    testsupport::WriteText(root / "sub" / "deeper" / "c.json", "{}");
    testsupport::WriteText(root / "notes.txt", "not content");
    testsupport::WriteText(root / "outside" / "target.json", "{}");
    fs::create_symlink(root / "outside" / "target.json", root / "sub" / "linked.json");
    fs::create_directory_symlink(root / "outside", root / "sub" / "linked-folder");  // never entered

    struct Case {
        const char* Name;
        const char* What;
    };
    // Kept in alphabetical order, because found[i] is compared with problems[i].
    const Case problems[] = {
        {"dangling.json", "is a symbolic link that leads nowhere, not a file"},
        {"folder.json", "is a folder, not a file"},
        {"loop.json", "is a symbolic-link loop, not a file"},
        {"pipe.json", "is a FIFO, not a file"},
    };
    fs::create_symlink(root / "missing.json", root / "dangling.json");
    fs::create_directories(root / "folder.json" / "inside.json");  // reported once, not searched
    // A relative target is resolved from the link's own folder, so this link points at itself.
    fs::create_symlink("loop.json", root / "loop.json");
    ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0600), 0);

    std::vector<JsonFiles::Problem> found;
    const std::vector<fs::path> files = JsonFiles::Below(root, found);
    // linked.json counts because its link ends at a regular file. Nothing appears below
    // linked-folder, so target.json is listed once, by its real path.
    EXPECT_EQ(files, (std::vector<fs::path>{root / "b.json", root / "outside" / "target.json",
                                            root / "sub" / "a.json", root / "sub" / "deeper" / "c.json",
                                            root / "sub" / "linked.json"}));
    ASSERT_EQ(found.size(), std::size(problems));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Path, root / problems[i].Name);
        EXPECT_EQ(found[i].What, problems[i].What) << problems[i].Name;
    }

    std::vector<JsonFiles::Problem> none;
    // A root that does not exist gives an empty list and is no problem to report.
    EXPECT_TRUE(JsonFiles::Below(root / "absent", none).empty());
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace engine
