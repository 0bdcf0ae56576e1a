/*
 * Checks reading a touch recording from JSON lines, feeding it into engine input by time, and
 * deciding when the replay is over. A recording starts with a screen line, goes on with touch
 * records in time order and may close with an end line. Feeding only hands records to the input,
 * so a test has to step a world before it can see a touch's phase. Malformed recordings are
 * refused with a message that starts with the file name and, where one line is to blame, its
 * number.
 */
#include "app/TouchReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace {

using app::TouchReplay;
using app::TouchReplayError;

// The screen line also bounds the touches: with a height of 1920, a y of 2000 is refused below.
const std::string Screen = R"({"width": 1080, "height": 1920, "dpi": 420})";

// An empty string becomes a blank line, which the reader skips but still counts in its line
// numbers.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(TouchReplay, RecordsAreFedWhenTheirTimeComesAndShowFromTheNextInputPhase) {
    TouchReplay replay = TouchReplay::Read(
        Lines({Screen, "", R"({"time": 0.5, "finger": 0, "phase": "began", "x": 100, "y": 200})",
               R"({"time": 0.5, "finger": 0, "phase": "moved", "x": 150, "y": 250})",
               R"({"time": 1.0, "finger": 0, "phase": "ended", "x": 160, "y": 260})"}),
        "drag.jsonl");
    EXPECT_EQ(replay.Screen().Width, 1080);
    EXPECT_EQ(replay.Screen().Height, 1920);
    EXPECT_EQ(replay.Screen().Dpi, 420.0f);
    ASSERT_EQ(replay.Records().size(), 3u);

    testsupport::TestWorld world;
    // The first record is due at 0.5, so nothing is fed yet.
    replay.FeedUntil(0.49);
    world.StepFrames(1);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    replay.FeedUntil(0.5);  // the begin and the move of one frame: the move waits a frame
    world.StepFrames(1);
    engine::Touch touch;
    ASSERT_TRUE(engine::Input::TryGetTouch(0, touch));
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Began);
    world.StepFrames(1);
    ASSERT_TRUE(engine::Input::TryGetTouch(0, touch));
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Moved);
    EXPECT_EQ(touch.Position, (engine::Vector2{150, 250}));
    EXPECT_FALSE(replay.Done());
    // Done turns true as soon as the last record is fed, although the Ended phase shows only after
    // the next step.
    replay.FeedUntil(5);
    EXPECT_TRUE(replay.Done());
    world.StepFrames(1);
    ASSERT_TRUE(engine::Input::TryGetTouch(0, touch));
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Ended);
}

TEST(TouchReplay, ABadFileIsRefusedNamingTheFileAndLine) {
    const std::string began = R"({"time": 1, "finger": 0, "phase": "began", "x": 1, "y": 1})";
    // The message is the expected start of the error, not all of it.
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "t.jsonl: has no screen line"},
        {{R"({"width": 0, "height": 10, "dpi": 1})"}, "t.jsonl:1: width: is out of range"},
        {{Screen, "", "{\"time\": 1, x}"},
         "t.jsonl:3: not valid JSON text: [json.exception.parse_error.101] parse error at line 3, column "
         "13: "},
        {{Screen, "[1, 2]"}, "t.jsonl:2: a line must be one JSON object"},
        {{Screen, R"({"finger": 0, "phase": "began", "x": 1, "y": 1})"}, "t.jsonl:2: time: needs a number"},
        {{Screen, R"({"time": 1, "finger": 0, "phase": "up", "x": 1, "y": 1})"},
         "t.jsonl:2: phase: 'up' is no phase"},
        {{Screen, R"({"time": 1, "finger": -1, "phase": "began", "x": 1, "y": 1})"},
         "t.jsonl:2: finger: is out of range"},
        {{Screen, R"({"time": 1, "finger": 0, "phase": "began", "x": 1, "y": 2000})"},
         "t.jsonl:2: y: lies off the recorded screen"},
        {{Screen, began, R"({"time": 0.5, "finger": 0, "phase": "ended", "x": 1, "y": 1})"},
         "t.jsonl:3: time: goes back in time"},
        {{Screen, began, began}, "t.jsonl:3: finger 0 begins while down"},
        {{Screen, R"({"time": 1, "finger": 3, "phase": "moved", "x": 1, "y": 1})"},
         "t.jsonl:2: finger 3 is not down"},
        {{R"({"width": 10, "height": 10, "dpi": 1e39})"}, "t.jsonl:1: dpi: is out of range"},
        {{Screen, R"({"time": 1, "finger": 0, "phase": "began", "x": -1e39, "y": 1})"},
         "t.jsonl:2: x: is out of range"},
        {{Screen, began, R"({"end": 0.5})"}, "t.jsonl:3: end: comes before the last touch"},
        {{Screen, R"({"end": 2})", began}, "t.jsonl:3: nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        try {
            TouchReplay::Read(Lines(c.lines), "t.jsonl");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const TouchReplayError& e) {
            // Finding the message at position 0 is a starts-with check, so the JSON library's own
            // wording may follow it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(TouchReplay::Load("/nonexistent/touches.jsonl"), TouchReplayError);
    try {
        // A folder exists, so it gets a message of its own, unlike the missing path above.
        TouchReplay::Load("/");
        ADD_FAILURE() << "a folder was taken for a recording";
    } catch (const TouchReplayError& e) {
        EXPECT_EQ(std::string(e.what()), "/: is a folder, not a recording of touches");
    }
}

// Over once the last record is fed, the settle time has passed after the step that fed it, and the
// recorded run's end is reached.
TEST(TouchReplay, AReplayIsOverAfterItsLastTouchHasSettledAndItsRecordedEnd) {
    const std::string touch = R"({"time": 1, "finger": 0, "phase": "began", "x": 1, "y": 1})";
    struct Case {
        std::string end;
        double overAt;  // the program's time, which here runs with the game time
    };
    // The later of the two limits decides. An end at 3 changes nothing because the touch at 1 is
    // still settling, while an end at 20 outlasts the settling. An empty end adds just a blank
    // line.
    for (const Case& c :
         {Case{"", 1 + TouchReplay::SettleSeconds}, Case{R"({"end": 3})", 1 + TouchReplay::SettleSeconds},
          Case{R"({"end": 20})", 20}}) {
        SCOPED_TRACE(c.end);
        TouchReplay replay = TouchReplay::Read(Lines({Screen, touch, c.end}), "t.jsonl");
        testsupport::TestWorld world;
        double now = 0;
        // Steps of 0.5 are exact in binary, so the times can be compared for equality. A replay
        // that is never over leaves now at 30, which matches no case.
        for (; now < 30; now += 0.5) {
            replay.FeedUntil(now);
            // Both clocks are given the same value, and no frame is stepped: being over depends on
            // the times alone.
            if (replay.Over(now, now)) break;
        }
        EXPECT_EQ(now, c.overAt);
    }
    TouchReplay empty = TouchReplay::Read(Lines({Screen}), "t.jsonl");
    EXPECT_FALSE(empty.Over(0, 0));
    EXPECT_FALSE(empty.Over(4.9, 4.9));
    EXPECT_TRUE(empty.Over(5, 5)) << "a recording with no touch settles from the start";
}

}  // namespace
