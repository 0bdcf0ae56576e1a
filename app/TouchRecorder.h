#pragma once
// Writes the touches of a run in the format TouchReplay reads (see app/TouchReplay.h), so that
// replaying the file feeds the same calls at the same moments and plays the same game.
//
// Rules:
// - Open(path) creates (or truncates) the file and writes the screen line of the current screen
//   (engine::Screen). Install() then observes the current World's touch feed (TouchFeed::SetObserver):
//   every accepted feed call is written at once as one record line, in call order, with the time last
//   given to SetTime (the program's time at which the caller is about to step the World; the replay
//   feeds a record at the first step whose time reaches it). Each line is flushed, so a run that is
//   killed keeps the touches made so far.
// - A call without a position (End without one, Cancel, Hold) is written with the finger's last
//   position, which is where such a call leaves the touch; the replay gives it back to the feed.
// - Numbers are written as the shortest decimal that reads back as the same value, so times and
//   positions come back exactly.
// - Finish(now) writes the end line with the program's time at which the run stopped stepping; no
//   record follows it.
// - A write that fails stops the recording: Failed() holds from then on and Error() says what
//   failed; nothing more is written. Destruction removes the observer and closes the file.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace app {

class TouchRecorder {
public:
    TouchRecorder() = default;
    ~TouchRecorder();
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    // False with a message in error when the file cannot be written.
    bool Open(const std::filesystem::path& path, std::string& error);
    void Install();
    void SetTime(double now) { _now = now; }
    void Finish(double now);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    void OnCall(const engine::TouchFeedCall& call);
    void WriteLine(const std::string& line);

    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    std::string _error;
    double _now = 0;
    std::map<int, engine::Vector2> _last;
    bool _installed = false;
};

}  // namespace app
