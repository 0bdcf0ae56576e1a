// velmora's folders depend one way: the start-up list at the top names every module and nothing
// below includes it; Obj asks the pools only through their leaf header, which includes nothing of
// velmora.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build passes the source folder in as a macro, so the result does not depend on the directory
// the test is run from.
const fs::path Root = VELMORA_SOURCE_DIR;

struct Include {
    std::string From;  // relative to the repository root, e.g. "velmora/Core/Obj/Obj.cpp"
    std::string To;    // as written, e.g. "velmora/Core/Pool/PooledInstance.h"
};

// Reads the sources as text and keeps the quoted includes that start in the first column with the
// velmora folder; indented or angle-bracket includes are not seen. A file without such an include
// leaves no entry at all.
std::vector<Include> FrameworkIncludes() {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(Root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        const std::string from = "velmora/" + fs::relative(p, Root).generic_string();
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) {
            const std::string prefix = "#include \"velmora/";
            if (line.rfind(prefix, 0) != 0) continue;
            const auto end = line.find('"', prefix.size());
            // Ten characters stand before the path, up to and including the opening quote. With
            // the closing quote at 21, the 11 characters from 10 on are "velmora/A.h".
            if (end != std::string::npos) found.push_back({from, line.substr(10, end - 10)});
        }
    }
    return found;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Guards the other tests, whose loops would check nothing and pass if the folder were wrong or the
// list empty.
TEST(FolderDependencyTest, TheSourcesAreFound) {
    const std::vector<Include> includes = FrameworkIncludes();
    bool sawStartup = false;
    for (const Include& i : includes) sawStartup |= i.From == "velmora/FrameworkStartup.cpp";
    EXPECT_TRUE(sawStartup) << Root;
}

TEST(FolderDependencyTest, OnlyTheTopIncludesTheStartUpList) {
    for (const Include& i : FrameworkIncludes())
        if (i.To == "velmora/FrameworkStartup.h") {
            EXPECT_EQ(i.From, "velmora/FrameworkStartup.cpp");
        }
}

TEST(FolderDependencyTest, ObjIncludesNoPoolOrComponentMapHeaderButThePoolsLeaf) {
    for (const Include& i : FrameworkIncludes()) {
        if (StartsWith(i.From, "velmora/Core/Obj/")) {
            EXPECT_FALSE(StartsWith(i.To, "velmora/Core/ComponentMap/")) << i.From << " -> " << i.To;
            if (StartsWith(i.To, "velmora/Core/Pool/")) {
                EXPECT_EQ(i.To, "velmora/Core/Pool/PooledInstance.h") << i.From;
            }
        }
        // The leaf can appear as a source only if it includes something of velmora, so its mere
        // presence in the list is the failure.
        if (i.From == "velmora/Core/Pool/PooledInstance.h") ADD_FAILURE() << "the leaf includes " << i.To;
    }
}

}  // namespace
