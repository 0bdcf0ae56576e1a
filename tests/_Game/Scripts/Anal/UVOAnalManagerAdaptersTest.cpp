// The analytics bridge with the real ad adapters on the SDK stand-ins: what each adapter's revenue
// becomes once it reaches the bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Game/Scripts/Anal/UVOAnalManager.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/sdk/AttributionSdk.h"
#include "tests/support/AnalRecorder.h"
#include "tests/support/TempDataFolder.h"
#include "tests/vendors/support/VendorTestWorld.h"

namespace vendortest {
namespace {

// Boots the adapters with preferences kept in a temporary folder, shows one interstitial and
// compares the revenue as the adapter raised it with what the bridge passed on.
class UVOAnalManagerAdaptersTest : public VendorTest {
protected:
    void SetUp() override {
        // The folder is redirected and the preferences read again before the base set-up runs, so
        // counters stored by an earlier test do not enter this one.
        engine::DataFolder::SetPath(_folder.Path());
        engine::PlayerPrefs::Reload();
        VendorTest::SetUp();
    }
    void TearDown() override {
        VendorTest::TearDown();
        // Members outlive TearDown, so the temporary folder still exists at this reload.
        engine::PlayerPrefs::Reload();
    }

    // Boots the configuration with the bridge enabled and the recording analytics back end bound,
    // runs to 2 s (every adapter has loaded its interstitial) and shows the "level_win" interstitial.
    void ShowInterstitial(Configuration configuration) {
        Boot(configuration);
        game::UVOAnalManager::Ins();
        // The recorder and the revenue listener are in place before time runs, so nothing raised
        // by loading or showing is missed.
        _anal.Attach();
        Ads::Revenue::EventTrackRev().Add(
            engine::Action<const AdsRevTrack&>([this](const AdsRevTrack& r) { _revenue.push_back(r); }));
        RunTo(2.0);
        Ads::Inter::Show("level_win", {}, {}, -1);
        RunTo(2.5);
    }
    // The prefix selects the revenue events alone: "ads_inter_show" has an "s" where "ad_" has its
    // underscore, so it is left out.
    std::vector<std::string> RevenueEvents() {
        std::vector<std::string> names;
        for (const auto& e : _anal.Sent())
            if (e.Name.starts_with("ad_")) names.push_back(e.Name + " " + e.Field("ad_unit_name"));
        return names;
    }
    // Showing an interstitial also sends plain named calls, which are filtered out here.
    static std::vector<engine::AttributionCall> RevenueReports() {
        std::vector<engine::AttributionCall> out;
        for (const auto& call : engine::AttributionSdk::Calls())
            if (call.CallKind == engine::AttributionCall::Kind::Revenue) out.push_back(call);
        return out;
    }

    testsupport::TempDataFolder _folder{"bridge-adapters"};
    testsupport::AnalRecorder _anal;
    std::vector<AdsRevTrack> _revenue;
};

TEST_F(UVOAnalManagerAdaptersTest, AMobileAdsRevenueInMicroUnitsArrivesUnscaledAndTheBridgeDropsIt) {
    // The value 1500 is above the bridge's upper limit of 1. The recorded "ads_inter_show" proves
    // that the bridge was listening, so the empty lists mean that the revenue was dropped and not
    // that it went unheard.
    ShowInterstitial(Configuration::MediationFormatsOff);
    ASSERT_EQ(_revenue.size(), 1u);
    EXPECT_EQ(_revenue[0].RevValue, 1500.0);
    EXPECT_EQ(_revenue[0].UnitId, "gg-inter");
    EXPECT_EQ(_anal.Sent("ads_inter_show").size(), 1u) << "the interstitial was shown";
    EXPECT_TRUE(RevenueEvents().empty());
    EXPECT_TRUE(RevenueReports().empty());
}

TEST_F(UVOAnalManagerAdaptersTest, AMediationRevenueGivesThreeAnalyticsEventsAndAnAttributionReport) {
    // The value 0.002 is under the limit, so one impression fans out into three analytics events
    // and a single report.
    ShowInterstitial(Configuration::Both);
    ASSERT_EQ(_revenue.size(), 1u);
    EXPECT_EQ(_revenue[0].RevValue, 0.002);
    EXPECT_EQ(RevenueEvents(),
              (std::vector<std::string>{"ad_impression max-inter", "ad_impression_uvo max-inter",
                                        "ad_revenue_pain max-inter"}));
    for (const auto& e : _anal.Sent())
        if (e.Name.starts_with("ad_")) {
            EXPECT_EQ(e.Number("value"), 0.002) << e.Name;
        }
    const auto reports = RevenueReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Revenue.Mediation, engine::MediationNetwork::AdMediationSdk);
    // Pins the enumerator's number besides its name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(reports[0].Revenue.Mediation), 3);
    EXPECT_EQ(reports[0].Revenue.Revenue, 0.002);
    EXPECT_EQ(reports[0].Revenue.MonetizationNetwork, "StandInNetwork");
    EXPECT_EQ(reports[0].Revenue.CurrencyCode, "USD");
}

}  // namespace
}  // namespace vendortest
