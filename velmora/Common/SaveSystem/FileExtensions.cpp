#include "velmora/Common/SaveSystem/FileExtensions.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/data/DataFolder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The full path of fileName inside the data folder, or nothing (logged) when the name would leave it.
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
    return engine::DataFolder::Path() / normal;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Makes a finished rename durable. Some file systems cannot sync a folder; the data is in place anyway.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void WriteAll(int fd, std::string_view text, const fs::path& path) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write " + path.string());
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ReadAll(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowErrno("cannot open " + path.string());
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowErrno("cannot read " + path.string());
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

void WriteAtomically(const fs::path& path, std::string_view text) {
    engine::DataFolder::Ensure();
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    temp.replace_filename("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno("cannot create " + temp.string());
    bool closed = false;
    try {
        WriteAll(fd, text, temp);
        if (::fsync(fd) != 0) ThrowErrno("cannot flush " + temp.string());
        closed = true;
        if (::close(fd) != 0) ThrowErrno("cannot close " + temp.string());
    } catch (...) {
        if (!closed) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        ThrowErrno("cannot rename " + temp.string() + " to " + path.string());
    }
    SyncFolder(path.parent_path());
}

}  // namespace

bool FileExtensions::WriteToFile(std::string_view fileName, std::string_view fileContents) {
    const std::optional<fs::path> path = Resolve(fileName);
    if (!path) return false;
    try {
        WriteAtomically(*path, fileContents);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to write to " + path->string() + " with exception " +
                           engine::Log::Describe(e));
        return false;
    }
}

bool FileExtensions::LoadFromFile(std::string_view fileName, std::string& result) {
    const std::optional<fs::path> path = Resolve(fileName);
    if (!path) {
        result.clear();
        return false;
    }
    if (!IsFile(*path)) {
        // Outside the guarded read on purpose: a file that cannot even be created is the caller's problem.
        engine::DataFolder::Ensure();
        const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) ThrowErrno("cannot create " + path->string());
        ::close(fd);
    }
    try {
        result = ReadAll(*path);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to read from " + path->string() + " with exception " +
                           engine::Log::Describe(e));
        result.clear();
        return false;
    }
}

bool FileExtensions::MoveFile(std::string_view fileName, std::string_view newFileName) {
    const std::optional<fs::path> from = Resolve(fileName);
    const std::optional<fs::path> to = from ? Resolve(newFileName) : std::nullopt;
    if (!from || !to) return false;
    if (!IsFile(*from)) return false;
    try {
        // rename() replaces an existing destination in one step; deleting it first could lose it for good
        // should the move then fail.
        if (std::rename(from->c_str(), to->c_str()) != 0) ThrowErrno("cannot rename");
        SyncFolder(to->parent_path());
        if (from->parent_path() != to->parent_path()) SyncFolder(from->parent_path());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to move file from " + from->string() + " to " + to->string() +
                           " with exception " + engine::Log::Describe(e));
        return false;
    }
}

bool FileExtensions::FileExists(std::string_view fileName) {
    const std::optional<fs::path> path = Resolve(fileName);
    return path && IsFile(*path);
}

void FileExtensions::DeleteFile(std::string_view fileName) {
    const std::optional<fs::path> path = Resolve(fileName);
    if (path && IsFile(*path)) fs::remove(*path);
}
