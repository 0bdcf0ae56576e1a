/*
 * Checks the app's path helpers: following symbolic links, testing whether one path lies inside
 * another, and describing a broken link. The link tests build a real tree in a temporary folder,
 * since the results depend on what the file system holds; the containment test needs only path
 * text. A loop of links gives no resolved path, while a missing file or folder does not stop
 * resolution.
 */
#include "app/FilePaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(FilePaths, ResolveFollowsEveryLinkAlsoToFilesThatDoNotExistYet) {
    testsupport::TempDir dir("emoji-shooter-paths");
    // Resolve follows links in the temporary folder's own path too, so the expected paths must
    // start from a link-free root.
    const fs::path root = fs::canonical(dir.Path());
    fs::create_directories(root / "data" / "sub");
    fs::create_symlink(root / "data", root / "abs-link");
    fs::create_symlink("data/sub", root / "rel-link");
    fs::create_symlink(root / "data" / "new.jsonl", root / "dangling");
    fs::create_symlink("dangling", root / "chain");
    fs::create_symlink("loop-b", root / "loop-a");
    fs::create_symlink("loop-a", root / "loop-b");
    struct Case {
        fs::path given;
        fs::path resolved;
    };
    // The third case shows why a link is followed before ".." is applied: rel-link leads to
    // data/sub, whose parent is data, so the result is data/y; dropping the parts as text would
    // give y directly under root.
    const Case cases[] = {
        {root / "data" / "prefs.json", root / "data" / "prefs.json"},
        {root / "abs-link" / "x", root / "data" / "x"},
        {root / "rel-link" / ".." / "y", root / "data" / "y"},  // ".." after the link, as the system takes it
        {root / "dangling", root / "data" / "new.jsonl"},
        {root / "chain", root / "data" / "new.jsonl"},
        {root / "data" / "." / "sub" / ".." / "z", root / "data" / "z"},
        {root / "missing" / "a" / "b", root / "missing" / "a" / "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.string());
        EXPECT_EQ(app::Resolve(c.given), c.resolved);
    }
    EXPECT_EQ(app::Resolve(root / "loop-a" / "x"), std::nullopt);
    // The working folder is shared by the whole process, so it is put back once the relative path
    // has been resolved against it.
    const fs::path before = fs::current_path();
    fs::current_path(root / "data");
    EXPECT_EQ(app::Resolve("sub/../w"), root / "data" / "w");
    fs::current_path(before);
}

TEST(FilePaths, IsWithinComparesWholeParts) {
    EXPECT_TRUE(app::IsWithin("/a/data/x", "/a/data"));
    EXPECT_TRUE(app::IsWithin("/a/data/x/y", "/a/data/"));
    EXPECT_TRUE(app::IsWithin("/a/data", "/a/data"));
    EXPECT_FALSE(app::IsWithin("/a/database/x", "/a/data"));
    EXPECT_FALSE(app::IsWithin("/a", "/a/data"));
    EXPECT_FALSE(app::IsWithin("/b/data/x", "/a/data"));
}

TEST(FilePaths, DanglingLinkNamesTheFirstBrokenLinkAndItsTarget) {
    testsupport::TempDir dir("emoji-shooter-paths");
    const fs::path root = dir.Path();
    fs::create_symlink(root / "gone", root / "broken");
    fs::create_directories(root / "real");
    fs::create_symlink(root / "real", root / "fine");
    fs::create_symlink("self", root / "self");
    EXPECT_EQ(app::DanglingLink(root / "fine" / "data"), std::nullopt);
    EXPECT_EQ(app::DanglingLink(root / "missing" / "data"), std::nullopt)
        << "missing folders are made, not links";
    EXPECT_EQ(app::DanglingLink(root / "broken" / "data"),
              (root / "broken").string() + " is a symbolic link to " + (root / "gone").string() +
                  ", which does not exist");
    EXPECT_EQ(app::DanglingLink(root / "self"),
              (root / "self").string() + " is a symbolic link that leads into a loop of links");
}

}  // namespace
