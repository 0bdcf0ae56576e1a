/*
 * Wraps POSIX file calls so that names are resolved against an open folder descriptor instead of a
 * full path. A folder from OpenFolder or OpenBeneath serves the calls that open a file for
 * reading, create a temporary one, clear leftovers or move a file aside. Links are not followed
 * when a name is opened beneath a folder. Failures come back as errno values or inside the result
 * structs.
 */
#include "engine/data/DataFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace {
// CreateTemp writes this infix and IsTempName searches for it; both must use the same text or
// leftovers are no longer recognised.
constexpr std::string_view TempInfix = ".tmp-";
constexpr const char* AsideInfix = ".corrupt-";

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "<pid>-<n>"
bool IsTempTail(std::string_view tail) {
    // Splits at the first dash, so "12-3" passes, while "12-" (empty count) and "12-3-4" (a dash
    // among the digits) do not.
    const auto dash = tail.find('-');
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) &&
           AllDigits(tail.substr(dash + 1));
}

// The fixed-width UTC form makes names with the same prefix sort by time. If the clock value
// cannot be converted, the preset text is returned instead.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    char text[32] = "unknown-time";
    if (::gmtime_r(&now, &parts)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

// The descriptor is forgotten even when close fails: Linux has released the number by then, and a
// second close could hit a file opened since. An empty handle returns 0.
int FileHandle::Reset() noexcept {
    if (_fd < 0) return 0;
    const int result = ::close(_fd) == 0 ? 0 : errno;
    _fd = -1;
    return result;
}

std::string DataFile::ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

FileHandle DataFile::OpenFolder(const std::string& path, int& error) {
    FileHandle folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    error = folder.IsOpen() ? 0 : errno;
    return folder;
}

// Opens one path part at a time because O_NOFOLLOW guards only the last part of a path. For "a/b"
// it opens "a" under root, then "b" under "a". A leading or doubled slash yields an empty part and
// EINVAL. An empty relative path returns a duplicate of root, so the caller's own descriptor is
// never handed out.
FileHandle DataFile::OpenBeneath(int root, std::string_view relative, int& error) {
    FileHandle current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    if (!current.IsOpen()) {
        error = errno;
        return current;
    }
    while (!relative.empty()) {
        const auto slash = relative.find('/');
        const std::string part(relative.substr(0, slash));
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (part.empty() || part == "." || part == "..") {
            error = EINVAL;
            return FileHandle();
        }
        FileHandle next(
            ::openat(current.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) {
            error = errno;
            return FileHandle();
        }
        current = std::move(next);
    }
    error = 0;
    return current;
}

// O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; one that does open is
// turned away by the type check below.
OpenResult DataFile::OpenForRead(int folder, const std::string& name) {
    OpenResult result;
    FileHandle file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) {
            result.Kind = OpenKind::Missing;
        } else if (error == ELOOP || error == ENXIO || error == EISDIR) {
            // A link (O_NOFOLLOW), a socket or a FIFO without a writer: not a file of ours.
            result.Kind = OpenKind::Other;
        } else {
            result.Error = error;
        }
        return result;
    }
    // Checks the opened descriptor, not the name, so the type tested is that of the very file that
    // will be read.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result.Error = errno;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.Kind = OpenKind::Other;
        return result;
    }
    // Regular files ignore O_NONBLOCK; cleared all the same so reads behave as plain blocking reads.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    result.Kind = OpenKind::Regular;
    result.File = std::move(file);
    return result;
}

// For name "a.json", process 12 and counter 0 the file is ".a.json.tmp-12-0". O_EXCL refuses an
// existing entry, and only that clash tries the next number. On failure tempName is empty and
// error holds the last errno.
FileHandle DataFile::CreateTemp(int folder, std::string_view name, std::string& tempName, int& error) {
    static std::atomic<unsigned long> counter{0};
    const std::string stem =
        "." + std::string(name) + std::string(TempInfix) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = stem + std::to_string(counter++);
        FileHandle file(
            ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            error = 0;
            return file;
        }
        error = errno;
        if (error != EEXIST) break;
    }
    tempName.clear();
    return FileHandle();
}

// Searches from the right, so a name that itself contains the infix still splits correctly. In
// ".a.tmp-12-0" the infix is at 2, leaving "a" as the name; an infix before 2 would leave no name.
// An empty name accepts a temporary file of any name.
bool DataFile::IsTempName(std::string_view entry, std::string_view name) {
    if (entry.size() < 2 || entry.front() != '.') return false;
    const auto infix = entry.rfind(TempInfix);
    if (infix == std::string_view::npos || infix < 2) return false;
    if (!IsTempTail(entry.substr(infix + TempInfix.size()))) return false;
    return name.empty() || entry.substr(1, infix - 1) == name;
}

void DataFile::RemoveStaleTemps(int folder, std::string_view name) {
    // An empty name would match every temporary file in the folder.
    if (name.empty()) return;
    // closedir closes the descriptor given to fdopendir, so the stream gets a duplicate and folder
    // stays open for the caller.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return;
    }
    // Names are gathered first and removed after the walk, so the folder does not change under
    // readdir. The process id is not compared, so a temporary file still being written for this
    // name would go too.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& entry : stale) ::unlinkat(folder, entry.c_str(), 0);
}

// Tries the stamped name first, then "-1", "-2" and so on while the name is taken. The result
// carries the new name, Gone when there was nothing to move, or an error text.
AsideResult DataFile::MoveAside(int folder, const std::string& name) {
    AsideResult result;
    const std::string stamp = UtcStamp();
    for (int n = 0; n < 10000; ++n) {
        std::string aside = name + AsideInfix + stamp + (n ? "-" + std::to_string(n) : std::string());
        int failed =
            ::renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (failed == EEXIST) continue;
        if (failed == EINVAL || failed == ENOSYS) {
            // The file system cannot rename without replacing: check first (only this program writes here).
            struct stat info {};
            if (::fstatat(folder, aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) continue;
            failed = ::renameat(folder, name.c_str(), folder, aside.c_str()) == 0 ? 0 : errno;
        }
        if (failed == 0)
            result.Aside = std::move(aside);
        else if (failed == ENOENT)
            result.Gone = true;
        else
            result.Error = ErrorText(failed);
        return result;
    }
    result.Error = "no free name to move it to";
    return result;
}

// write may take only part of the text, so the loop drops what was written and goes on with the
// rest. An interrupted call has consumed nothing and is repeated.
int DataFile::WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}

// The file size only sets the reservation; reading goes on until read returns 0, so a file that
// grows meanwhile is still read to its end. Bytes are appended, and those read before an error
// stay in text.
int DataFile::ReadAll(int fd, std::string& text) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Syncing a file does not by itself make its directory entry durable; syncing the folder covers
// entries created or renamed in it. The outcome is not reported.
void DataFile::SyncFolder(int folder) {
    ::fsync(folder);
}

}  // namespace engine
