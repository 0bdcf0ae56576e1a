/*
 * Path checks that read the file system and leave it as it is. Resolve keeps a queue of the parts
 * still to visit, so a link's target can be put in front of whatever followed the link. IsWithin
 * compares two such results as plain parts and asks the disk nothing. DanglingLink makes its own
 * walk, one growing prefix at a time.
 */
#include "app/FilePaths.h"

#include <cerrno>
#include <deque>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::optional<fs::path> Resolve(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    std::deque<fs::path> rest;
    for (const fs::path& part : absolute.relative_path()) rest.push_back(part);
    fs::path done = absolute.root_path();
    int links = 0;
    while (!rest.empty()) {
        const fs::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // `done` holds no link, so its parent is the real parent.
            done = done.parent_path();
            continue;
        }
        const fs::path next = done / part;
        // A part that does not exist is no link, so it is appended as it stands.
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            done = next;
            continue;
        }
        if (++links > 40) return std::nullopt;
        const fs::path target = fs::read_symlink(next, ec);
        if (ec) return std::nullopt;
        // A relative target starts from the folder holding the link, which done still names: /a/l
        // pointing to ../b gives /b.
        if (target.is_absolute()) done = target.root_path();
        const fs::path relative = target.relative_path();
        // Pushed back to front, so the target's first part is taken next.
        for (auto it = relative.end(); it != relative.begin();) rest.push_front(*--it);
    }
    return done;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        // A trailing separator shows as an empty last part: the folder ends there.
        if (f->empty() && std::next(f) == folder.end()) break;
        // Whole parts are compared, so /data2 is not within /data.
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

std::optional<std::string> DanglingLink(const fs::path& path) {
    std::error_code ec;
    fs::path prefix;
    for (const fs::path& part : path) {
        prefix /= part;
        if (!fs::is_symlink(fs::symlink_status(prefix, ec))) continue;
        const bool exists = fs::exists(fs::status(prefix, ec));
        // Tested before the missing target, since a loop also counts as not existing.
        if (ec.value() == ELOOP)
            return prefix.string() + " is a symbolic link that leads into a loop of links";
        if (exists) continue;
        const fs::path target = fs::read_symlink(prefix, ec);
        if (ec) return prefix.string() + " is a symbolic link that cannot be read";
        return prefix.string() + " is a symbolic link to " + target.string() + ", which does not exist";
    }
    return std::nullopt;
}

}  // namespace app
