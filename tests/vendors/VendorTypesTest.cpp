/*
 * Checks that scene templates can find the vendor components by name and fill them from JSON. The
 * path is the one a template takes: Register, Find by name, Make on an object, then Fields, which
 * turns JSON into a function that is applied to the component. Keys missing from the JSON must
 * leave the component's defaults alone.
 */
#include "velmora/_Game/Vendors/VendorTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"
#include "velmora/_Game/Vendors/Google/Mediation/GoogleMediationManager.h"
#include "velmora/_Game/Vendors/Max/Mediation/MaxMediationManager.h"

namespace {

TEST(VendorTypesTest, TheAdaptersAreKnownToTemplatesWithTheSettingsASceneAuthors) {
    velmora::VendorTypes::Register();
    for (const char* name : {"GoogleConsentInfomation", "GoogleMediationManager", "MaxMediationManager"})
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;

    testsupport::TestWorld world;
    auto& object = engine::GameObject::Create("Ads");
    object.SetActive(false);  // authored before the adapters' creation, as a template does
    const auto* max = engine::ComponentRegistry::Find("MaxMediationManager");
    // Make returns the base component, so the cast is right only while this name is registered for
    // this very type.
    auto& maxComponent = static_cast<velmora::MaxMediationManager&>(max->Make(object));
    const auto maxFields = nlohmann::ordered_json::parse(R"({"ShowDebugger": true,
        "BannerInfo": {"IsEnable": false, "SdkKey": "b", "BackgroundColor": [0, 0, 0, 1]},
        "InterInfo": {"SdkKey": "i"}})");
    max->Fields(maxFields, {})(maxComponent, {});
    EXPECT_TRUE(maxComponent.ShowDebugger);
    EXPECT_FALSE(maxComponent.BannerInfo.IsEnable);
    EXPECT_EQ(maxComponent.BannerInfo.SdkKey, "b");
    EXPECT_EQ(maxComponent.InterInfo.SdkKey, "i");
    // InterInfo was given only a key, so the true seen here is the default that partial JSON left
    // in place.
    EXPECT_TRUE(maxComponent.InterInfo.IsEnable);

    const auto* google = engine::ComponentRegistry::Find("GoogleMediationManager");
    auto& googleComponent = static_cast<velmora::GoogleMediationManager&>(google->Make(object));
    const auto googleFields = nlohmann::ordered_json::parse(
        R"({"_selfSetUp": false, "GGAppOpenInfo": {"IsEnable": true, "SdkKey": "a"},
            "GGBannerInfo": {"BannerHeightInDp": 90}})");
    google->Fields(googleFields, {})(googleComponent, {});
    EXPECT_FALSE(googleComponent._selfSetUp);
    EXPECT_TRUE(googleComponent.GGAppOpenInfo.IsEnable);
    EXPECT_EQ(googleComponent.GGAppOpenInfo.SdkKey, "a");
    EXPECT_EQ(googleComponent.GGBannerInfo.BannerHeightInDp, 90.0f);
    // GGInterInfo is absent from the JSON and stays off, whereas the mediation adapter's InterInfo
    // is on by default. A scene must therefore switch this format on itself.
    EXPECT_FALSE(googleComponent.GGInterInfo.IsEnable);
}

}  // namespace
