#include "app/TouchReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace {

using app::TouchReplay;
using app::TouchReplayError;

const std::string Screen = R"({"width": 1080, "height": 1920, "dpi": 420})";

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
    replay.FeedUntil(5);
    EXPECT_TRUE(replay.Done());
    world.StepFrames(1);
    ASSERT_TRUE(engine::Input::TryGetTouch(0, touch));
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Ended);
}

TEST(TouchReplay, ABadFileIsRefusedNamingTheFileAndLine) {
    const std::string began = R"({"time": 1, "finger": 0, "phase": "began", "x": 1, "y": 1})";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "t.jsonl: has no screen line"},
        {{R"({"width": 0, "height": 10, "dpi": 1})"}, "t.jsonl:1: width: is out of range"},
        {{Screen, "not json"}, "t.jsonl:2: "},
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
    };
    for (const Case& c : cases) {
        try {
            TouchReplay::Read(Lines(c.lines), "t.jsonl");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const TouchReplayError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(TouchReplay::Load("/nonexistent/touches.jsonl"), TouchReplayError);
}

}  // namespace
