#pragma once
// Files of the data folder, opened so that nothing found there can hang the program or redirect a write.
//
// Contract:
// - A name given to these calls is one entry of an open folder (no '/'). Nothing here follows a symbolic
//   link in such a name, and opening never blocks: a FIFO or a device found where a file is expected is
//   reported, never read or written.
// - OpenBeneath(root, relative) opens the folder `relative` (a path with no "..", "." or empty parts)
//   beneath the open folder `root`, one part at a time, refusing any part that is a symbolic link or no
//   folder (ELOOP / ENOTDIR / ENOENT in the error); so a sub-folder that is a link cannot lead a name
//   outside the data folder. An empty `relative` gives a second descriptor of `root`.
// - OpenForRead gives Missing (no entry of that name), Regular (the open file), Other (an entry that is
//   a link, a folder, a FIFO, a socket or a device: a descriptor is never kept for it) or Failed (errno).
// - CreateTemp creates a new file, exclusively (an existing entry of any kind is never opened, truncated
//   or followed), under a name of this process's own pattern for `name`:
//   ".<name>.tmp-<pid>-<n>". IsTempName tells whether an entry name has that pattern for `name` (for
//   any process; for any name when `name` is empty). RemoveStaleTemps(folder, name) deletes the regular
//   files of that pattern for that one name in that one folder, and nothing else: no other name, no
//   sub-folder, no link (only call it while holding the data folder's lock, see DataFolder.h, and only
//   for a name this program writes there). An empty name removes nothing.
// - MoveAside renames an entry to "<name>.corrupt-<UTC time>[-<n>]", a name no entry has yet, so
//   earlier aside files are kept. Aside is the new name; Gone when there was nothing to move; else Error.
// - WriteAll/ReadAll retry on EINTR and report errno through the return value; SyncFolder flushes a
//   folder's entries (a file system that cannot is not an error).
// - Nothing here logs or throws except for lack of memory.
#include <string>
#include <string_view>

namespace engine {

// An owned file descriptor.
class FileHandle {
public:
    FileHandle() noexcept = default;
    explicit FileHandle(int fd) noexcept : _fd(fd) {}
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle&& other) noexcept : _fd(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            _fd = other.Release();
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const noexcept { return _fd; }
    bool IsOpen() const noexcept { return _fd >= 0; }
    int Release() noexcept {
        const int fd = _fd;
        _fd = -1;
        return fd;
    }
    // Closes the descriptor; the close's own result (0 or an errno) is returned.
    int Reset() noexcept;

private:
    int _fd = -1;
};

enum class OpenKind { Missing, Regular, Other, Failed };

struct OpenResult {
    OpenKind Kind = OpenKind::Failed;
    FileHandle File;
    int Error = 0;  // errno, for Failed
};

struct AsideResult {
    std::string Aside;  // the new name, when moved
    bool Gone = false;  // there was no entry to move
    std::string Error;  // why it could not be moved
};

class DataFile {
public:
    static FileHandle OpenFolder(const std::string& path, int& error);
    static FileHandle OpenBeneath(int root, std::string_view relative, int& error);
    static OpenResult OpenForRead(int folder, const std::string& name);
    static FileHandle CreateTemp(int folder, std::string_view name, std::string& tempName, int& error);
    static bool IsTempName(std::string_view entry, std::string_view name = {});
    static void RemoveStaleTemps(int folder, std::string_view name = {});
    static AsideResult MoveAside(int folder, const std::string& name);
    static int WriteAll(int fd, std::string_view text);
    static int ReadAll(int fd, std::string& text);
    static void SyncFolder(int folder);

    static std::string ErrorText(int error);
};

}  // namespace engine
