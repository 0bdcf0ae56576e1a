/*
 * Walks a folder tree and splits the entries whose extension is .json into loadable files and
 * described problems. Below drives the walk and asks WhatIsWrong about each such entry; an empty
 * answer means a file to return, any other text becomes a problem. Both look only at file status
 * and open no entry, and errors travel through error codes.
 */
#include "engine/data/JsonFiles.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
// What an entry named *.json is when it is no file that can be read, or empty when it is one.
std::string WhatIsWrong(const fs::path& path) {
    std::error_code ec;
    // Follows links, so a link to a regular file passes as regular.
    const fs::file_status target = fs::status(path, ec);
    if (ec) {
        std::error_code linkError;
        // Looks at the entry itself: one deleted during the walk also gives ENOENT, but is no link
        // and gets the general message.
        const bool isLink = fs::is_symlink(fs::symlink_status(path, linkError));
        if (isLink && ec.value() == ELOOP) return "is a symbolic-link loop, not a file";
        if (isLink && ec.value() == ENOENT) return "is a symbolic link that leads nowhere, not a file";
        return "cannot be examined: " + ec.message();
    }
    switch (target.type()) {
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "is a folder, not a file";
        case fs::file_type::fifo:
            return "is a FIFO, not a file";
        case fs::file_type::socket:
            return "is a socket, not a file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "is a device, not a file";
        // Reached when a missing target is reported as a type with ec clear.
        case fs::file_type::not_found:
            return "is a symbolic link that leads nowhere, not a file";
        default:
            return "is not a regular file";
    }
}
}  // namespace

std::vector<fs::path> JsonFiles::Below(const fs::path& folder, std::vector<Problem>& problems) {
    std::vector<fs::path> files;
    std::vector<Problem> found;
    std::error_code ec;
    // Does not follow a link, so a dangling link given as the folder counts as present and is
    // reported below.
    if (!fs::exists(fs::symlink_status(folder, ec))) return files;
    fs::recursive_directory_iterator it(folder, ec);
    const fs::recursive_directory_iterator end;
    if (ec) {
        problems.push_back({folder, "cannot be listed: " + ec.message()});
        return files;
    }
    while (it != end) {
        // A copy, because the error report after increment still needs it.
        const fs::path path = it->path();
        if (path.extension() == ".json") {
            std::string wrong = WhatIsWrong(path);
            if (wrong.empty()) {
                files.push_back(path);
            } else {
                // A folder named like a file is reported, not searched as well.
                if (it->is_directory(ec) && !it->is_symlink(ec)) it.disable_recursion_pending();
                found.push_back({path, std::move(wrong)});
            }
        }
        // Enters sub-folders, so an unreadable one fails here.
        it.increment(ec);
        if (ec) {
            found.push_back({path, "cannot be listed: " + ec.message()});
            break;
        }
    }
    std::sort(files.begin(), files.end());
    // Sorts only this call's problems; earlier ones in the caller's list keep their place.
    std::sort(found.begin(), found.end(), [](const Problem& a, const Problem& b) { return a.Path < b.Path; });
    problems.insert(problems.end(), found.begin(), found.end());
    return files;
}

}  // namespace engine
