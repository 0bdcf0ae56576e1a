// emoji-shooter: runs the game headless.
//
// The program reads its options (app/ProgramOptions.h), the authored content, starts the framework's
// start-up objects and the game scene (the boot fetches internet time, waits for the start-up gate and
// starts the first level), runs the frames, sends the quit callbacks, flushes the preference store and
// exits. With --autoplay a player stand-in (app/AutoPlayer.h) plays through the touch feed; --input
// replays recorded touches instead (app/TouchReplay.h) and the run ends when the replay is over; with neither
// the frames run with no input. --record writes the run's touches in the replay's format
// (app/TouchRecorder.h). The game scene's ad adapters and analytics wrappers run on the SDK stand-ins,
// which --ads and --remote-config set on the World right after it is made. A headless display
// (app/HeadlessDisplay.h) sets the screen and makes the main camera; the UI is laid out by its authored
// rectangles. One line per level and a summary go to standard output (app/RunMonitor.h); --events writes the
// event log as JSON lines. Frames are paced in real time by the target frame rate, or with --fast stepped at
// 1/120 s without waiting (real and unscaled time included), so a seeded fast run is the same every time.
//
// Endings:
// - Every way the run ends (its frames or seconds done, --levels won, the recording played, no
//   progress, a signal) sends the quit callbacks and saves, so the records are kept.
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (standard output or error closed by the reader) end
//   the run that way, with status 128 + the signal's number.
// - A run in which no target is ticked and no level won for RunMonitor::StallSeconds of game time
//   stops with a message and status 1 (not while a recording plays: it ends by itself). A write to
//   the --events or --record file that fails stops the run with a message and status 1.
// - When the store could not be saved (its latest save, the one at the quit, failed), the program
//   ends, however the run ended, with status 3 and a last line saying that progress was not saved.
// - Bad options, a bad recording, a bad --remote-config file, or an output file (--events, --record) that
// lies inside the data
//   folder (links and relative paths resolved): status 2, before anything is read or written. A data
//   folder that cannot be used, or content that does not load: status 1.
// - Nothing escapes main: a failure that nothing else handles prints one line naming it, status 1.
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "_Game/Scripts/GameContent.h"
#include "app/AutoPlayer.h"
#include "app/FilePaths.h"
#include "app/Guarded.h"
#include "app/HeadlessDisplay.h"
#include "app/ProgramOptions.h"
#include "app/RunMonitor.h"
#include "app/TouchRecorder.h"
#include "app/TouchReplay.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"
#include "velmora/_Game/Vendors/VendorTypes.h"

namespace {

namespace fs = std::filesystem;

constexpr double FastFrame = 1.0 / 120;

volatile sig_atomic_t gSignal = 0;
extern "C" void OnSignal(int signal) {
    gSignal = signal;
}

void CatchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    // Blocking calls (a time server's reply, a write) go on; the loop sees the flag after the frame.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t unblock;
    sigemptyset(&unblock);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&unblock, signal);
    }
    // A parent may hand down a mask that blocks them; they must still end the run.
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
}

void Say(const std::string& text) {
    std::fprintf(stderr, "emoji-shooter: %s\n", text.c_str());
}

// Output files must not land inside the data folder: they would overwrite the saved records or be
// taken for the store's own temporary files. The same file twice would be written by two writers.
bool CheckOutputPaths(const app::ProgramOptions& o, const fs::path& dataFolder) {
    const auto folder = app::Resolve(dataFolder);
    if (!folder) {
        Say("the data folder " + dataFolder.string() + " leads into a loop of symbolic links");
        return false;
    }
    std::optional<fs::path> events, record, input;
    const struct {
        const char* option;
        const fs::path& given;
        std::optional<fs::path>& resolved;
        bool written;
    } files[] = {{"--events", o.Events, events, true},
                 {"--record", o.Record, record, true},
                 {"--input", o.Input, input, false}};
    for (const auto& file : files) {
        if (file.given.empty()) continue;
        file.resolved = app::Resolve(file.given);
        if (!file.resolved) {
            Say(std::string(file.option) + " " + file.given.string() +
                " leads into a loop of symbolic links");
            return false;
        }
        if (file.written && app::IsWithin(*file.resolved, *folder)) {
            Say(std::string(file.option) + " " + file.given.string() + " lies inside the data folder " +
                folder->string() + "; write it elsewhere");
            return false;
        }
    }
    if (events && record && *events == *record) {
        Say("--events and --record name the same file " + events->string());
        return false;
    }
    for (const auto& [option, output] : {std::pair{"--record", &record}, std::pair{"--events", &events}}) {
        if (*output && input && **output == *input) {
            Say(std::string(option) + " would overwrite the recording --input plays, " + input->string());
            return false;
        }
    }
    return true;
}

struct RunEnd {
    int Status = 0;
    bool SaveFailed = false;
};

RunEnd Play(const app::ProgramOptions& o, std::optional<app::TouchReplay>& replay,
            const std::map<std::string, std::string>& remoteValues) {
    RunEnd end;
    // The World is made before the monitor, whose event sink it holds; the settings that belong to the
    // World are given right after it is made, before it boots. The display sets the screen (a
    // recording's own, or the default phone) before the recorder writes it down.
    engine::World world;
    o.Apply(remoteValues);
    app::HeadlessDisplay::Install(world, replay ? replay->Screen() : engine::ScreenProfile{});
    app::RunMonitor monitor(stdout);
    if (!o.Events.empty()) {
        std::string error;
        if (!monitor.OpenEvents(o.Events, error)) {
            Say(error);
            end.Status = 1;
            return end;
        }
    }
    std::optional<app::TouchRecorder> recorder;
    if (!o.Record.empty()) {
        std::string error;
        if (!recorder.emplace().Open(o.Record, error)) {
            Say(error);
            end.Status = 1;
            return end;
        }
    }
    std::optional<app::AutoPlayer> player;
    if (o.Autoplay) player.emplace();

    if (recorder) recorder->Install();
    // The loading screen comes first and opens the game scene behind itself.
    world.RegisterScene(game::GameContent::LoadingSceneIndex, "Loading",
                        &game::GameContent::BuildLoadingScene);
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
    world.Boot(game::GameContent::LoadingSceneIndex);
    world.SendFocus(true);

    using Clock = std::chrono::steady_clock;
    const std::optional<double> limit = o.TimeLimit();
    const auto started = Clock::now();
    auto last = started;
    long long frame = 0;
    double elapsed = 0;  // the program's time: stepped time with --fast, real time otherwise
    auto failOutput = [&](const std::string& error) {
        Say(error + "; stopping");
        end.Status = 1;
    };
    while (!engine::Application::QuitRequested() && gSignal == 0) {
        if (o.Frames && frame >= *o.Frames) break;
        if (limit && elapsed >= *limit) break;
        if (o.Levels && monitor.Won() >= *o.Levels) break;
        if (replay && replay->Over(elapsed, engine::Time::UnscaledTimeAsDouble())) break;
        if (monitor.EventsFailed()) {
            failOutput(monitor.EventsError());
            break;
        }
        if (recorder && recorder->Failed()) {
            failOutput(recorder->Error());
            break;
        }
        if (!replay && monitor.Stalled()) {
            Say("no progress (no target ticked, no level won) for " +
                std::to_string(static_cast<int>(app::RunMonitor::StallSeconds)) +
                " s of game time; stopping");
            end.Status = 1;
            break;
        }
        if (recorder) recorder->SetTime(elapsed);
        if (replay) replay->FeedUntil(elapsed);
        if (player) player->Step();
        if (o.Fast) {
            world.Step(FastFrame);
            elapsed = static_cast<double>(frame + 1) * FastFrame;
        } else {
            const int fps = engine::Application::TargetFrameRate();
            if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            const auto now = Clock::now();
            world.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            elapsed = std::chrono::duration<double>(now - started).count();
        }
        ++frame;
        monitor.AfterFrame();
    }
    if (recorder) recorder->Finish(elapsed);
    monitor.Finish();
    world.SendQuit();
    engine::PlayerPrefs::Save();
    end.SaveFailed = engine::PlayerPrefs::SaveFailed();
    // The quit callbacks may log events too.
    if (end.Status == 0 && monitor.EventsFailed()) failOutput(monitor.EventsError());
    engine::Log::Info("emoji-shooter: ran " + std::to_string(frame) + " frames");
    return end;
}

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    app::ProgramOptions::Result parsed = app::ProgramOptions::Parse(args, EMOJI_SHOOTER_ASSETS_DIR);
    if (parsed.Kind == app::ProgramOptions::Outcome::Help) {
        std::fputs(parsed.Text.c_str(), stdout);
        return 0;
    }
    if (parsed.Kind == app::ProgramOptions::Outcome::Error) {
        Say(parsed.Text + " (see --help)");
        return 2;
    }
    const app::ProgramOptions& o = parsed.Options;
    CatchEndingSignals();

    if (!o.DataDir.empty()) engine::DataFolder::SetPath(o.DataDir);
    const fs::path dataFolder = engine::DataFolder::Path();
    if (!CheckOutputPaths(o, dataFolder)) return 2;
    std::optional<app::TouchReplay> replay;
    if (!o.Input.empty()) {
        try {
            replay = app::TouchReplay::Load(o.Input);
        } catch (const app::TouchReplayError& e) {
            Say(e.what());
            return 2;
        }
    }

    std::map<std::string, std::string> remoteValues;
    if (!o.RemoteConfig.empty()) {
        std::string error;
        if (!app::ProgramOptions::ReadRemoteConfig(o.RemoteConfig, remoteValues, error)) {
            Say(error);
            return 2;
        }
    }

    if (const auto link = app::DanglingLink(dataFolder)) {
        Say("cannot use the data folder " + dataFolder.string() + ": " + *link);
        return 1;
    }
    if (!engine::DataFolder::Ensure()) return 1;
    // One program per data folder: a second start is refused at once rather than made to wait, so it can
    // never race the first over the saved data.
    if (!engine::DataFolder::Lock()) {
        Say("another instance is already running on the data folder " + dataFolder.string() +
            "; close it first or choose another folder with --data-dir");
        return 1;
    }

    velmora::FrameworkStartup::Install();
    game::GameContent::RegisterTypes();
    // The game scene carries the ad adapters and the analytics wrappers, which the game does not link.
    velmora::VendorTypes::Register();
    velmora::FireBaseTypes::Register();
    try {
        game::GameContent::Load(o.AssetsDir);
    } catch (const game::GameContentError& e) {
        Say(e.what());
        return 1;
    }

    const RunEnd end = Play(o, replay, remoteValues);
    // Said last, after everything the run's objects write as they go.
    if (end.SaveFailed) {
        Say("progress was not saved (see the error above)");
        return 3;
    }
    if (gSignal != 0) return 128 + gSignal;
    return end.Status;
}

}  // namespace

int main(int argc, char** argv) {
    return app::Guarded([&] { return Run(argc, argv); }, stderr);
}
