/*
 * Checks the rule for a touch being in progress as a table over the record's valid flag and phase,
 * run once with nothing down and once with a finger down. The records are filled in by hand and do
 * not come from the feed. The feed only changes the tracker's clicking state, which is the rule's
 * other input.
 */
#include "velmora/Core/Input/TouchExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Input/TouchEvent.h"

using engine::Touch;
using engine::TouchPhase;
using velmora::TouchEvent;
using velmora::TouchExtensions;

namespace {

class TouchExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("TouchEvent").AddComponent<TouchEvent>();
        world.Step(0.016);
    }
    testsupport::TestWorld world;
};

TEST_F(TouchExtensionsTest, OnlyAValidTouchInProgressIsTouchingAndOnlyWhileClicking) {
    struct Case {
        std::string Name;
        bool Valid;
        TouchPhase Phase;
        bool TouchingWhileClicking;
    };
    // The empty record carries the phase Moved, which would pass in a valid record, so only the
    // flag can make it fail.
    const std::vector<Case> cases = {
        {"began", true, TouchPhase::Began, true},           {"moved", true, TouchPhase::Moved, true},
        {"stationary", true, TouchPhase::Stationary, true}, {"ended", true, TouchPhase::Ended, false},
        {"canceled", true, TouchPhase::Canceled, false},    {"no phase", true, TouchPhase::None, false},
        {"empty record", false, TouchPhase::Moved, false},
    };

    // With nothing down even the valid Began record must fail, since phase alone is not enough.
    ASSERT_FALSE(TouchEvent::IsClicking());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Touch t;
        t.Valid = c.Valid;
        t.Phase = c.Phase;
        EXPECT_FALSE(TouchExtensions::IsTouching(t)) << "nothing is down";
    }

    engine::TouchFeed::Begin(0, {5, 5});
    world.Step(0.016);
    ASSERT_TRUE(TouchEvent::IsClicking());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Touch t;
        t.Valid = c.Valid;
        t.Phase = c.Phase;
        EXPECT_EQ(TouchExtensions::IsTouching(t), c.TouchingWhileClicking);
    }
}

}  // namespace
