#include "engine/data/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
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

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Json.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = std::variant<std::string, std::int32_t, float>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Bumped only if the file layout ever changes in a way older builds must not misread.
constexpr int FormatVersion = 1;

struct Store {
    std::mutex Mutex;
    bool Loaded = false;
    bool Dirty = false;
    // The file in place could not be read and could not be moved aside either: it must not be replaced.
    bool FileBlocked = false;
    // The folder could not be opened or another instance holds it: nothing is read or written there.
    bool LockedOut = false;
    // The latest Save() attempt failed. Atomic so that SaveFailed() reads it without the lock.
    std::atomic<bool> SaveFailed = false;
    // The error the latest failed save reported; empty after a success or a load.
    std::string LastFailure;
    fs::path Folder;
    ValueMap Values;
    // The last saved text; its storage is reused by the next save.
    std::string Text;
};

Store& TheStore() {
    static Store store;
    return store;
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
    Json::CheckDepth(text);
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

// Appends `text` as a JSON string exactly as nlohmann's dump writes it (UTF-8 kept, control characters
// escaped), so a file written here is byte for byte what the library would write.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        out.push_back('\\');
        switch (c) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '\b':
                out.push_back('b');
                break;
            case '\f':
                out.push_back('f');
                break;
            case '\n':
                out.push_back('n');
                break;
            case '\r':
                out.push_back('r');
                break;
            case '\t':
                out.push_back('t');
                break;
            default:
                out.append("u00");
                out.push_back(Hex[c >> 4]);
                out.push_back(Hex[c & 0xF]);
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

template <typename T>
void AppendNumber(std::string& out, T value) {
    char number[32];
    out.append(number, std::to_chars(number, number + sizeof number, value).ptr);
}

// The file text, laid out as nlohmann's dump(2) lays out the same object (keys in byte order, two-space
// indent), written straight into `out`, whose storage is kept from one save to the next.
void PlayerPrefsText(const ValueMap& values, std::string& out) {
    out.clear();
    std::size_t estimate = 64;
    for (const auto& [key, value] : values) {
        estimate += key.size() + 40;
        if (const auto* text = std::get_if<std::string>(&value)) estimate += text->size() + text->size() / 8;
    }
    out.reserve(estimate);
    out.append("{\n  \"format\": ");
    AppendNumber(out, FormatVersion);
    if (values.empty()) {
        out.append(",\n  \"values\": {}\n}\n");
        return;
    }
    out.append(",\n  \"values\": {");
    bool first = true;
    for (const auto& [key, value] : values) {
        out.append(first ? "\n    " : ",\n    ");
        first = false;
        AppendQuoted(out, key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            out.append(": {\n      \"string\": ");
            AppendQuoted(out, *text);
        } else if (const auto* whole = std::get_if<std::int32_t>(&value)) {
            out.append(": {\n      \"int\": ");
            AppendNumber(out, *whole);
        } else {
            const float f = std::get<float>(value);
            out.append(": {\n      \"float\": ");
            if (std::isfinite(f)) {
                // The library's own shortest round-trip text of the double, as its dump writes it.
                char number[64];
                out.append(number, nlohmann::detail::to_chars(number, number + sizeof number,
                                                              static_cast<double>(f)));
            } else {
                out.push_back('"');
                out.append(NonFiniteName(f));
                out.push_back('"');
            }
        }
        out.append("\n    }");
    }
    out.append("\n  }\n}\n");
}

std::string PathIn(const fs::path& folder, const std::string& name) {
    return (folder / name).string();
}

// The one temporary name earlier builds of the store used, removed when it is a regular file.
void RemoveOldFixedTemp(int dir) {
    const std::string name = std::string(PlayerPrefs::FileName) + ".tmp";
    struct stat info {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        ::unlinkat(dir, name.c_str(), 0);
}

void Load(Store& store) {
    store.Loaded = true;
    store.Dirty = false;
    store.FileBlocked = false;
    store.LockedOut = false;
    store.SaveFailed = false;
    store.LastFailure.clear();
    store.Values.clear();
    store.Folder = DataFolder::Path();
    const fs::path file = store.Folder / PlayerPrefs::FileName;

    int error = 0;
    const FileHandle dir = DataFile::OpenFolder(store.Folder.string(), error);
    if (!dir.IsOpen()) {
        if (error == ENOENT || error == ENOTDIR) return;  // a first start: the first save makes the folder
        store.LockedOut = true;
        Log::Error("PlayerPrefs: cannot open the data folder " + store.Folder.string() + " (" +
                   DataFile::ErrorText(error) + "); started an empty store, which will not be saved there");
        return;
    }
    if (!DataFolder::Lock(store.Folder)) {
        // Another instance owns the folder: its store is neither read nor replaced from here.
        store.LockedOut = true;
        return;
    }
    // Only the store's own temporary files, by their exact names, in the folder it writes them in.
    DataFile::RemoveStaleTemps(dir.Get(), PlayerPrefs::FileName);
    RemoveOldFixedTemp(dir.Get());

    std::string reason;
    OpenResult opened = DataFile::OpenForRead(dir.Get(), PlayerPrefs::FileName);
    switch (opened.Kind) {
        case OpenKind::Missing:
            return;
        case OpenKind::Other:
            reason = "not a regular file";
            break;
        case OpenKind::Failed:
            reason = DataFile::ErrorText(opened.Error);
            break;
        case OpenKind::Regular: {
            std::string text;
            if ((error = DataFile::ReadAll(opened.File.Get(), text)) != 0) {
                reason = DataFile::ErrorText(error);
                break;
            }
            try {
                store.Values = Parse(text);
                return;
            } catch (const std::exception& e) {
                reason = e.what();
            }
            break;
        }
    }
    opened.File.Reset();

    const AsideResult moved = DataFile::MoveAside(dir.Get(), PlayerPrefs::FileName);
    if (!moved.Aside.empty()) {
        Log::Error("PlayerPrefs: cannot read " + file.string() + " (" + reason + "); moved it aside to " +
                   PathIn(store.Folder, moved.Aside) + " and started an empty store");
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

// Writes `text` over FileName in the open folder `dir` through a temporary file of its own. Returns an
// empty text on success, else what failed. The texts name the folder rather than the temporary file,
// whose name changes with every attempt, so that one lasting failure always reads the same.
std::string WriteAtomically(const fs::path& folder, int dir, const std::string& text) {
    std::string temp;
    int error = 0;
    FileHandle file = DataFile::CreateTemp(dir, PlayerPrefs::FileName, temp, error);
    if (!file.IsOpen())
        return "cannot create a temporary file in " + folder.string() + ": " + DataFile::ErrorText(error);
    std::string failure;
    if ((error = DataFile::WriteAll(file.Get(), text)) != 0)
        failure = "cannot write a temporary file in " + folder.string() + ": " + DataFile::ErrorText(error);
    else if (::fsync(file.Get()) != 0)
        failure = "cannot flush a temporary file in " + folder.string() + ": " + DataFile::ErrorText(errno);
    if ((error = file.Reset()) != 0 && failure.empty())
        failure = "cannot close a temporary file in " + folder.string() + ": " + DataFile::ErrorText(error);
    if (failure.empty() && ::renameat(dir, temp.c_str(), dir, PlayerPrefs::FileName) != 0)
        failure = "cannot rename a temporary file in " + folder.string() +
                  " over the store: " + DataFile::ErrorText(errno);
    if (!failure.empty()) {
        ::unlinkat(dir, temp.c_str(), 0);
        return failure;
    }
    // Makes the rename itself durable; some file systems cannot sync a folder, and the data is in place.
    DataFile::SyncFolder(dir);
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

// Writes the store to its file; the caller holds the store's lock. Returns an empty text on success,
// else the error to report.
std::string SaveLocked(Store& store) {
    Loaded();
    const std::string file = (store.Folder / PlayerPrefs::FileName).string();
    if (store.LockedOut)
        return "PlayerPrefs: cannot save " + file +
               ": the store was not loaded from that data folder (see the error above), so it must not "
               "replace what is there";
    if (!store.Dirty) return {};
    std::error_code ec;
    fs::create_directories(store.Folder, ec);
    if (ec) return "PlayerPrefs: cannot save " + file + ": cannot create the folder: " + ec.message();
    int error = 0;
    const FileHandle dir = DataFile::OpenFolder(store.Folder.string(), error);
    if (!dir.IsOpen())
        return "PlayerPrefs: cannot save " + file + ": cannot open the folder: " + DataFile::ErrorText(error);
    if (!DataFolder::Lock(store.Folder))
        return "PlayerPrefs: cannot save " + file + ": the data folder is refused";
    if (store.FileBlocked) {
        const AsideResult moved = DataFile::MoveAside(dir.Get(), PlayerPrefs::FileName);
        if (!moved.Error.empty())
            return "PlayerPrefs: cannot save " + file +
                   ": the unreadable file there still cannot be moved aside (" + moved.Error + ")";
        store.FileBlocked = false;
        if (!moved.Aside.empty())
            Log::Warning("PlayerPrefs: moved the unreadable " + file + " aside to " +
                         PathIn(store.Folder, moved.Aside));
    }
    PlayerPrefsText(store.Values, store.Text);
    const std::string failure = WriteAtomically(store.Folder, dir.Get(), store.Text);
    if (!failure.empty()) return "PlayerPrefs: cannot save " + file + ": " + failure;
    store.Dirty = false;
    return {};
}

// Logs a failed save unless the failure before it, with no success in between, said the same.
void ReportFailure(Store& store, std::string failure) {
    if (failure == store.LastFailure) return;
    Log::Error(failure);
    store.LastFailure = std::move(failure);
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

std::string PlayerPrefs::ValueText(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    const ValueMap& values = Loaded().Values;
    const auto found = values.find(key);
    if (found == values.end()) return {};
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    std::string out;
    if (const auto* whole = std::get_if<std::int32_t>(&found->second)) {
        AppendNumber(out, *whole);
    } else if (const float f = std::get<float>(found->second); std::isfinite(f)) {
        AppendNumber(out, f);
    } else {
        out = NonFiniteName(f);
    }
    return out;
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
    Store& store = TheStore();
    std::unique_lock lock(store.Mutex, std::defer_lock);
    std::string failure;
    try {
        lock.lock();
        failure = SaveLocked(store);
        if (failure.empty()) {
            store.LastFailure.clear();
            store.SaveFailed = false;
            return true;
        }
    } catch (const std::exception& e) {
        failure = std::string("PlayerPrefs: cannot save: ") + e.what();
    } catch (...) {
        failure = "PlayerPrefs: cannot save: unknown failure";
    }
    store.SaveFailed = true;
    try {
        if (lock.owns_lock()) {
            ReportFailure(store, std::move(failure));
        } else {
            Log::Error(failure);
        }
    } catch (...) {
        // Out of memory while reporting: the result still tells the caller.
    }
    return false;
}

bool PlayerPrefs::SaveFailed() {
    return TheStore().SaveFailed;
}

void PlayerPrefs::Text(std::string& out) {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    PlayerPrefsText(Loaded().Values, out);
}

void PlayerPrefs::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.Mutex);
    Load(store);
}

}  // namespace engine
