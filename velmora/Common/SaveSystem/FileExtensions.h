#pragma once
// Text files in the persistent data folder (engine::DataFolder::Path()).
//
// Contract:
// - Every fileName is a path relative to the persistent data folder and must stay inside it. A name that
//   is empty, absolute, contains a ".." part or a NUL character, or names a folder ("saves/", ".") is
//   refused: the call logs the error "Refused the file name ..." and does nothing (false, or empty text).
// - WriteToFile replaces the file's whole text atomically: the text goes to a temporary file in the same
//   folder, is flushed to disk and is then renamed over the file, so the file is always either the old
//   text or the new one. True on success; on failure logs "Failed to write to {0} with exception {1}"
//   (full path, the failure), leaves the old file as it was and returns false. The data folder itself is
//   created when missing; sub-folders named in fileName must already exist.
// - LoadFromFile creates a missing file empty first (a failure to create it is thrown to the caller),
//   then reads the whole text into result: true; on a read failure logs
//   "Failed to read from {0} with exception {1}", sets result to the empty text and returns false.
// - MoveFile returns false and changes nothing when the source file does not exist. Otherwise it renames
//   the source onto the destination in one atomic step that replaces an existing destination file (the
//   destination is never deleted first, so a failed move loses nothing) and returns true. On failure
//   logs "Failed to move file from {0} to {1} with exception {2}" (both full paths, the failure) and
//   returns false.
// - FileExists is true for an existing file (not a folder). DeleteFile deletes the file when it exists;
//   a failure to delete is thrown to the caller.
// - Main thread only.
#include <string>
#include <string_view>

class FileExtensions {
public:
    FileExtensions() = delete;

    static bool WriteToFile(std::string_view fileName, std::string_view fileContents);
    static bool LoadFromFile(std::string_view fileName, std::string& result);
    static bool MoveFile(std::string_view fileName, std::string_view newFileName);
    static bool FileExists(std::string_view fileName);
    static void DeleteFile(std::string_view fileName);
};
