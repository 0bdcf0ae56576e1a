/*
 * Checks that Text starts empty and white, and returns a string with a multi-byte UTF-8 character
 * byte for byte.
 */
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(UIText, KeepsItsStringAsGiven) {
    World world;
    Text& text = GameObject::Create("label").AddComponent<Text>();
    EXPECT_EQ(text.GetText(), "");
    text.SetText("Level 12 \xe2\x9c\x93");
    EXPECT_EQ(text.GetText(), "Level 12 \xe2\x9c\x93");
    EXPECT_EQ(text.GetColor(), Color::White());
}

}  // namespace
