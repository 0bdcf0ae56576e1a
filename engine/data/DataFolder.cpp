/*
 * Works out where the program keeps its data and holds that directory for this process with flock.
 * Two pieces of state are shared, each behind its own mutex: the chosen path, and a map of held
 * descriptors keyed by path text. Lock() reads the path and lets go of the first mutex before the
 * second is taken, so the two are never held together. An entry in the map means the directory was
 * opened and is reused until it is replaced on disk or Unlock empties the map.
 */
#include "engine/data/DataFolder.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

namespace engine {
namespace {
constexpr const char* FolderName = "emoji-shooter";

std::mutex gMutex;
std::optional<std::filesystem::path> gChosen;

// Folder owns the descriptor that carries the flock, so erasing an entry closes it and gives up
// the lock. Device and Inode identify the directory itself, as a path can later lead to another
// one.
struct HeldLock {
    FileHandle Folder;
    dev_t Device = 0;
    ino_t Inode = 0;
};

std::mutex gLockMutex;
// Built on first use, so a call made during static initialisation still finds a constructed map.
// Callers must hold gLockMutex.
std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// Treats unset and empty alike. The pointer belongs to the environment, so callers copy it into a
// path at once.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path MakeAbsolute(const std::filesystem::path& path) {
    std::error_code ec;
    // Normalising is textual and needs nothing on disk: from /work, "a/../save" becomes
    // /work/save.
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
    // When creation failed, the short circuit keeps is_directory from overwriting ec, so the
    // message still gives the first cause.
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

namespace engine {

bool DataFolder::Lock() {
    return Lock(Path());
}

bool DataFolder::Lock(const std::filesystem::path& folder) {
    try {
        const std::string key = folder.string();
        // Held from lookup to insertion; otherwise two threads could both miss the entry and one
        // be refused by the other's flock.
        std::lock_guard lock(gLockMutex);
        struct stat now {};
        if (::stat(key.c_str(), &now) != 0) {
            Log::Error("Cannot use the data folder " + key + ": " + DataFile::ErrorText(errno));
            return false;
        }
        auto& held = HeldLocks();
        const auto found = held.find(key);
        if (found != held.end()) {
            // Returning here also matters because flock treats a second open of the same directory
            // as a separate owner, even within one process.
            if (found->second.Device == now.st_dev && found->second.Inode == now.st_ino) return true;
            held.erase(found);
        }
        int error = 0;
        FileHandle dir = DataFile::OpenFolder(key, error);
        if (!dir.IsOpen()) {
            Log::Error("Cannot use the data folder " + key + ": " + DataFile::ErrorText(error));
            return false;
        }
        // The identity comes from the open descriptor, not from the earlier stat, since the path
        // may have been replaced between the two calls.
        struct stat info {};
        if (::fstat(dir.Get(), &info) != 0) {
            Log::Error("Cannot use the data folder " + key + ": " + DataFile::ErrorText(errno));
            return false;
        }
        int locked = 0;
        do {
            locked = ::flock(dir.Get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        } while (locked == EINTR);
        if (locked == EWOULDBLOCK) {
            Log::Error("Refused the data folder " + key +
                       ": another instance of the program is using it (only one may run on a data folder "
                       "at a time)");
            return false;
        }
        if (locked != 0)
            Log::Warning("The data folder " + key + " cannot be locked (" + DataFile::ErrorText(locked) +
                         "); it is used without a lock");
        // Also reached when locking is unsupported, so later calls find the entry and do not
        // repeat the warning.
        held[key] = HeldLock{std::move(dir), info.st_dev, info.st_ino};
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot lock the data folder: ") + e.what());
        return false;
    }
}

void DataFolder::Unlock() {
    std::lock_guard lock(gLockMutex);
    HeldLocks().clear();
}

}  // namespace engine
