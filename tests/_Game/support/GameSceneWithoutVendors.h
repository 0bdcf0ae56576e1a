#pragma once
// The game scene without its vendor adapters, for the tests and benchmarks of the game's own
// behaviour.
//
// The authored game scene carries the ad adapters, the consent flag and the analytics wrappers
// (velmora/_Game/Vendors), which start the SDK stand-ins and register optional start-up dependencies
// of 2 s each. Tests of the game's own rules bind their own test ad networks and analytics recorder
// (tests/support/TestAds.h, AnalRecorder.h) instead, and expect the start-up gate to open at once.
// UseGameSceneWithoutVendors(assets) registers, under the game scene's name and in place of the
// authored one, the same template file with every top-level object that carries a vendor component
// left out. Call it after GameContent::Load (which needs the vendor types registered to read the
// authored file); the next Load registers the authored scene again.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/GameContent.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"

namespace gametest {

inline void UseGameSceneWithoutVendors(const std::filesystem::path& assets) {
    static const std::set<std::string> vendorTypes = {
        "GoogleConsentInfomation", "MaxMediationManager", "GoogleMediationManager",
        "FirebaseManager",         "FireBaseAnalManager", "FireBaseRemoteConfigManager"};
    std::ifstream in(assets / "templates" / "GameScene.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str());
    auto& children = json["root"]["children"];
    for (auto it = children.begin(); it != children.end();) {
        bool vendor = false;
        if (it->contains("components"))
            for (const auto& component : (*it)["components"])
                vendor = vendor || vendorTypes.contains(component.value("type", std::string()));
        it = vendor ? children.erase(it) : it + 1;
    }
    auto scene = engine::TemplateFiles::Read(json.dump(), "GameScene.json");
    engine::TemplateLibrary::Register(game::GameContent::GameSceneTemplate,
                                      [scene](engine::GameObject& root) { scene->Build(root); });
}

}  // namespace gametest
