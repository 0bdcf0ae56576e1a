// emoji-shooter: runs the engine headless.
//
// The program reads the authored content, starts the framework's start-up objects and the game scene
// (the boot fetches internet time, waits for the start-up gate and starts the first level), runs the
// requested frames paced by the target frame rate, sends the quit callbacks, flushes the preference
// store and exits. Content that does not load is reported and the program exits with status 1.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/data/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "_Game/Scripts/GameContent.h"
#include "velmora/Common/FrameworkStartup.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: emoji-shooter [--frames N | --seconds S] [--data-dir DIR] [--assets-dir DIR] [--help]\n"
        "\n"
        "Runs the engine headless.\n"
        "  --frames N      run N frames, then quit\n"
        "  --seconds S     run for S seconds of real time, then quit (default 10)\n"
        "  --data-dir DIR  keep saved data in DIR (default: $EMOJI_SHOOTER_DATA_DIR, else\n"
        "                  $XDG_DATA_HOME/emoji-shooter, else ~/.local/share/emoji-shooter)\n"
        "  --assets-dir DIR  read the authored content from DIR (default: the source tree's assets)\n"
        "  --help          show this text");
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

    engine::World world;
    world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
    world.Boot(game::GameContent::GameSceneIndex);
    world.SendFocus(true);

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    long long frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (frames >= 0 && frame >= frames) break;
        if (frames < 0 && std::chrono::duration<double>(Clock::now() - started).count() >= seconds) break;
        const int fps = engine::Application::TargetFrameRate();
        if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
        const auto now = Clock::now();
        world.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frame;
    }
    world.SendQuit();
    engine::PlayerPrefs::Save();
    engine::Log::Info("emoji-shooter: ran " + std::to_string(frame) + " frames");
    return 0;
}
