#pragma once
// Where a path given on the command line really leads, so the program can keep its output files out of
// its data folder and say plainly what is wrong with a folder it is given.
//
// Rules:
// - Resolve(path) makes the path absolute against the working directory and follows every symbolic
//   link in it, the last part included, also where the part after a link does not exist yet: the
//   result names the file that opening the path for writing would create or truncate. "." and ".."
//   are taken after the links before them are followed, as the system does. A loop of links (more
//   than 40 followed) or a link that cannot be read gives nullopt. Nothing is created or changed.
// - IsWithin(path, folder) compares two resolved paths part by part: true when path is the folder
//   itself or lies anywhere below it.
// - DanglingLink(path) finds the first part of the path (from the root down) that is a symbolic link
//   whose target does not exist, and gives a sentence naming the link and its target; nullopt when
//   there is none.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path);
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
std::optional<std::string> DanglingLink(const std::filesystem::path& path);

}  // namespace app
