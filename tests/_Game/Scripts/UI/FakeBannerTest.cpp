/*
 * Steps simulated time to check when the fake panel opens and closes around the medium rectangle,
 * and how a background's offsets follow the safe area and the collapse banner. The fixture binds a
 * test rectangle before it creates the AdsManager, so each test steers the panel by loading,
 * showing or hiding that ad. Results are read from the panel's active state and from the ad's call
 * counts. The background test stands apart: it builds its own world and sets the screen profile
 * itself.
 */
#include <gtest/gtest.h>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/UI/AdaptiveBGController.h"
#include "_Game/Scripts/UI/CanvasFakeCollapseController.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/TestAds.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {
namespace {

using testsupport::TestStayingAds;

constexpr double Frame = 0.05;

// The policy and one closed fake panel in an otherwise empty scene, the game's clock stopped (as
// under the settings panel): the routine runs on real time.
class FakeBannerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootEmpty();
        _mrec = TestStayingAds::Bind(TestStayingAds::Format::Mrec);
        engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
        engine::GameObject& panel = engine::GameObject::Create("CanvasFakeCollapse");
        // Deactivated before the controller is added, so Open() reads false until something
        // activates the panel.
        panel.SetActive(false);
        _panel = &panel.AddComponent<CanvasFakeCollapseController>();
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        // Undoes the scale of 0 from SetUp, so that a stopped clock is not left behind for a later
        // test.
        engine::Time::SetTimeScale(1.0f);
        GameTest::TearDown();
    }
    // Runs whole frames until the real clock reaches `at`; a time already passed runs none. The
    // 1e-6 absorbs the rounding of summed 0.05 steps, which could otherwise cost one frame too
    // many.
    void StepTo(double at) {
        while (engine::Time::RealtimeSinceStartupAsDouble() < at - 1e-6) _world->StepFrames(1, Frame);
    }
    bool Open() const { return _panel->GetGameObject().ActiveSelf(); }

    std::shared_ptr<TestStayingAds> _mrec;
    CanvasFakeCollapseController* _panel = nullptr;
};

TEST_F(FakeBannerTest, OpensEvery30SecondsOfRealTimeForFiveSecondsWhenTheMediumRectangleIsFree) {
    _mrec->Load();
    StepTo(29.9);
    EXPECT_FALSE(Open());
    StepTo(30.05);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Ads::Mrec::IsShowing());
    EXPECT_EQ(Ads::Mrec::Placement(), "fake_collpase");
    StepTo(34.95);
    EXPECT_TRUE(Open());
    StepTo(35.1);
    EXPECT_FALSE(Open()) << "closed by its 5 s timer";
    EXPECT_FALSE(Ads::Mrec::IsShowing());
    EXPECT_EQ(_mrec->HideCalls, 1);
    // The next one 30 s after the close.
    StepTo(64.95);
    EXPECT_FALSE(Open());
    StepTo(65.2);
    EXPECT_TRUE(Open());
}

TEST_F(FakeBannerTest, ACloseBeforeFiveSecondsGivesTheRectangleBackAndRestartsTheCount) {
    _mrec->Load();
    StepTo(30.05);
    ASSERT_TRUE(Open());
    StepTo(32);
    _panel->ButtonClose();
    EXPECT_FALSE(Ads::Mrec::IsShowing());
    // The count restarts at the close: 32 + 30 = 62. Counting from the opening at 30 would already
    // have opened the panel by 61.9.
    StepTo(61.9);
    EXPECT_FALSE(Open());
    EXPECT_EQ(_mrec->ShowCalls, 1);
    StepTo(62.1);
    EXPECT_TRUE(Open());
}

TEST_F(FakeBannerTest, NoPanelWhileTheMediumRectangleHasNotLoadedOrServesAnotherPanel) {
    StepTo(31);
    EXPECT_FALSE(Open()) << "not loaded";
    _mrec->Load();
    AdsManager::Ins->ShowMrec("victory");
    StepTo(61);
    EXPECT_FALSE(Open()) << "already showing for the victory panel";
    AdsManager::Ins->HideMrec();
    // Two turns have passed without a panel, at 30 and 60 s, and they must not end the cycle. As
    // an open panel closes after 5 s, being open at 91 also means it opened only recently.
    StepTo(91);
    EXPECT_TRUE(Open());
}

const char* kBackground = R"({
  "template": "Background",
  "root": {"components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "AdaptiveBGController", "fields": {"_reactWithTopSafeAreaScreen": true, "_reactWithBanner": true,
      "_bannerHeightPercent": 1.5, "_originOffset": -20}}]}
})";

TEST(AdaptiveBGController, FollowsTheTopSafeAreaAndTheBannersHeight) {
    engine::ScreenProfile notch;
    notch.SafeArea = engine::Rect{0, 0, 1080, 1800};  // 120 px taken at the top
    engine::Screen::SetProfile(notch);
    testsupport::TestWorld world;
    GameContent::RegisterTypes();
    auto banner = TestStayingAds::Bind(TestStayingAds::Format::CollapseBanner);
    banner->SetLayout({1080, 150}, {0, 0});
    engine::GameObject& bg = engine::Instantiate(engine::TemplateFiles::Read(kBackground, "background.json"));
    auto* rect = bg.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, -20 - 120);
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, 0) << "no banner asked for yet";
    Ads::CollapseBanner::ShowBanner(false, "default");
    // A banner 150 high times _bannerHeightPercent 1.5 lifts the bottom edge to 225.
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, 150 * 1.5f);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, 0) << "horizontal offsets stay";
    Ads::CollapseBanner::HideBanner();
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, 0);
    // Disabled, it no longer follows.
    bg.GetComponent<AdaptiveBGController>()->SetEnabled(false);
    // The same call that moved the edge before, so an offset of 0 now shows that the disabled
    // controller no longer reacts.
    Ads::CollapseBanner::ShowBanner(false, "default");
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, 0);
    engine::Screen::SetProfile(engine::ScreenProfile{});
}

}  // namespace
}  // namespace game
