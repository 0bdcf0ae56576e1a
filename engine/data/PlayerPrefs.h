#pragma once
// The engine's key-value preference store.
//
// Contract:
// - Every key holds one typed value: a string, a 32-bit int or a float. Setting a key replaces its value
//   and its type. Getting with another type than the one held (or getting an absent key) returns the
//   default given. HasKey is true for a key of any type. ValueText gives the value of any type as text:
//   a string as it is, an int in decimal, a float as its shortest round-trip text (NaN, Infinity and
//   -Infinity by those names), and the empty text for an absent key.
// - Keys and values are UTF-8 text of any content (empty, spaces, quotes, control characters, NUL).
//   A key or string value that is not valid UTF-8 could not be stored faithfully: the call logs an
//   error and leaves the store unchanged.
// - The store lives in the file prefs.json in DataFolder::Path(). It is read at the first call of any
//   operation (or at Reload()), and stays bound to that file until the next Reload(), even when another
//   data folder is chosen in between.
// - Changes stay in memory until Save(). Nothing is written at exit: unsaved changes are lost.
// - The store is used only while this program holds the data folder's lock (DataFolder::Lock): loading
//   takes it when the folder exists, Save() when it has made the folder. When another instance holds it,
//   loading logs the refusal and starts an empty store that is never saved there (Save() logs and returns
//   false until a Reload() finds the folder free); the other instance's file is neither read nor
//   touched. The same holds for a data folder that exists but cannot be opened.
// - Save() writes the whole store to a new temporary file of its own in the same folder (created
//   exclusively under a name unique to this process and save, never following a link; see DataFile.h),
//   flushes it to disk, renames it over prefs.json and flushes the folder: one fsync of the file and one
//   of the folder, on the calling thread, before it returns. The text is written straight into a buffer
//   kept from one save to the next, laid out exactly as before (nlohmann's dump with a two-space indent),
//   so files of every build read alike. At every moment prefs.json is either the previous store or the
//   new one, never a mix or a truncated file; a temporary file left by an interrupted save is never read,
//   and loading deletes such files of the store, by their exact names (".prefs.json.tmp-<pid>-<n>" and
//   the old fixed name prefs.json.tmp), in the store's folder only. Save() returns
//   true when the file holds the store (also when nothing changed since the last load or save). On
//   failure it logs an error naming prefs.json and the reason, returns false, keeps the values in memory
//   (a later Save() tries again) and leaves the previous file as it was. It never throws. A lasting
//   failure is reported once: a failed save whose error reads as the one before it, with no success or
//   Reload() in between, is not logged again (a program that saves every frame logs one line).
// - SaveFailed() is true while the latest Save() attempt failed and false after a successful one (also
//   before any attempt, and again after Reload(), which starts as a new program would).
// - prefs.json is opened without following a link and without blocking, and only a regular file is
//   read: a link, FIFO, device, socket or folder of that name is treated as an unreadable file (below).
// - A prefs.json that cannot be read or parsed (also one nested deeper than Json::MaxDepth) is never
//   overwritten: loading logs an error naming it, renames it to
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
    static std::string ValueText(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool Save();
    static bool SaveFailed();
    static void Reload();
    // The text Save() would write for the store as it is now, put in `out` (whose storage is reused).
    static void Text(std::string& out);
};

}  // namespace engine
