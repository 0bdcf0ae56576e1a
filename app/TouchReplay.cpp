/*
 * Parses a recording into memory, then plays it into the touch feed step by step. Load fetches the
 * text and Read checks it line by line, so a bad line throws before the caller has a replay to
 * feed. FeedUntil moves the cursor _next through the records, and Over watches that cursor to
 * learn when the last one has gone out. Over takes its settling start from the first call that
 * finds nothing left, so calling it late also ends the replay late.
 */
#include "app/TouchReplay.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/data/Json.h"
#include "engine/input/Input.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The value at `key`, which must be present and a number.
double Number(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number()) throw engine::JsonError("needs a number", key);
    const double value = found->get<double>();
    if (!std::isfinite(value)) throw engine::JsonError("needs a finite number", key);
    return value;
}

// A number that a float holds without becoming infinite.
float FloatNumber(const Json& record, const char* key) {
    const double value = Number(record, key);
    // The check is made on the double because converting a value outside float's range is
    // undefined: 1e39 is refused here, above the limit of about 3.4e38.
    if (std::fabs(value) > std::numeric_limits<float>::max()) throw engine::JsonError("is out of range", key);
    return static_cast<float>(value);
}

int WholeNumber(const Json& record, const char* key, int min) {
    const auto found = record.find(key);
    // A number written as 3.0 is parsed as floating point and refused, even though its value is
    // whole.
    if (found == record.end() || !found->is_number_integer())
        throw engine::JsonError("needs a whole number", key);
    const auto value = found->get<long long>();
    // The upper bound keeps the cast to int lossless. An unsigned value too big for long long
    // turns negative in the conversion and is caught by the lower bound, as both callers pass a
    // min of 0 or 1.
    if (value < min || value > 1'000'000'000) throw engine::JsonError("is out of range", key);
    return static_cast<int>(value);
}

TouchReplay::TouchPhase PhaseOf(const Json& record) {
    const auto found = record.find("phase");
    if (found == record.end() || !found->is_string()) throw engine::JsonError("needs a phase", "phase");
    const std::string& name = found->get_ref<const std::string&>();
    using P = TouchReplay::TouchPhase;
    if (name == "began") return P::Began;
    if (name == "moved") return P::Moved;
    if (name == "stationary") return P::Stationary;
    if (name == "ended") return P::Ended;
    if (name == "canceled") return P::Canceled;
    throw engine::JsonError("'" + name + "' is no phase (began, moved, stationary, ended, canceled)",
                            "phase");
}

}  // namespace

TouchReplay TouchReplay::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With ec given, a path that cannot be examined yields false instead of throwing, and the open
    // below reports the trouble.
    if (std::filesystem::is_directory(file, ec))
        throw TouchReplayError(file.string() + ": is a folder, not a recording of touches");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TouchReplayError(file.string() + ": cannot be read: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw TouchReplayError(file.string() + ": cannot be read to its end");
    return Read(text.str(), file.string());
}

TouchReplay TouchReplay::Read(const std::string& text, const std::string& fileName) {
    TouchReplay replay;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool haveScreen = false;
    // Fingers down after the lines read so far; the began and not-down checks compare each record
    // with it.
    std::set<int> down;
    while (std::getline(lines, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The result is a TouchReplayError, so one thrown inside the try passes the JsonError
        // handler and is not given a second file and line prefix.
        auto fail = [&](const std::string& why) {
            return TouchReplayError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        try {
            const Json record = engine::Json::Parse(line);
            if (!record.is_object()) throw engine::JsonError("a line must be one JSON object");
            if (replay._end) throw engine::JsonError("nothing may follow the end line");
            // An end line counts only after the screen line. As the first line, {"end": 3} is read
            // as a screen and fails for want of a width.
            if (haveScreen && record.contains("end")) {
                const double end = Number(record, "end");
                // Equality is allowed: after a last touch at 2.5, an end of 2.5 passes and 2.4 is
                // refused. With no touches the bound is 0.
                if (end < (replay._records.empty() ? 0 : replay._records.back().Time))
                    throw engine::JsonError("comes before the last touch", "end");
                replay._end = end;
                continue;
            }
            if (!haveScreen) {
                replay._screen.Width = WholeNumber(record, "width", 1);
                replay._screen.Height = WholeNumber(record, "height", 1);
                replay._screen.Dpi = FloatNumber(record, "dpi");
                if (replay._screen.Dpi < 0) throw engine::JsonError("must not be negative", "dpi");
                haveScreen = true;
                continue;
            }
            Record r;
            r.Time = Number(record, "time");
            r.Finger = WholeNumber(record, "finger", 0);
            r.Phase = PhaseOf(record);
            r.Position = {FloatNumber(record, "x"), FloatNumber(record, "y")};
            // Equal times are valid, since several calls can fall before one step: 1.5, 1.5
            // passes, but a following 1.4 does not.
            if (r.Time < 0 || (!replay._records.empty() && r.Time < replay._records.back().Time))
                throw engine::JsonError("goes back in time", "time");
            // Both edges count as on the screen: with a width of 1080, x = 1080 is accepted and
            // 1081 is not.
            if (r.Position.x < 0 || r.Position.x > static_cast<float>(replay._screen.Width))
                throw engine::JsonError("lies off the recorded screen", "x");
            if (r.Position.y < 0 || r.Position.y > static_cast<float>(replay._screen.Height))
                throw engine::JsonError("lies off the recorded screen", "y");
            const bool isDown = down.count(r.Finger) != 0;
            if (r.Phase == TouchPhase::Began && isDown)
                throw fail("finger " + std::to_string(r.Finger) + " begins while down");
            if (r.Phase != TouchPhase::Began && !isDown)
                throw fail("finger " + std::to_string(r.Finger) + " is not down");
            if (r.Phase == TouchPhase::Began) down.insert(r.Finger);
            // Once lifted or canceled, the same finger id may begin again later in the file.
            if (r.Phase == TouchPhase::Ended || r.Phase == TouchPhase::Canceled) down.erase(r.Finger);
            replay._records.push_back(r);
        } catch (const engine::JsonError& e) {
            // Each line is read as a text of its own, so the reader counts it as its line 1.
            std::string reason = e.Reason();
            const std::string own = "at line 1, column ";
            if (const auto at = reason.find(own); at != std::string::npos)
                reason.replace(at, own.size(), "at line " + std::to_string(number) + ", column ");
            throw fail(e.Path().empty() ? reason : e.Path() + ": " + reason);
        }
    }
    if (!haveScreen) throw TouchReplayError(fileName + ": has no screen line (width, height, dpi)");
    return replay;
}

bool TouchReplay::Over(double now, double gameTime) {
    if (!Done()) return false;
    // Set once and then kept, or the wait would restart on each call. If the last record is found
    // fed at game time 12, the wait is over at 17; an end line of 20 still holds the replay until
    // now reaches 20. A recording without touches starts settling at the first call.
    if (!_settleFrom) _settleFrom = gameTime;
    return gameTime - *_settleFrom >= SettleSeconds && (!_end || now >= *_end);
}

void TouchReplay::FeedUntil(double now) {
    // Read has ensured that times never go back, so the first later record ends the loop. With
    // records at 0.5, 0.5 and 0.6, a now of 0.5 feeds two and leaves the cursor on the third, so
    // repeating the call feeds nothing twice.
    for (; _next < _records.size() && _records[_next].Time <= now; ++_next) {
        const Record& r = _records[_next];
        switch (r.Phase) {
            case TouchPhase::Began:
                engine::TouchFeed::Begin(r.Finger, r.Position);
                break;
            case TouchPhase::Moved:
                engine::TouchFeed::Move(r.Finger, r.Position);
                break;
            case TouchPhase::Stationary:
                // Hold and Cancel take no position, so the recorded x and y are checked on loading
                // but not passed on here.
                engine::TouchFeed::Hold(r.Finger);
                break;
            case TouchPhase::Ended:
                engine::TouchFeed::End(r.Finger, r.Position);
                break;
            case TouchPhase::Canceled:
                engine::TouchFeed::Cancel(r.Finger);
                break;
            case TouchPhase::None:
                break;
        }
    }
}

}  // namespace app
