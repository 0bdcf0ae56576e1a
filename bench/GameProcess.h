#pragma once
// The game's process-wide set-up for the benchmarks that run it, done once per process as a device
// does it: a data folder of its own (removed at exit), the framework's start-up hooks and the
// authored content, its game scene without the vendor adapters (the benchmarks measure the game's own
// frames; tests/_Game/support/GameSceneWithoutVendors.h). Every other state of the game belongs to its World,
// so a benchmark boots the game in a World of its own, and Boot gives that World a refused time server right
// away (so the trusted clock takes the device's time at once).
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/_Game/support/GameSceneWithoutVendors.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/FrameworkStartup.h"
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseTypes.h"
#include "velmora/_Game/Vendors/VendorTypes.h"

namespace gamebench {

class GameProcess {
public:
    static void Ensure() { static GameProcess process; }

    // A World with the game scene booted and `frames` frames of 1/60 s run.
    static void Boot(engine::World& world, int frames = 180) {
        Ensure();
        velmora::DateTimeExtensions::SetDaytimeServer("127.0.0.1", 1);
        world.RegisterScene(game::GameContent::GameSceneIndex, "Game", &game::GameContent::BuildGameScene);
        world.Boot(game::GameContent::GameSceneIndex);
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }

    // The game scene as authored, with its vendor adapters and analytics wrappers.
    static const std::shared_ptr<const engine::Template>& AuthoredGameScene() {
        Ensure();
        return Authored();
    }

private:
    static std::shared_ptr<const engine::Template>& Authored() {
        static std::shared_ptr<const engine::Template> scene;
        return scene;
    }

    GameProcess() {
        std::filesystem::remove_all(_folder);
        engine::DataFolder::SetPath(_folder);
        engine::PlayerPrefs::Reload();
        velmora::FrameworkStartup::Install();
        game::GameContent::RegisterTypes();
        velmora::VendorTypes::Register();
        velmora::FireBaseTypes::Register();
        game::GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
        Authored() = engine::TemplateLibrary::Find(game::GameContent::GameSceneTemplate);
        gametest::UseGameSceneWithoutVendors(EMOJI_SHOOTER_ASSETS_DIR);
    }
    ~GameProcess() { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));
};

}  // namespace gamebench
