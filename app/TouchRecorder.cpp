/*
 * Turns touch feed calls into JSON lines on disk. Open starts the file with the screen line,
 * Install hooks OnCall to the feed, and SetTime must come before each step because OnCall stamps
 * its records with the time held then. The screen, touch and end lines all pass through WriteLine,
 * whose first failure closes the file and turns later writes into no-ops.
 */
#include "app/TouchRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/data/Json.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace app {

namespace {

// The names must stay the ones PhaseOf in TouchReplay.cpp accepts; the empty string for None would
// be refused there.
const char* PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Stationary:
            return "stationary";
        case engine::TouchPhase::Ended:
            return "ended";
        case engine::TouchPhase::Canceled:
            return "canceled";
        case engine::TouchPhase::None:
            break;
    }
    return "";
}

}  // namespace

TouchRecorder::~TouchRecorder() {
    // The observer goes with its World; one that outlives this recorder must not call it.
    if (_installed && engine::World::Current()) engine::TouchFeed::SetObserver({});
    if (_file) std::fclose(_file);
}

bool TouchRecorder::Open(const std::filesystem::path& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    // The previous file is closed only once the new one is open, so a failed fopen leaves a
    // recording in progress as it was.
    if (_file) std::fclose(_file);
    _file = file;
    _path = path;
    _error.clear();
    nlohmann::ordered_json screen;
    screen["width"] = engine::Screen::Width();
    screen["height"] = engine::Screen::Height();
    screen["dpi"] = engine::Screen::Dpi();
    WriteLine(screen.dump());
    if (Failed()) {
        error = _error;
        return false;
    }
    return true;
}

void TouchRecorder::Install() {
    engine::TouchFeed::SetObserver([this](const engine::TouchFeedCall& call) { OnCall(call); });
    _installed = true;
}

void TouchRecorder::OnCall(const engine::TouchFeedCall& call) {
    if (call.HasPosition) _last[call.FingerId] = call.Position;
    // A finger that began at (10, 20) and then holds without a position is written at (10, 20).
    // The copy is taken before the erase below drops the lifted finger's entry.
    const engine::Vector2 at = _last[call.FingerId];
    if (call.Phase == engine::TouchPhase::Ended || call.Phase == engine::TouchPhase::Canceled)
        _last.erase(call.FingerId);
    nlohmann::ordered_json record;
    record["time"] = _now;
    record["finger"] = call.FingerId;
    record["phase"] = PhaseName(call.Phase);
    record["x"] = at.x;
    record["y"] = at.y;
    WriteLine(record.dump());
}

void TouchRecorder::Finish(double now) {
    nlohmann::ordered_json end;
    end["end"] = now;
    WriteLine(end.dump());
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void TouchRecorder::WriteLine(const std::string& line) {
    if (!_file || Failed()) return;
    // A short write may leave errno untouched, so it is zeroed to keep an older error out of the
    // message.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() &&
                         std::fputc('\n', _file) != EOF && std::fflush(_file) == 0;
    if (written) return;
    _error = "cannot write the recording '" + _path.string() +
             "': " + (errno != 0 ? std::strerror(errno) : "write failed");
    std::fclose(_file);
    _file = nullptr;
}

}  // namespace app
