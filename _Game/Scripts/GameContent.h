#pragma once
// The game's authored content: the types its files may name, and the loader that reads them at start.
//
// Rules:
// - RegisterTypes() makes every data-asset type of the framework and the game known to the asset
//   database, and every component type that the game's templates carry known to the component
//   registry (the framework's App, AudioManager and TouchEvent and the engine's Button among them,
//   with the fields the game authors on them; the characters' types, NpcAuthoring.h). Idempotent.
// - Load(folder) reads, in this order, folder/"data" and folder/"characters" (data assets,
//   engine/data/DataAsset.h; the characters' kinds, sounds, pictures and animators may name data
//   assets), then folder/"templates" (template files, engine/scene/TemplateFile.h; the levels
//   under templates/levels), then checks the content the code relies on: exactly one emoji
//   asset per EmojiType, every bow naming a loaded template, one bow catalogue for the shop and the
//   save record (GamePlay/Weapon/BowContentCheck.h), the levels, their targets, paths and HUD
//   layouts (GamePlay/Level/LevelContentCheck.h), and the game scene template present.
//   Every refused file and failed check is collected; when there is any, Load throws GameContentError
//   whose message holds them all, one per line, each naming its file (or asset) and the place in it.
//   The log entries the load wrote are written to the log again after it, so none is lost. What did
//   load stays loaded.
// - BuildLoadingScene() and BuildGameScene() create the loading screen's scene ("LoadingScene", build
//   index LoadingSceneIndex, the first scene: it opens the game scene) and the game scene ("GameScene",
//   build index GameSceneIndex) from their templates, as builders for World::RegisterScene. A scene
//   whose template is not loaded throws engine::InvalidOperationError. Load checks both are there.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace game {

class GameContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameContent {
public:
    GameContent() = delete;

    static constexpr const char* LoadingSceneTemplate = "LoadingScene";
    static constexpr const char* GameSceneTemplate = "GameScene";
    static constexpr int LoadingSceneIndex = 0;
    static constexpr int GameSceneIndex = 1;

    static void RegisterTypes();
    static void Load(const std::filesystem::path& folder);
    static void BuildLoadingScene();
    static void BuildGameScene();
};

}  // namespace game
