#pragma once
// The engine's key-value preference store.
//
// Contract:
// - Every key holds one typed value: a string, a 32-bit int or a float. Setting a key replaces its value
//   and its type. Getting with another type than the one held (or getting an absent key) returns the
//   default given. HasKey is true for a key of any type.
// - Keys and values are UTF-8 text of any content (empty, spaces, quotes, control characters, NUL).
//   A key or string value that is not valid UTF-8 could not be stored faithfully: the call logs an
//   error and leaves the store unchanged.
// - The store lives in the file prefs.json in DataFolder::Path(). It is read at the first call of any
//   operation (or at Reload()), and stays bound to that file until the next Reload(), even when another
//   data folder is chosen in between.
// - Changes stay in memory until Save(). Nothing is written at exit: unsaved changes are lost.
// - Save() writes the whole store to a temporary file in the same folder (creating the folder when
//   missing), flushes it to disk, renames it over prefs.json and flushes the folder. At every moment
//   prefs.json is either the previous store or the new one, never a mix or a truncated file; a temporary
//   file left by an interrupted save is never read. Save() returns true when the file holds the store
//   (also when nothing changed since the last load or save). On failure it logs an error, returns false,
//   keeps the values in memory (a later Save() tries again) and leaves the previous file as it was.
//   It never throws.
// - A prefs.json that cannot be read or parsed is never overwritten: loading logs an error, renames it to
//   prefs.json.corrupt-<UTC time>[-<n>] (a name no earlier file has, so earlier ones are kept) and starts
//   an empty store. Should that rename fail, the file stays in place and Save() refuses to replace it
//   (logs, returns false) until the rename succeeds.
// - Reload() drops unsaved changes and reads prefs.json of the current DataFolder::Path() again, as a
//   second start of the program would.
// - All calls are thread-safe (one lock around the store); they never throw except for lack of memory.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    static constexpr const char* FileName = "prefs.json";

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool Save();
    static void Reload();
};

}  // namespace engine
