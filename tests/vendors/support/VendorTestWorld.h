#pragma once
// The ad adapters' tests: a fresh World whose scene holds the consent flag and the ad adapters of one
// of three configurations, on the SDK stand-ins, with hand-stepped time.
//
// Contract:
// - Configuration: Both (the mediation adapter with its four formats and the mobile-ads adapter with
//   its four), MediationFormatsOff (the mediation adapter with every format switched off, so the
//   mobile-ads banner, interstitial and rewarded paths run) and NoMediation (the mobile-ads adapter
//   alone). Ad-unit ids: "max-banner", "max-mrec", "max-inter", "max-reward", "gg-app-open",
//   "gg-banner", "gg-inter", "gg-reward".
// - TuneMax / TuneGoogle, when set, change an adapter's authored settings before its creation.
// - Boot(configuration, before) makes a new World, lets `before` set the stand-ins' settings (or
//   anything else) in it, then boots a scene built with the adapters; their creation runs in Boot at
//   unscaled time 0. Frames are StepFrames of Dt (1/16 s, exact in binary, so every delay of the
//   adapters and stand-ins lands on a frame).
// - The device clock follows the world's real time, so the facade's capping clock moves with it; the
//   screen is 1080 x 2400 pixels at 420 DPI; both are restored afterwards.
// - Every test fails when the mobile-ads stand-in recorded a callback off the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/MobileAdsSdk.h"
#include "engine/text/DateTime.h"
#include "tests/support/TestWorld.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Ads/Ads.h"
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"
#include "velmora/_Game/Vendors/Google/Mediation/GoogleMediationManager.h"
#include "velmora/_Game/Vendors/Max/Mediation/MaxMediationManager.h"

namespace vendortest {

enum class Configuration { Both, MediationFormatsOff, NoMediation };

inline const char* Name(Configuration c) {
    switch (c) {
        case Configuration::Both:
            return "both ad adapters";
        case Configuration::MediationFormatsOff:
            return "mediation formats off";
        case Configuration::NoMediation:
            return "no mediation adapter";
    }
    return "";
}

class VendorTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 16;

    void SetUp() override {
        engine::Screen::SetResolution(1080, 2400);
        engine::Screen::SetDpi(420);
        engine::WallClock::SetUtcNow([this] {
            const double seconds = _world ? _world->GetClock().RealtimeSinceStartup : 0.0;
            return engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc) +
                   engine::TimeSpan::FromSeconds(seconds);
        });
        velmora::FrameworkStartup::Install();
    }
    void TearDown() override {
        if (_world) {
            EXPECT_TRUE(engine::MobileAdsSdk::Violations().empty())
                << engine::MobileAdsSdk::Violations().front();
        }
        _world.reset();
        engine::WallClock::Reset();
        engine::Screen::SetProfile(engine::ScreenProfile{});
    }

    testsupport::TestWorld& Boot(Configuration configuration, const std::function<void()>& before = {}) {
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
        if (before) before();
        _world->RegisterScene(0, "Vendors", [this, configuration] { Build(configuration); });
        _world->Boot(0);
        return *_world;
    }

    void Build(Configuration configuration) {
        engine::GameObject::Create("GoogleConsent").AddComponent<velmora::GoogleConsentInfomation>();
        if (configuration != Configuration::NoMediation) {
            auto& max =
                engine::GameObject::Create("MaxMediation").AddComponent<velmora::MaxMediationManager>();
            const bool on = configuration == Configuration::Both;
            max.BannerInfo.IsEnable = on;
            max.BannerInfo.SdkKey = "max-banner";
            max.BannerInfo.BackgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
            max.MRecInfo = {on, "max-mrec"};
            max.InterInfo = {on, "max-inter"};
            max.RewardInfo = {on, "max-reward"};
            if (TuneMax) TuneMax(max);
        }
        auto& google =
            engine::GameObject::Create("GoogleMediation").AddComponent<velmora::GoogleMediationManager>();
        google.GGAppOpenInfo = {true, "gg-app-open"};
        google.GGBannerInfo.IsEnable = true;
        google.GGBannerInfo.SdkKey = "gg-banner";
        google.GGInterInfo = {true, "gg-inter"};
        google.GGRewardInfo = {true, "gg-reward"};
        if (TuneGoogle) TuneGoogle(google);
    }

    testsupport::TestWorld& W() { return *_world; }
    void Run(double seconds) { _world->Simulate(seconds, Dt); }
    // Steps until the unscaled clock reads t.
    void RunTo(double t) {
        while (_world->GetClock().UnscaledTime < t) _world->Step(Dt);
    }
    double Now() const { return _world->GetClock().UnscaledTime; }

    static velmora::GoogleMediationManager& Google() {
        return *engine::FindObjectOfType<velmora::GoogleMediationManager>();
    }

    // The unscaled times of the stand-ins' records of that name (and ad unit, when given).
    static std::vector<double> Times(const std::vector<engine::SdkRecord>& records, const std::string& name,
                                     const std::string& adUnitId = {}) {
        std::vector<double> out;
        for (const auto& r : records)
            if (r.Name == name && (adUnitId.empty() || r.AdUnitId == adUnitId)) out.push_back(r.Time);
        return out;
    }
    static std::vector<double> MobileTimes(const std::string& name, const std::string& adUnitId = {}) {
        return Times(engine::MobileAdsSdk::Records(), name, adUnitId);
    }
    static std::vector<double> MediationTimes(const std::string& name, const std::string& adUnitId = {}) {
        return Times(engine::AdMediationSdk::Records(), name, adUnitId);
    }

    // Changes to the adapters' authored settings, applied before their creation.
    std::function<void(velmora::MaxMediationManager&)> TuneMax;
    std::function<void(velmora::GoogleMediationManager&)> TuneGoogle;
    std::unique_ptr<testsupport::TestWorld> _world;
};

}  // namespace vendortest
