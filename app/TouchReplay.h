#pragma once
// A recorded touch session, replayed into the engine's touch feed as a person's fingers would be.
//
// File (JSON lines, UTF-8):
//   line 1:       {"width": W, "height": H, "dpi": D}   the screen the touches were recorded on
//   every other:  {"time": T, "finger": F, "phase": P, "x": X, "y": Y}
//   last, maybe:  {"end": E}                             when the recorded run ended
// T is the program's time in seconds (stepped time with --fast) and never goes back; F a finger id
// of 0 or more; P one of "began", "moved", "stationary", "ended", "canceled"; X and Y pixels from the
// bottom-left corner. E is the program's time at which the recorded run stopped stepping (no earlier
// than the last T); a recording cut short (a run killed) has none. Blank lines are skipped.
//
// Rules:
// - Load reads and checks the whole file before anything is fed: a line that is not such a record,
//   a time that goes back, a finger that begins while down or moves, holds or lifts while up, or a
//   position off the recorded screen, or a line after the end line, is a TouchReplayError naming the
//   file and the line (where the JSON reader gives a position, its line is the file's line). The
//   touches of a file need not end: fingers still down at the end stay down.
// - The replay is over (Over) once every record has been fed, SettleSeconds of game time have passed
//   since the step that fed the last one (so what it set going can finish), and the program's time has
//   reached the end line's time, when there is one (so the replay runs as long as the recorded run).
// - FeedUntil(now) hands the feed, in file order, every record whose time is at most now and that
//   has not been fed; the feed shows them from the next Input phase on (see engine/input/Input.h).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace app {

class TouchReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TouchReplay {
public:
    // The engine's phases; a loaded record never holds None.
    using TouchPhase = engine::TouchPhase;
    struct Record {
        double Time = 0;
        int Finger = 0;
        TouchPhase Phase = TouchPhase::Began;
        engine::Vector2 Position;
    };

    static TouchReplay Load(const std::filesystem::path& file);
    static TouchReplay Read(const std::string& text, const std::string& fileName);

    static constexpr double SettleSeconds = 5;

    const engine::ScreenProfile& Screen() const { return _screen; }
    const std::vector<Record>& Records() const { return _records; }
    const std::optional<double>& End() const { return _end; }
    void FeedUntil(double now);
    bool Done() const { return _next == _records.size(); }
    // Called after each step with the program's time and the unscaled game time; true once over.
    bool Over(double now, double gameTime);

private:
    engine::ScreenProfile _screen;
    std::vector<Record> _records;
    std::optional<double> _end;
    std::size_t _next = 0;
    std::optional<double> _settleFrom;
};

}  // namespace app
