#pragma once
// Application-wide settings and the program's link to the operating system's life cycle.
//
// Contract:
// - TargetFrameRate is read by the program's frame driver (the engine itself never sleeps); -1 means
//   "as fast as possible". Default 60.
// - Quit() only raises a request: the program's loop sees QuitRequested(), sends the quit callbacks
//   (World::SendQuit) and ends. IsQuitting() is true from World::SendQuit on.
// - Version() is the application's version text ("1.0.0" unless set).
// - PersistentDataPath() is the program's data folder (see DataFolder.h).
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static const std::string& Version() { return _version; }
    static void SetVersion(std::string version) { _version = std::move(version); }
    static RuntimePlatform Platform() { return _platform; }
    static void SetPlatform(RuntimePlatform platform) { _platform = platform; }
    static bool IsMobilePlatform() {
        return _platform == RuntimePlatform::Android || _platform == RuntimePlatform::IPhonePlayer;
    }
    static std::string PersistentDataPath();
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    static void ResetQuitRequest() { _quitRequested = false; }
    static bool IsQuitting();

private:
    static inline int _targetFrameRate = 60;
    static inline std::string _version = "1.0.0";
    static inline RuntimePlatform _platform = RuntimePlatform::Android;
    static inline bool _quitRequested = false;
};

}  // namespace engine
