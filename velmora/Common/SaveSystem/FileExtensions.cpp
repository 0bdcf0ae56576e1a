#include "velmora/Common/SaveSystem/FileExtensions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// fileName made plain (relative to the data folder), or nothing (logged) when the name would leave it.
std::optional<fs::path> Resolve(std::string_view fileName) {
    const fs::path name{std::string(fileName)};
    bool allowed = !name.empty() && !name.has_root_path() && fileName.find('\0') == std::string_view::npos;
    for (const fs::path& part : name)
        if (part == "..") allowed = false;
    const fs::path normal = name.lexically_normal();
    if (normal.empty() || normal == "." || !normal.has_filename()) allowed = false;
    if (!allowed) {
        engine::Log::Error("Refused the file name \"" + std::string(fileName) +
                           "\": it must name a file inside the persistent data folder " +
                           engine::DataFolder::Path().string() + " (a relative path without \"..\")");
        return std::nullopt;
    }
    return normal;
}

[[noreturn]] void ThrowError(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// The open folder that holds a resolved name, and the name's last part. Every part of the name is opened
// beneath the data folder without following links (see engine/data/DataFile.h), and only while this
// program holds the data folder's lock.
struct Place {
    engine::FileHandle Folder;
    std::string Leaf;
    fs::path Full;
};

// Fails (false, `error` set) when the data folder is missing (with createRoot false), refused, or a
// sub-folder on the way is missing, a link or no folder.
bool OpenPlace(const fs::path& relative, bool createRoot, Place& place, int& error) {
    const fs::path root = engine::DataFolder::Path();
    place.Full = root / relative;
    place.Leaf = relative.filename().string();
    if (createRoot) engine::DataFolder::Ensure();
    engine::FileHandle rootFolder = engine::DataFile::OpenFolder(root.string(), error);
    if (!rootFolder.IsOpen()) return false;
    if (!engine::DataFolder::Lock(root)) {
        error = EWOULDBLOCK;
        return false;
    }
    place.Folder = engine::DataFile::OpenBeneath(rootFolder.Get(), relative.parent_path().string(), error);
    return place.Folder.IsOpen();
}

Place OpenPlaceOrThrow(const fs::path& relative, bool createRoot) {
    Place place;
    int error = 0;
    if (!OpenPlace(relative, createRoot, place, error))
        ThrowError(error, "cannot open the folder of " + place.Full.string());
    return place;
}

bool IsRegularIn(const Place& place) {
    struct stat info {};
    return ::fstatat(place.Folder.Get(), place.Leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode);
}

// Places the text under the name through a temporary file of this process's own, flushed before the
// rename, so the name always holds the old text or the new one.
void WriteAtomically(const fs::path& relative, std::string_view text) {
    const Place place = OpenPlaceOrThrow(relative, true);
    // What a killed earlier write of this same file left: its own temporary names, in this folder only.
    engine::DataFile::RemoveStaleTemps(place.Folder.Get(), place.Leaf);
    std::string temp;
    int error = 0;
    engine::FileHandle file = engine::DataFile::CreateTemp(place.Folder.Get(), place.Leaf, temp, error);
    if (!file.IsOpen()) ThrowError(error, "cannot create a temporary file beside " + place.Full.string());
    const fs::path tempPath = place.Full.parent_path() / temp;
    if ((error = engine::DataFile::WriteAll(file.Get(), text)) == 0) {
        if (::fsync(file.Get()) != 0) error = errno;
    }
    const int closed = file.Reset();
    if (error == 0) error = closed;
    if (error == 0 &&
        ::renameat(place.Folder.Get(), temp.c_str(), place.Folder.Get(), place.Leaf.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(place.Folder.Get(), temp.c_str(), 0);
        ThrowError(error, "cannot write " + tempPath.string() + " over " + place.Full.string());
    }
    engine::DataFile::SyncFolder(place.Folder.Get());
}

}  // namespace

bool FileExtensions::WriteToFile(std::string_view fileName, std::string_view fileContents) {
    const std::optional<fs::path> relative = Resolve(fileName);
    if (!relative) return false;
    try {
        WriteAtomically(*relative, fileContents);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to write to " + (engine::DataFolder::Path() / *relative).string() +
                           " with exception " + engine::Log::Describe(e));
        return false;
    }
}

bool FileExtensions::LoadFromFile(std::string_view fileName, std::string& result) {
    result.clear();
    const std::optional<fs::path> relative = Resolve(fileName);
    if (!relative) return false;
    // Outside the guarded read on purpose: a file that cannot even be created is the caller's problem.
    const Place place = OpenPlaceOrThrow(*relative, true);
    const std::string full = place.Full.string();
    engine::OpenResult opened = engine::DataFile::OpenForRead(place.Folder.Get(), place.Leaf);
    if (opened.Kind == engine::OpenKind::Missing) {
        engine::FileHandle created(::openat(place.Folder.Get(), place.Leaf.c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (created.IsOpen()) return true;
        if (errno != EEXIST) ThrowError(errno, "cannot create " + full);
        // Made by someone else in between: read whatever it is.
        opened = engine::DataFile::OpenForRead(place.Folder.Get(), place.Leaf);
    }
    try {
        if (opened.Kind == engine::OpenKind::Other) {
            struct stat info {};
            if (::fstatat(place.Folder.Get(), place.Leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(info.st_mode))
                ThrowError(EISDIR, "cannot read " + full);
            // A link, FIFO, device or socket is no record of ours: it is kept, under another name.
            const engine::AsideResult moved = engine::DataFile::MoveAside(place.Folder.Get(), place.Leaf);
            throw std::runtime_error(
                "not a regular file (a link, FIFO, device or socket); " +
                (moved.Aside.empty()
                     ? std::string("it could not be moved aside: ") + moved.Error
                     : "moved it aside to " + (place.Full.parent_path() / moved.Aside).string()));
        }
        if (opened.Kind != engine::OpenKind::Regular) ThrowError(opened.Error, "cannot open " + full);
        const int error = engine::DataFile::ReadAll(opened.File.Get(), result);
        if (error != 0) ThrowError(error, "cannot read " + full);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to read from " + full + " with exception " + engine::Log::Describe(e));
        result.clear();
        return false;
    }
}

bool FileExtensions::MoveFile(std::string_view fileName, std::string_view newFileName) {
    const std::optional<fs::path> from = Resolve(fileName);
    const std::optional<fs::path> to = from ? Resolve(newFileName) : std::nullopt;
    if (!from || !to) return false;
    Place source;
    int error = 0;
    if (!OpenPlace(*from, false, source, error) || !IsRegularIn(source)) return false;
    const fs::path destinationPath = engine::DataFolder::Path() / *to;
    try {
        const Place destination = OpenPlaceOrThrow(*to, false);
        // rename() replaces an existing destination in one step; deleting it first could lose it for good
        // should the move then fail.
        if (::renameat(source.Folder.Get(), source.Leaf.c_str(), destination.Folder.Get(),
                       destination.Leaf.c_str()) != 0)
            ThrowError(errno, "cannot rename");
        engine::DataFile::SyncFolder(destination.Folder.Get());
        if (from->parent_path() != to->parent_path()) engine::DataFile::SyncFolder(source.Folder.Get());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to move file from " + source.Full.string() + " to " +
                           destinationPath.string() + " with exception " + engine::Log::Describe(e));
        return false;
    }
}

bool FileExtensions::FileExists(std::string_view fileName) {
    const std::optional<fs::path> relative = Resolve(fileName);
    if (!relative) return false;
    Place place;
    int error = 0;
    return OpenPlace(*relative, false, place, error) && IsRegularIn(place);
}

void FileExtensions::DeleteFile(std::string_view fileName) {
    const std::optional<fs::path> relative = Resolve(fileName);
    if (!relative) return;
    Place place;
    int error = 0;
    if (!OpenPlace(*relative, false, place, error) || !IsRegularIn(place)) return;
    if (::unlinkat(place.Folder.Get(), place.Leaf.c_str(), 0) != 0)
        ThrowError(errno, "cannot delete " + place.Full.string());
}
