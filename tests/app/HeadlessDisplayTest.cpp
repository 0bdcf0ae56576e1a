#include "app/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using app::HeadlessDisplay;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
           inner.YMax() <= outer.YMax();
}

TEST(HeadlessDisplay, EveryPressablePlaceIsOnTheScreenAndApartFromTheOthers) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
        for (int rows = 1; rows <= 3; ++rows) {
            const Rect aim = HeadlessDisplay::AimArea(w, h, rows);
            EXPECT_TRUE(Inside(aim, screen));
            EXPECT_GT(aim.height, h / 2.0f);
            for (int i = 0; i < rows; ++i) {
                EXPECT_TRUE(Inside(HeadlessDisplay::TargetRow(w, h, i), screen));
                EXPECT_FALSE(Overlap(HeadlessDisplay::TargetRow(w, h, i), aim));
            }
        }
        for (int count = 1; count <= 7; ++count)
            for (int i = 0; i < count; ++i) {
                const Rect cell = HeadlessDisplay::EmojiCell(w, h, i, count);
                EXPECT_TRUE(Inside(cell, HeadlessDisplay::Bar(w, h)));
                EXPECT_GT(cell.width, 0);
                EXPECT_FALSE(Overlap(cell, HeadlessDisplay::AimArea(w, h, 3)));
                if (i > 0) {
                    EXPECT_FALSE(Overlap(cell, HeadlessDisplay::EmojiCell(w, h, i - 1, count)));
                }
            }
    }
}

TEST(HeadlessDisplay, TheWorldGetsOneMainCameraThatLastsAcrossRefreshes) {
    testsupport::TestWorld world;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    HeadlessDisplay::Install(world);
    world.StepFrames(1);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Tag(), "MainCamera");
    world.StepFrames(3);
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);
}

}  // namespace
