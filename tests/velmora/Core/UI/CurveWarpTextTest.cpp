#include "velmora/Core/UI/CurveWarpText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

struct CurveWarpTextTest : ::testing::Test {
    testsupport::TestWorld world;
    engine::RichText* text = nullptr;
    velmora::CurveWarpText* warp = nullptr;

    void SetUp() override {
        engine::GameObject& g = engine::GameObject::Create("title");
        g.SetActive(false);
        text = &g.AddComponent<engine::RichText>();
        text->SetFontSize(10);
        warp = &g.AddComponent<velmora::CurveWarpText>();
        // A straight rise: every character is lifted by 10 x its place along the text.
        warp->vertexCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        warp->yCurveScaling = 10;
        text->SetText("abc");
        g.SetActive(true);
    }
    // The lift of character i's first vertex above its unbent place (y = -2).
    float BottomY(int i) const {
        return text->Vertices()[static_cast<std::size_t>(text->CharacterInfo(i).VertexIndex)].y;
    }
};

TEST_F(CurveWarpTextTest, CharactersAreLiftedAndTurnedAlongTheCurve) {
    EXPECT_EQ(warp->text.Get(), text);  // taken from its own object
    ASSERT_EQ(text->CharacterCount(), 3);
    // Character middles at x = 3, 9, 15 of a text 18 wide: x0 = 1/6, 1/2, 5/6.
    EXPECT_GT(BottomY(1), BottomY(0));
    EXPECT_GT(BottomY(2), BottomY(1));
    for (const auto& v : text->Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_FALSE(warp->isForceUpdatingMesh);
    EXPECT_GT(text->VertexPushes(), 0u);
}

TEST_F(CurveWarpTextTest, ATextEmptiedThenRefilledGetsItsNewCharactersBent) {
    text->SetText("");
    world.StepFrames(1);
    EXPECT_EQ(text->CharacterCount(), 0);
    EXPECT_FALSE(warp->isForceUpdatingMesh);
    text->SetText("xy");
    world.StepFrames(1);
    ASSERT_EQ(text->CharacterCount(), 2);
    EXPECT_GT(BottomY(1), BottomY(0));
    EXPECT_NE(BottomY(0), -2.0f);
}

TEST_F(CurveWarpTextTest, ATextWithNoWidthStaysUnbentAndFinite) {
    // A lone combining mark is one visible character with no width: nothing to divide the text by.
    for (const char* s : {"\xCC\x81", " ", "   ", "a"}) {
        text->SetText(s);
        world.StepFrames(1);
        for (const auto& v : text->Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << s;
        EXPECT_FALSE(warp->isForceUpdatingMesh) << s;
    }
}

TEST_F(CurveWarpTextTest, DisablingRestoresTheUnbentMeshAndStopsFollowing) {
    warp->SetEnabled(false);
    EXPECT_FLOAT_EQ(BottomY(2), -2);
    text->SetText("abcd");
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(BottomY(3), -2);
}

}  // namespace
