#include "engine/data/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "engine/data/DataFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = std::variant<std::string, std::int32_t, float>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Bumped only if the file layout ever changes in a way older builds must not misread.
constexpr int FormatVersion = 1;
constexpr const char* TempSuffix = ".tmp";
constexpr const char* AsideInfix = ".corrupt-";

struct Store {
    std::mutex Mutex;
    bool Loaded = false;
    bool Dirty = false;
    // The file in place could not be read and could not be moved aside either: it must not be replaced.
    bool FileBlocked = false;
    fs::path Folder;
    ValueMap Values;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool IsValidUtf8(std::string_view text) {
    static constexpr std::uint32_t MinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < MinForLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// JSON has no literal for the non-finite floats, so they are written as these texts.
const char* NonFiniteName(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

float ParseFloat(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        throw std::runtime_error("float entry holds the text \"" + text + "\"");
    }
    if (!value.is_number()) throw std::runtime_error("float entry is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        throw std::runtime_error("float entry out of range");
    return static_cast<float>(number);
}

std::int32_t ParseInt(const nlohmann::json& value) {
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Max)) return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Min && number <= Max) return static_cast<std::int32_t>(number);
    } else {
        throw std::runtime_error("int entry is not an integer");
    }
    throw std::runtime_error("int entry out of range");
}

ValueMap Parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the file does not hold a JSON object");
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer() || format->get<std::int64_t>() != FormatVersion)
        throw std::runtime_error("unknown file format");
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) throw std::runtime_error("no \"values\" object");

    ValueMap result;
    for (const auto& [key, entry] : values->items()) {
        if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("malformed entry");
        const auto typed = entry.begin();
        if (typed.key() == "string" && typed.value().is_string()) {
            result.emplace(key, typed.value().get<std::string>());
        } else if (typed.key() == "int") {
            result.emplace(key, ParseInt(typed.value()));
        } else if (typed.key() == "float") {
            result.emplace(key, ParseFloat(typed.value()));
        } else {
            throw std::runtime_error("malformed entry");
        }
    }
    return result;
}

std::string Serialize(const ValueMap& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        nlohmann::json entry = nlohmann::json::object();
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry["string"] = *text;
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *number;
        } else {
            const float f = std::get<float>(value);
            if (std::isfinite(f))
                entry["float"] = static_cast<double>(f);
            else
                entry["float"] = NonFiniteName(f);
        }
        entries[key] = std::move(entry);
    }
    nlohmann::json root = nlohmann::json::object();
    root["format"] = FormatVersion;
    root["values"] = std::move(entries);
    return root.dump(2) + "\n";
}

enum class ReadResult { Missing, Read, Failed };

ReadResult ReadFile(const fs::path& file, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        result = ReadResult::Failed;
    } else {
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                error = ErrnoText(errno);
                result = ReadResult::Failed;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    char text[32] = "unknown-time";
    if (::gmtime_r(&now, &parts)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

struct AsideResult {
    fs::path Aside;     // the new name, when moved
    bool Gone = false;  // there was no file to move
    std::string Error;  // why it could not be moved
};

// Renames `file` to a fresh aside name, never replacing an existing file.
AsideResult MoveAside(const fs::path& file) {
    AsideResult result;
    const std::string stamp = UtcStamp();
    for (int n = 0; n < 10000; ++n) {
        fs::path aside = file;
        aside += AsideInfix + stamp + (n ? "-" + std::to_string(n) : std::string());
        int failed =
            ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (failed == EEXIST) continue;
        if (failed == EINVAL || failed == ENOSYS) {
            // The file system cannot rename without replacing: check first (only this program writes here).
            std::error_code ec;
            if (fs::exists(fs::symlink_status(aside, ec))) continue;
            failed = std::rename(file.c_str(), aside.c_str()) == 0 ? 0 : errno;
        }
        if (failed == 0)
            result.Aside = std::move(aside);
        else if (failed == ENOENT)
            result.Gone = true;
        else
            result.Error = ErrnoText(failed);
        return result;
    }
    result.Error = "no free name to move it to";
    return result;
}

void Load(Store& store) {
    store.Loaded = true;
    store.Dirty = false;
    store.FileBlocked = false;
    store.Values.clear();
    store.Folder = DataFolder::Path();
    const fs::path file = store.Folder / PlayerPrefs::FileName;

    std::string text;
    std::string reason;
    switch (ReadFile(file, text, reason)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Read:
            try {
                store.Values = Parse(text);
                return;
            } catch (const std::exception& e) {
                reason = e.what();
            }
            break;
        case ReadResult::Failed:
            break;
    }

    const AsideResult moved = MoveAside(file);
    if (!moved.Aside.empty()) {
        Log::Error("PlayerPrefs: cannot read " + file.string() + " (" + reason + "); moved it aside to " +
                   moved.Aside.string() + " and started an empty store");
    } else if (moved.Gone) {
        Log::Error("PlayerPrefs: cannot read " + file.string() + " (" + reason + "); started an empty store");
    } else {
        store.FileBlocked = true;
        Log::Error("PlayerPrefs: cannot read " + file.string() + " (" + reason + ") nor move it aside (" +
                   moved.Error + "); started an empty store, which will not replace that file");
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.Loaded) Load(store);
    return store;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes the store to `file` through a temporary file. Returns an empty text on success, else what failed.
std::string WriteAtomically(const fs::path& folder, const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder: " + ec.message();

    fs::path temp = file;
    temp += TempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText(errno);
    std::string failure;
    if (!WriteAll(fd, text))
        failure = "cannot write " + temp.string() + ": " + ErrnoText(errno);
    else if (::fsync(fd) != 0)
        failure = "cannot flush " + temp.string() + ": " + ErrnoText(errno);
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close " + temp.string() + ": " + ErrnoText(errno);
    if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = "cannot rename " + temp.string() + ": " + ErrnoText(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    // Makes the rename itself durable; some file systems cannot sync a folder, and the data is in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void SetValue(const char* operation, std::string_view key, Value value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!IsValidUtf8(key) || (text && !IsValidUtf8(*text))) {
        Log::Error(std::string("PlayerPrefs.") + operation +
                   ": the key or value is not valid UTF-8 text; nothing was stored");
        return;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Loaded();
    auto found = store.Values.find(key);
    if (found == store.Values.end())
        store.Values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    store.Dirty = true;
}

template <typename T>
T GetValue(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Loaded();
    const auto found = store.Values.find(key);
    if (found == store.Values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}
}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SetValue("SetString", key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetValue<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    SetValue("SetInt", key, value);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetValue<std::int32_t>(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    SetValue("SetFloat", key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetValue<float>(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    return Loaded().Values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Loaded();
    const auto found = store.Values.find(key);
    if (found == store.Values.end()) return;
    store.Values.erase(found);
    store.Dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Loaded();
    store.Values.clear();
    store.Dirty = true;
}

bool PlayerPrefs::Save() {
    try {
        Store& store = TheStore();
        std::lock_guard lock(store.Mutex);
        Loaded();
        if (!store.Dirty) return true;
        const fs::path file = store.Folder / FileName;
        if (store.FileBlocked) {
            const AsideResult moved = MoveAside(file);
            if (!moved.Error.empty()) {
                Log::Error("PlayerPrefs: cannot save " + file.string() +
                           ": the unreadable file there still cannot be moved aside (" + moved.Error + ")");
                return false;
            }
            store.FileBlocked = false;
            if (!moved.Aside.empty())
                Log::Warning("PlayerPrefs: moved the unreadable " + file.string() + " aside to " +
                             moved.Aside.string());
        }
        const std::string failure = WriteAtomically(store.Folder, file, Serialize(store.Values));
        if (!failure.empty()) {
            Log::Error("PlayerPrefs: cannot save " + file.string() + ": " + failure);
            return false;
        }
        store.Dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("PlayerPrefs: cannot save: ") + e.what());
    } catch (...) {
        Log::Error("PlayerPrefs: cannot save: unknown failure");
    }
    return false;
}

void PlayerPrefs::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Load(store);
}

}  // namespace engine
