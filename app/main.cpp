// emoji-shooter: runs the game headless.
//
// The program reads the authored content, starts the framework's start-up objects and the game scene
// (the boot fetches internet time, waits for the start-up gate and starts the first level), runs the
// requested frames, sends the quit callbacks, flushes the preference store and exits. Frames are paced
// in real time by the target frame rate, or with --fast stepped at 1/120 s without waiting (real and
// unscaled time included), so a seeded fast run is the same every time. Every way the run ends (its
// frames or seconds done, SIGINT, SIGTERM) sends the quit callbacks, so the records are saved; a
// signal ends the program with status 128 + its number. Content that does not load is reported and
// the program exits with status 1.
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "app/TouchReplay.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "_Game/Scripts/GameContent.h"
#include "velmora/Common/FrameworkStartup.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: emoji-shooter [--frames N | --seconds S] [--fast] [--seed S] [--offline | --time-server HOST:PORT]\n"
        "                     [--data-dir DIR] [--assets-dir DIR] [--help]\n"
        "\n"
        "Runs the game headless.\n"
        "  --frames N      run N frames, then quit\n"
        "  --seconds S     run for S seconds of the program's time, then quit (default 10)\n"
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
    double seconds = 10;
    bool fast = false;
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
        } else if (arg == "--fast") {
            fast = true;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!ParseWhole(value("--seed"), INT32_MIN, INT32_MAX, seed)) {
                std::fprintf(stderr, "emoji-shooter: --seed takes a whole number from %d to %d\n", INT32_MIN, INT32_MAX);
                return 2;
            }
            engine::Random::InitState(static_cast<std::int32_t>(seed));
        } else if (arg == "--offline") {
            velmora::DateTimeExtensions::SetOffline(true);
        } else if (arg == "--time-server") {
            const std::string_view server = value("--time-server");
            const auto colon = server.rfind(':');
            long long port = 0;
            if (colon == std::string_view::npos || colon == 0 ||
                !ParseWhole(server.substr(colon + 1), 1, 65535, port)) {
                std::fprintf(stderr, "emoji-shooter: --time-server takes HOST:PORT (a port from 1 to 65535)\n");
                return 2;
            }
            velmora::DateTimeExtensions::SetDaytimeServer(std::string(server.substr(0, colon)),
                                                          static_cast<std::uint16_t>(port));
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

    engine::World world;
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
    world.Boot(game::GameContent::GameSceneIndex);
    world.SendFocus(true);

    using Clock = std::chrono::steady_clock;
    constexpr double FastFrame = 1.0 / 120;
    const auto started = Clock::now();
    auto last = started;
    long long frame = 0;
    double elapsed = 0;  // the program's time: stepped time with --fast, real time otherwise
    while (!engine::Application::QuitRequested() && gSignal == 0) {
        if (frames >= 0 && frame >= frames) break;
        if (frames < 0 && elapsed >= seconds) break;
        if (replay) replay->FeedUntil(elapsed);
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
    }
    world.SendQuit();
    engine::PlayerPrefs::Save();
    engine::Log::Info("emoji-shooter: ran " + std::to_string(frame) + " frames");
    if (gSignal != 0) return 128 + gSignal;
    return 0;
}
