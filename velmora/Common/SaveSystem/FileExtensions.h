#pragma once
// Text files in the persistent data folder (engine::DataFolder::Path()).
//
// Contract:
// - Every fileName is a path relative to the persistent data folder and must stay inside it. A name that
//   is empty, absolute, contains a ".." part or a NUL character, or names a folder ("saves/", ".") is
//   refused: the call logs the error "Refused the file name ..." and does nothing (false, or empty text).
// - Names are resolved beneath the data folder, one part at a time from the open folder, without following
//   a link in any part (see engine/data/DataFile.h): a sub-folder that is a symbolic link (or no folder)
//   fails the call as a missing one would, so no name reaches outside the data folder. A link at the
//   name itself is never followed either: a write replaces the link, never its target.
// - Every call first takes the data folder's lock (engine::DataFolder::Lock); while another instance of
//   the program holds it, the call touches nothing and fails as it would for a missing folder (the
//   refusal is logged).
// - WriteToFile replaces the file's whole text atomically: the text goes to a new temporary file in the
//   same folder (created exclusively, under a name of this process's own; the ones a killed write of the
//   same file left there are deleted first, by their exact names), is flushed to disk and is then renamed
//   over the file, so the file is always either the old text or the new one. True on success; on failure
//   logs "Failed to write to {0} with exception {1}" (full path, the failure), leaves the old file as it
//   was and returns false. The data folder itself is created when missing; sub-folders named in fileName must
//   already exist.
// - LoadFromFile creates a missing file empty first (a failure to create it, or a folder of that name, is
//   thrown to the caller), then reads the whole text into result: true; on a read failure logs
//   "Failed to read from {0} with exception {1}", sets result to the empty text and returns false.
//   The file is opened without following a link and without blocking, and only a regular file is read:
//   a link, FIFO, device or socket of that name is moved aside to "<name>.corrupt-<UTC time>[-<n>]" (the
//   log line names it) and the call fails as a read failure does; the next call starts an empty file.
// - MoveFile returns false and changes nothing when the source file does not exist. Otherwise it renames
//   the source onto the destination in one atomic step that replaces an existing destination file (the
//   destination is never deleted first, so a failed move loses nothing) and returns true. On failure
//   logs "Failed to move file from {0} to {1} with exception {2}" (both full paths, the failure) and
//   returns false.
// - FileExists is true for an existing regular file (not a folder, not a link). DeleteFile deletes the file
// when it exists;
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
