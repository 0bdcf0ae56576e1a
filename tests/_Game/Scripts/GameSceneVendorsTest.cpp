// The game scene as authored carries the ad adapters, the consent flag and the analytics wrappers:
// which adapter serves which format, and what they do to the start.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MobileAdsSdk.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/_Game/Ads/Ads.h"
#include "velmora/_Game/Anal/Anal.h"
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"

namespace game {
namespace {

class GameSceneVendorsTest : public gametest::GameTest {
protected:
    GameSceneVendorsTest() { _withVendors = true; }
};

TEST_F(GameSceneVendorsTest,
       TheMediationAdapterServesFourFormatsTheMobileAdsAdapterAppOpenAndAnalyticsBinds) {
    auto& world = Boot(&GameContent::BuildGameScene);
    // Remote values served by the stand-in reach the ad policy before the first level.
    engine::AnalyticsSdkSettings analytics = engine::AnalyticsSdk::Settings();
    analytics.Values = {{"inter_capping", "25"}};
    engine::AnalyticsSdk::Configure(analytics);
    world.StepFrames(1);
    // The adapters' and wrappers' optional dependencies hold the start-up gate for 2 s.
    EXPECT_EQ(GamePlayManager::Ins.Get(), nullptr);
    world.Simulate(1.5, 1.0 / 60);
    EXPECT_TRUE(velmora::GoogleConsentInfomation::IsDone());
    EXPECT_EQ(Ads::CollapseBanner::Source(), "Max");
    EXPECT_EQ(Ads::Mrec::Source(), "Max");
    EXPECT_EQ(Ads::Inter::Source(), "Max");
    EXPECT_EQ(Ads::Reward::Source(), "Max");
    EXPECT_EQ(Ads::AppOpen::Source(), "gg");
    EXPECT_TRUE(velmora::Anal::IsBinded());
    // The mobile-ads adapter loads only its app-open format; the banner the game asked for at start
    // is the mediation adapter's, shown at its bind.
    EXPECT_EQ(engine::MobileAdsSdk::Count("Load"), 1u);
    EXPECT_EQ(engine::MobileAdsSdk::Last("Load")->AdUnitId, "gg-app-open");
    EXPECT_EQ(engine::MobileAdsSdk::Count("CreateBannerView"), 0u);
    EXPECT_EQ(engine::AdMediationSdk::Count("ShowBanner"), 1u);
    EXPECT_EQ(Ads::FullSceneAds::DefaultCapping(), 25);
    world.Simulate(1.0, 1.0 / 60);
    EXPECT_NE(GamePlayManager::Ins.Get(), nullptr);
}

}  // namespace
}  // namespace game
