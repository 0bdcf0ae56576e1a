/*
 * Checks that a sprite holds the size it gets from Create or from authored JSON, and that
 * impossible sizes throw.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

TEST(Sprite, KeepsItsNativeSizeAndRefusesImpossibleOnes) {
    auto s = Sprite::Create("bow", 128, 64);
    EXPECT_EQ(s->Name(), "bow");
    EXPECT_EQ(s->Size(), Vector2(128, 64));
    EXPECT_THROW(Sprite::Create("bad", -1, 5), std::invalid_argument);
    EXPECT_THROW(Sprite::Create("bad", std::numeric_limits<float>::infinity(), 5), std::invalid_argument);

    Sprite authored;
    authored.ReadFields(nlohmann::ordered_json::parse(R"({"width": 32, "height": 48})"));
    EXPECT_EQ(authored.Size(), Vector2(32, 48));
    // A refused read must leave the earlier size in place, so 32 x 48 is checked again after both
    // failures, the negative width and the one of the wrong type.
    EXPECT_THROW(authored.ReadFields(nlohmann::ordered_json::parse(R"({"width": -3})")),
                 std::invalid_argument);
    EXPECT_THROW(authored.ReadFields(nlohmann::ordered_json::parse(R"({"width": true})")), std::exception);
    EXPECT_EQ(authored.Size(), Vector2(32, 48));
}

}  // namespace
