#include "engine/data/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* FolderName = "emoji-shooter";

std::mutex gMutex;
std::optional<std::filesystem::path> gChosen;

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path MakeAbsolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Without a working directory there is nothing better than the path as given.
    return ec ? path : absolute.lexically_normal();
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    if (const char* dir = NonEmptyEnv("EMOJI_SHOOTER_DATA_DIR")) return MakeAbsolute(dir);
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return (base / FolderName).lexically_normal();
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return MakeAbsolute(std::filesystem::path(home) / ".local" / "share" / FolderName);
    }
    return MakeAbsolute("emoji-shooter-data");
}

std::filesystem::path DataFolder::Path() {
    {
        std::lock_guard lock(gMutex);
        if (gChosen) return *gChosen;
    }
    return DefaultPath();
}

void DataFolder::SetPath(const std::filesystem::path& path) {
    std::lock_guard lock(gMutex);
    if (path.empty())
        gChosen.reset();
    else
        gChosen = MakeAbsolute(path);
}

void DataFolder::Reset() {
    std::lock_guard lock(gMutex);
    gChosen.reset();
}

bool DataFolder::Ensure() {
    const std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!ec && std::filesystem::is_directory(path, ec)) return true;
    try {
        Log::Error("Cannot create the data folder " + path.string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
    } catch (...) {
        // Building the message can only fail for want of memory; the result below still tells.
    }
    return false;
}

}  // namespace engine
