#pragma once
// The game's tests: the authored content of assets/ loaded, a data folder of its own, the device clock
// pinned, and each test world a new World (so it starts clean) on which every internet-time fetch is
// refused unless a test names its own loopback Daytime server. The game scene is the authored one
// without its vendor adapters (GameSceneWithoutVendors.h) unless the test's constructor sets
// _withVendors, which keeps the authored scene with the ad adapters and analytics wrappers on the SDK
// stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "_Game/Scripts/GameContent.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/text/DateTime.h"
#include "tests/_Game/support/GameSceneWithoutVendors.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Input/TouchEvent.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"
#include "velmora/_Game/Vendors/VendorTypes.h"

namespace gametest {

// The device clock of every test: 2026-12-20 09:00:00 UTC (local time too: the zone is UTC).
inline engine::DateTime DeviceNow() {
    return engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc);
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        _zone.Use("UTC");
        engine::DataFolder::SetPath(_folder.Path());
        engine::PlayerPrefs::Reload();
        engine::WallClock::SetUtcNow(&DeviceNow);
        engine::Application::SetTargetFrameRate(60);
        velmora::FrameworkStartup::Install();
        game::GameContent::RegisterTypes();
        velmora::VendorTypes::Register();
        velmora::FireBaseTypes::Register();
        game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
        if (!_withVendors) UseGameSceneWithoutVendors(EMOJI_SHOOTER_ASSETS_DIR);
    }
    void TearDown() override {
        _world.reset();
        engine::AssetDatabase::Clear();
        engine::TemplateLibrary::Clear();
        engine::WallClock::Reset();
        engine::PlayerPrefs::Reload();
    }

    // A fresh World (the one before it gone) whose scene `index` is built by `builder`, booted there.
    // Its time servers are set right after it is made, as the program does: closed loopback ports, or
    // the Daytime server a test named with UseDaytimeServer.
    testsupport::TestWorld& Boot(std::function<void()> builder,
                                 int index = game::GameContent::GameSceneIndex) {
        _world.reset();
        _world = std::make_unique<testsupport::TestWorld>();
        velmora::DateTimeExtensions::SetDaytimeServer("127.0.0.1",
                                                      _daytimePort ? _daytimePort : enginetest::ClosedPort());
        velmora::DateTimeExtensions::SetTimeWebServer(
            "http://127.0.0.1:" + std::to_string(enginetest::ClosedPort()) + "/");
        _world->RegisterScene(index, "Game", std::move(builder));
        _world->Boot(index);
        return *_world;
    }
    testsupport::TestWorld& BootGame() { return Boot(&game::GameContent::BuildGameScene); }
    // A fresh World with the framework's start-up objects and an empty scene.
    testsupport::TestWorld& BootEmpty() {
        return Boot([] {}, 0);
    }

    // The loopback Daytime server every later Boot's World asks.
    void UseDaytimeServer(std::uint16_t port) { _daytimePort = port; }

    bool _withVendors = false;
    testsupport::ScopedTimeZone _zone;
    std::uint16_t _daytimePort = 0;
    testsupport::TempDataFolder _folder{"game-test"};
    std::unique_ptr<testsupport::TestWorld> _world;
};

}  // namespace gametest
