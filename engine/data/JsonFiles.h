#pragma once
// The authored *.json files below a content folder (the assets a designer edits).
//
// Contract:
// - JsonFiles::Below(folder, problems) walks `folder` recursively (it does not enter a sub-folder that
//   is a symbolic link) and returns, in path order, every regular file whose name ends in ".json"; a
//   symbolic link to a regular file counts as that file. Every other entry with such a name is never
//   opened (so a FIFO cannot block the load) and adds one problem to `problems`, in path order, naming
//   its path and what it is: a folder (not entered), a FIFO, a socket, a device, a symbolic link that
//   leads nowhere, a symbolic-link loop, or an entry that cannot be examined (with the reason). A
//   folder that cannot be listed adds a problem naming it, and the walk stops there.
// - A missing `folder` gives no files and no problem (callers say what a missing folder means).
// - Nothing here logs or throws, except for lack of memory.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class JsonFiles {
public:
    struct Problem {
        std::filesystem::path Path;
        std::string What;
    };

    static std::vector<std::filesystem::path> Below(const std::filesystem::path& folder,
                                                    std::vector<Problem>& problems);
};

}  // namespace engine
