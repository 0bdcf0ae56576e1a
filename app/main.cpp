// emoji-shooter: runs the game headless.
//
// The program reads the authored content, starts the framework's start-up objects and the game scene
// (the boot fetches internet time, waits for the start-up gate and starts the first level), runs the
// requested frames, sends the quit callbacks, flushes the preference store and exits. With --autoplay a
// player stand-in (app/AutoPlayer.h) plays through the touch feed; --input replays recorded touches
// instead; with neither the frames run with no input. A headless display (app/HeadlessDisplay.h) gives
// the HUD its places on the screen and makes the main camera. One line per level and a summary go to
// standard output (app/RunMonitor.h); --events writes the event log as JSON lines. Frames are paced
// in real time by the target frame rate, or with --fast stepped at 1/120 s without waiting (real and
// unscaled time included), so a seeded fast run is the same every time. Every way the run ends (its
// frames or seconds done, --levels won, no progress, SIGINT, SIGTERM) sends the quit callbacks, so the
// records are saved; a signal ends the program with status 128 + its number. A run in which no
// target is ticked and no level won for RunMonitor::StallSeconds of game time stops with a message
// and status 1, as does content that does not load.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "_Game/Scripts/GameContent.h"
#include "app/AutoPlayer.h"
#include "app/HeadlessDisplay.h"
#include "app/RunMonitor.h"
#include "app/TouchReplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/FrameworkStartup.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: emoji-shooter [--frames N | --seconds S] [--levels N] [--autoplay | --input FILE] [--fast]\n"
        "                     [--seed S] [--offline | --time-server HOST:PORT] [--events FILE]\n"
        "                     [--data-dir DIR] [--assets-dir DIR] [--help]\n"
        "\n"
        "Runs the game headless.\n"
        "  --frames N      run N frames, then quit\n"
        "  --seconds S     run for S seconds of the program's time, then quit (default 10; no limit\n"
        "                  with --levels or --input)\n"
        "  --levels N      quit once N levels are won\n"
        "  --autoplay      a player stand-in plays the levels through the touch feed\n"
        "  --events FILE   write the game's events to FILE as JSON lines as they happen\n"
        "  --fast          step frames of 1/120 s without waiting for the clock (the program's time is\n"
        "                  the stepped time)\n"
        "  --seed S        seed every random draw with the whole number S\n"
        "  --offline       the trusted clock takes the device clock at once, with no connection\n"
        "  --time-server HOST:PORT  ask this Daytime server for the internet time\n"
        "  --input FILE    replay the recorded touches of FILE (JSON lines, see app/TouchReplay.h)\n"
        "  --data-dir DIR  keep saved data in DIR (default: $EMOJI_SHOOTER_DATA_DIR, else\n"
        "                  $XDG_DATA_HOME/emoji-shooter, else ~/.local/share/emoji-shooter)\n"
        "  --assets-dir DIR  read the authored content from DIR (default: the source tree's assets)\n"
        "  --help          show this text");
}

volatile std::sig_atomic_t gSignal = 0;
extern "C" void OnSignal(int signal) {
    gSignal = signal;
}

// A whole number in [min, max], written in decimal with an optional minus sign.
bool ParseWhole(std::string_view text, long long min, long long max, long long& out) {
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0 && out >= min && out <= max;
}

bool ParseNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = -1;
    std::optional<double> seconds;
    long long levels = -1;
    bool fast = false;
    bool autoplay = false;
    bool offline = false;
    std::optional<std::pair<std::string, std::uint16_t>> timeServer;  // HOST, PORT
    std::string events;
    std::optional<app::TouchReplay> replay;
    std::string assets = EMOJI_SHOOTER_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "emoji-shooter: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--frames") {
            if (!ParseNumber(value("--frames"), number) || number > 1e18 || number != std::floor(number)) {
                std::fprintf(stderr, "emoji-shooter: --frames takes a whole number of 0 or more\n");
                return 2;
            }
            frames = static_cast<long long>(number);
        } else if (arg == "--seconds") {
            if (!ParseNumber(value("--seconds"), number)) {
                std::fprintf(stderr, "emoji-shooter: --seconds takes a number of 0 or more\n");
                return 2;
            }
            seconds = number;
        } else if (arg == "--levels") {
            if (!ParseWhole(value("--levels"), 0, INT32_MAX, levels)) {
                std::fprintf(stderr, "emoji-shooter: --levels takes a whole number of 0 or more\n");
                return 2;
            }
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--events") {
            events = value("--events");
        } else if (arg == "--fast") {
            fast = true;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!ParseWhole(value("--seed"), INT32_MIN, INT32_MAX, seed)) {
                std::fprintf(stderr, "emoji-shooter: --seed takes a whole number from %d to %d\n", INT32_MIN,
                             INT32_MAX);
                return 2;
            }
            engine::Random::InitState(static_cast<std::int32_t>(seed));
        } else if (arg == "--offline") {
            offline = true;
        } else if (arg == "--time-server") {
            const std::string_view server = value("--time-server");
            const auto colon = server.rfind(':');
            long long port = 0;
            if (colon == std::string_view::npos || colon == 0 ||
                !ParseWhole(server.substr(colon + 1), 1, 65535, port)) {
                std::fprintf(stderr,
                             "emoji-shooter: --time-server takes HOST:PORT (a port from 1 to 65535)\n");
                return 2;
            }
            timeServer.emplace(std::string(server.substr(0, colon)), static_cast<std::uint16_t>(port));
        } else if (arg == "--input") {
            try {
                replay = app::TouchReplay::Load(value("--input"));
            } catch (const app::TouchReplayError& e) {
                std::fprintf(stderr, "emoji-shooter: %s\n", e.what());
                return 2;
            }
        } else if (arg == "--data-dir") {
            engine::DataFolder::SetPath(value("--data-dir"));
        } else if (arg == "--assets-dir") {
            assets = value("--assets-dir");
        } else {
            std::fprintf(stderr, "emoji-shooter: unknown option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (autoplay && replay) {
        std::fprintf(stderr, "emoji-shooter: --autoplay and --input cannot be used together\n");
        return 2;
    }
    // Runs that end by play (levels won, or a recording) have no time limit unless one is asked for.
    if (!seconds && levels < 0 && !replay) seconds = 10;
    if (!engine::DataFolder::Ensure()) return 1;
    // One program per data folder: a second start is refused at once rather than made to wait, so it can
    // never race the first over the saved data.
    if (!engine::DataFolder::Lock()) {
        std::fprintf(stderr,
                     "emoji-shooter: another instance is already running on the data folder %s; "
                     "close it first or choose another folder with --data-dir\n",
                     engine::DataFolder::Path().c_str());
        return 1;
    }

    velmora::FrameworkStartup::Install();
    game::GameContent::RegisterTypes();
    try {
        game::GameContent::Load(assets);
    } catch (const game::GameContentError& e) {
        std::fprintf(stderr, "emoji-shooter: %s\n", e.what());
        return 1;
    }

    if (replay) engine::Screen::SetProfile(replay->Screen());
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The World is made before the monitor, whose event sink it holds; the time settings belong to the
    // World and are set right after it is made, before it boots.
    engine::World world;
    if (offline) velmora::DateTimeExtensions::SetOffline(true);
    if (timeServer) velmora::DateTimeExtensions::SetDaytimeServer(timeServer->first, timeServer->second);
    app::RunMonitor monitor(stdout);
    if (!events.empty()) {
        std::string error;
        if (!monitor.OpenEvents(events, error)) {
            std::fprintf(stderr, "emoji-shooter: %s\n", error.c_str());
            return 1;
        }
    }
    std::optional<app::AutoPlayer> player;
    if (autoplay) player.emplace();

    app::HeadlessDisplay::Install(world);
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
    world.Boot(game::GameContent::GameSceneIndex);
    world.SendFocus(true);

    using Clock = std::chrono::steady_clock;
    constexpr double FastFrame = 1.0 / 120;
    const auto started = Clock::now();
    auto last = started;
    long long frame = 0;
    double elapsed = 0;  // the program's time: stepped time with --fast, real time otherwise
    int status = 0;
    while (!engine::Application::QuitRequested() && gSignal == 0) {
        if (frames >= 0 && frame >= frames) break;
        if (frames < 0 && seconds && elapsed >= *seconds) break;
        if (levels >= 0 && monitor.Won() >= levels) break;
        if (monitor.Stalled()) {
            std::fprintf(
                stderr,
                "emoji-shooter: no progress (no target ticked, no level won) for %.0f s of game time; "
                "stopping\n",
                app::RunMonitor::StallSeconds);
            status = 1;
            break;
        }
        if (replay) replay->FeedUntil(elapsed);
        if (player) player->Step();
        if (fast) {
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
    monitor.Finish();
    world.SendQuit();
    engine::PlayerPrefs::Save();
    engine::Log::Info("emoji-shooter: ran " + std::to_string(frame) + " frames");
    if (gSignal != 0) return 128 + gSignal;
    return status;
}
