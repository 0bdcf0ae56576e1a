#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"

namespace velmora {
namespace {
// The write-together scopes open on this thread, and whether a text refused inside them was seen.
struct Together {
    int Depth = 0;
    bool Refused = false;
};
Together& TogetherOnThisThread() {
    thread_local Together together;
    return together;
}

template <typename T>
std::future<T> Completed(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future();
}
}  // namespace

std::string PlayerPrefDatatTypeSO::GetDataPath(std::string_view path) const {
    std::string key;
    key.reserve(_rootPath.size() + 1 + path.size());
    key.append(_rootPath).append("_").append(path);
    return key;
}

void PlayerPrefDatatTypeSO::ReadFields(const nlohmann::ordered_json& fields) {
    AbDataTypeSO::ReadFields(fields);
    std::string rootPath;
    if (engine::Json::ReadField(fields, "RootPath", rootPath)) _rootPath = std::move(rootPath);
}

std::string PlayerPrefDatatTypeSO::GetDataIdemiately(std::string_view path) {
    // A key that holds a number (stored there by other code) reads as the number's text: a reader then
    // finds text it cannot convert and keeps it aside, instead of taking the key for free and
    // replacing the number unseen.
    return engine::PlayerPrefs::ValueText(GetDataPath(path));
}

std::future<std::string> PlayerPrefDatatTypeSO::GetData(std::string_view path) {
    return Completed(GetDataIdemiately(path));
}

bool PlayerPrefDatatTypeSO::Store(std::string_view path, std::string_view data) {
    const std::string key = GetDataPath(path);
    engine::PlayerPrefs::SetString(key, data);
    // The store refuses (and logs) text it cannot keep faithfully; that is a failed write too.
    const bool stored = engine::PlayerPrefs::GetString(key, "") == data;
    Together& together = TogetherOnThisThread();
    if (together.Depth > 0) {
        together.Refused = together.Refused || !stored;
        return stored;
    }
    return engine::PlayerPrefs::Save() && stored;
}

PlayerPrefDatatTypeSO::WriteTogether::WriteTogether() : _outermost(TogetherOnThisThread().Depth++ == 0) {
    if (_outermost) TogetherOnThisThread().Refused = false;
}

PlayerPrefDatatTypeSO::WriteTogether::~WriteTogether() {
    Flush();
}

bool PlayerPrefDatatTypeSO::WriteTogether::Flush() {
    if (_flushed) return _result;
    _flushed = true;
    Together& together = TogetherOnThisThread();
    if (!_outermost) {
        --together.Depth;
        return _result;
    }
    // The scope is closed first, so that a write made after this flush flushes for itself again.
    --together.Depth;
    const bool saved = engine::PlayerPrefs::Save();
    _result = saved && !together.Refused;
    together.Refused = false;
    return _result;
}

void PlayerPrefDatatTypeSO::SaveDataImediately(std::string_view path, std::string_view data) {
    Store(path, data);
}

std::future<void> PlayerPrefDatatTypeSO::SaveData(std::string_view path, std::string_view data) {
    std::promise<void> promise;
    if (Store(path, data)) {
        promise.set_value();
    } else {
        promise.set_exception(std::make_exception_ptr(engine::Exception(
            "The record '" + GetDataPath(path) + "' could not be flushed to disk; it stays in memory.")));
    }
    return promise.get_future();
}

bool PlayerPrefDatatTypeSO::IsExsistIdemiately(std::string_view path) {
    // An empty stored text is no record: converting it could only fail, so it reads as absent and the
    // caller writes a fresh record over it.
    return !GetDataIdemiately(path).empty();
}

std::future<bool> PlayerPrefDatatTypeSO::IsExsist(std::string_view path) {
    return Completed(IsExsistIdemiately(path));
}

}  // namespace velmora
