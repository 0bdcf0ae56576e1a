/*
 * Moves between three pages side by side and checks where each one stands, which are on and when
 * the completion callback runs. A page with a higher index comes in from the right and pushes the
 * old one out to the left; a lower index does the reverse. Build must run first in each test, and
 * frames of 0.1 s then carry the slide of 0.5 s.
 */
#include "velmora/Core/UI/UIPageController.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

struct UIPageControllerTest : ::testing::Test {
    testsupport::TestWorld world;
    velmora::UIPageController* pages = nullptr;
    engine::RectTransform* page[3] = {};
    // The parent's width, and so how far a page travels: one that is off to a side stands at W or
    // -W.
    static constexpr float W = 600;

    void Build(bool disableWhenDone) {
        engine::GameObject& root = engine::GameObject::Create("pages");
        auto& parent = root.AddComponent<engine::RectTransform>();
        parent.SetSizeDelta({W, 800});
        std::vector<engine::Handle<engine::RectTransform>> rects;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& p = engine::GameObject::Create("page" + std::to_string(i), &root);
            page[i] = &p.AddComponent<engine::RectTransform>();
            rects.emplace_back(page[i]);
        }
        // Set up inactive so the authored values are in place before Awake, as a template would.
        engine::GameObject& host = engine::GameObject::Create("controller");
        host.SetActive(false);
        pages = &host.AddComponent<velmora::UIPageController>();
        pages->SetRects(rects);
        pages->SetParentRect(&parent);
        pages->SetDisableWhenDone(disableWhenDone);
        host.SetActive(true);
    }
    float X(int i) const { return page[i]->GetTransform().LocalPosition().x; }
    bool On(int i) const { return page[i]->GetGameObject().ActiveSelf(); }
};

TEST_F(UIPageControllerTest, TheFirstMoveShowsAtOnceAndLaterMovesSlideFromTheirSide) {
    Build(true);
    EXPECT_FALSE(On(0) || On(1) || On(2));  // every page off at creation
    int done = 0;
    // Nothing is shown yet, so there is nothing to slide against: the duration is ignored and the
    // callback runs inside the call.
    pages->MoveTo(page[0], 0.5f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(On(0));
    EXPECT_EQ(pages->CurRect(), page[0]);

    // 0 to 2: page 2 comes in from +w, page 0 leaves to -w.
    pages->MoveTo(page[2], 0.5f, [&] { ++done; });
    EXPECT_EQ(pages->CurRect(), page[2]);
    EXPECT_EQ(pages->LastRect(), page[0]);
    // The incoming page is put at its starting side inside the call, before any frame.
    EXPECT_FLOAT_EQ(X(2), W);
    world.StepFrames(1, 0.1);
    EXPECT_LT(X(2), W);
    EXPECT_LT(X(0), 0);
    // Together with the frame above this is 0.6 s, past the end of the 0.5 s slide, so the
    // positions are exact.
    world.StepFrames(5, 0.1);
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_FLOAT_EQ(X(0), -W);
    EXPECT_FALSE(On(0));
    EXPECT_EQ(done, 2);

    // 2 to 1: the opposite directions.
    pages->MoveTo(page[1], 0.5f);
    EXPECT_FLOAT_EQ(X(1), -W);
    world.StepFrames(6, 0.1);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(2), W);
    EXPECT_FALSE(On(2));
    EXPECT_TRUE(On(1));
}

TEST_F(UIPageControllerTest, AnInterruptedMoveLeavesThePagesConsistent) {
    Build(true);
    pages->MoveTo(page[0], 0.5f);
    int first = 0, second = 0;
    pages->MoveTo(page[1], 0.5f, [&] { ++first; });
    // 0.2 s of the 0.5 s slide have passed, so both pages are caught between their ends.
    world.StepFrames(2, 0.1);
    ASSERT_GT(X(0), -W);  // page 0 is half way out
    pages->MoveTo(page[2], 0.5f, [&] { ++second; });
    // Page 0, which the interrupted move was sliding out, is where it was going and off.
    EXPECT_FLOAT_EQ(X(0), -W);
    EXPECT_FALSE(On(0));
    world.StepFrames(6, 0.1);
    EXPECT_EQ(first, 0);  // the interrupted move's completion never runs
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(X(2), 0);
    // Page 1 was still on its way in when it became the page to leave; it goes out to the left
    // because page 2 has the higher index.
    EXPECT_FLOAT_EQ(X(1), -W);
    EXPECT_FALSE(On(1));
    EXPECT_TRUE(On(2));
    EXPECT_EQ(pages->CurRect(), page[2]);
    EXPECT_EQ(pages->LastRect(), page[1]);
}

TEST_F(UIPageControllerTest, MovingToThePageShownWithHideWhenDoneHidesIt) {
    Build(true);
    pages->MoveTo(page[1], 0.5f);
    // The same page is now both the one to show and the one to leave, and being switched off at
    // the end prevails.
    pages->MoveTo(page[1], 0.5f);
    world.StepFrames(6, 0.1);
    EXPECT_FALSE(On(1));
}

}  // namespace
