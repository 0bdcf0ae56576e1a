#pragma once
// The program's data folder: where everything that outlives a run (preferences, saved files) is kept.
//
// Contract:
// - Path() is the folder in use, always an absolute path. It is the path chosen with SetPath() when there
//   is one, else the default, worked out from the environment at each call:
//     1. EMOJI_SHOOTER_DATA_DIR, when set and not empty;
//     2. $XDG_DATA_HOME/emoji-shooter, when XDG_DATA_HOME is set to an absolute path (a relative or empty
//        value is ignored, as the XDG base-directory rules require);
//     3. $HOME/.local/share/emoji-shooter, when HOME is set and not empty;
//     4. ./emoji-shooter-data, relative to the working directory.
//   A relative choice (from SetPath or step 1) is made absolute against the working directory of the
//   moment it is taken, so a later change of directory does not move the data.
// - SetPath(path) chooses the folder (the program passes its --data-dir option here); an empty path
//   drops the choice, like Reset(). Neither creates anything on disk.
// - Ensure() creates the folder and any missing parents. It returns true when the folder exists
//   afterwards; on failure (a parent is a file, no permission, ...) it logs an error and returns false.
//   It never throws.
// - Readers of the folder (PlayerPrefs) take Path() when they load; choosing another folder later does
//   not move what they have already loaded.
// - One program per data folder. Lock(folder) takes an exclusive advisory lock (flock) on the folder
//   itself, held by this process until Unlock() or exit, and returns true while it is held; nothing is
//   written into the folder for it. A folder whose lock another process holds is refused at once, never
//   waited for: Lock logs the error "Refused the data folder <path>: another instance of the program is
//   using it" and returns false, and the caller must neither read nor write there (PlayerPrefs and
//   FileExtensions follow this; the program reports it and exits). The folder must exist (Ensure);
//   one that is missing or cannot be opened is logged and refused too. A file system without advisory
//   locks is used unlocked, with a warning.
// - Lock is cheap once held (a stat to see that the folder is still the one locked; a folder removed and
//   made anew is locked anew), so every user of the folder calls it before each use.
// - Lock deletes nothing: the temporary files a killed run may have left are removed by their writers,
//   each by its own exact names in the folder where it writes them (PlayerPrefs at load, FileExtensions
//   before it writes the same file again), so no other program's file under the data folder is touched.
// - Unlock() closes this process's lock descriptors (tests use it between folders; a later Lock takes the
//   lock again). It never touches a lock that another process holds.
// - All calls are thread-safe.
#include <filesystem>

namespace engine {

class DataFolder {
public:
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& path);
    // Forgets any chosen path: Path() goes back to the default.
    static void Reset();
    // The folder the environment gives, ignoring any chosen path.
    static std::filesystem::path DefaultPath();
    static bool Ensure();

    static bool Lock();
    static bool Lock(const std::filesystem::path& folder);
    static void Unlock();
};

}  // namespace engine
