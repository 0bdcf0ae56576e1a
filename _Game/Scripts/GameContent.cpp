/*
 * Prepares the game's content and builds its two scenes. RegisterTypes ties the names used in
 * authored files to C++ types and methods, Load reads the content folders and checks them, and the
 * two Build methods instantiate a scene template by name. The order matters: types are registered
 * before templates that name them are read, and templates are loaded before a scene is built. Load
 * gathers its findings in one list, which the check functions append to, and throws once at the
 * end if that list is not empty.
 */
#include "_Game/Scripts/GameContent.h"

#include "engine/localization/Localization.h"

#include <utility>
#include <vector>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Character/AimAuthoring.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiBulletController.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiManager.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiWorldPopUpController.h"
#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelAuthoring.h"
#include "_Game/Scripts/GamePlay/Level/LevelContentCheck.h"
#include "_Game/Scripts/GamePlay/NPC/NpcAuthoring.h"
#include "_Game/Scripts/GamePlay/Weapon/BowContentCheck.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/GameSettingManager.h"
#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "_Game/Scripts/UI/AbUISettingItemController.h"
#include "_Game/Scripts/UI/AdaptiveBGController.h"
#include "_Game/Scripts/UI/ButtonBowIConController.h"
#include "_Game/Scripts/UI/ButtonBowShopController.h"
#include "_Game/Scripts/UI/ButtonSelectLanguageController.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasBowShopController.h"
#include "_Game/Scripts/UI/CanvasCheat.h"
#include "_Game/Scripts/UI/CanvasFakeCollapseController.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/CanvasSettingController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/GameLoadingManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/geometry/SplineContainer.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/AuthoredEvent.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFile.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIParticleEffect.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Input/TouchEvent.h"
#include "velmora/FrameworkStartup.h"

namespace game {

// The texts given here are the names authored content uses, so they are part of the file format:
// renaming a C++ class is harmless while its text stays, but changing the text cuts off the
// templates that carry the old one.
void GameContent::RegisterTypes() {
    // Asset types come first, the framework's and then the game's, since data assets are the first
    // thing Load reads.
    velmora::FrameworkStartup::RegisterAssetTypes();
    WeaponDataSO::RegisterAssetType();
    BowProgressDataSO::RegisterAssetType();
    EmojiDataSO::RegisterAssetType();
    EmojiListDataSO::RegisterAssetType();
    RegisterNpcTypes();

    using engine::ComponentRegistry;
    using engine::FieldList;
    // The lambda lists the fields that authored data may fill, each as a name and a member
    // pointer. A new authored field on this component has to be added here as well.
    ComponentRegistry::Register<velmora::App>(
        "App", [](FieldList<velmora::App>& f) { f.Add("AbDataTypeSO", &velmora::App::AbDataTypeSO); });
    ComponentRegistry::Register<velmora::AudioManager>(
        "AudioManager",
        [](FieldList<velmora::AudioManager>& f) { f.Add("infos", &velmora::AudioManager::infos); });
    ComponentRegistry::Register<velmora::TouchEvent>("TouchEvent");
    // The engine's components the game's templates carry (each declares its authored fields).
    ComponentRegistry::Register<engine::Button>("Button");
    ComponentRegistry::Register<engine::Animator>("Animator");
    ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<engine::TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<engine::VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<engine::SplineContainer>("SplineContainer");
    ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    // A character's body is what a projectile's trigger touches.
    ComponentRegistry::Register<engine::CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<UserManager>("UserManager");
    ComponentRegistry::Register<WeaponManager>("WeaponManager");
    ComponentRegistry::Register<GameManager>("GameManager");
    // Some groups register themselves through a function of their own, as here and with the NPC,
    // aim and level types. A new component in such a group belongs in that function.
    CanvasCheat::RegisterTypes();
    ComponentRegistry::Register<GamePlayManager>("GamePlayManager");
    ComponentRegistry::Register<EmojiManager>("EmojiManager");
    ComponentRegistry::Register<UIEmojiController>("UIEmojiController");
    ComponentRegistry::Register<EmojiBulletController>("EmojiBulletController");
    ComponentRegistry::Register<EmojiWorldPopUpController>("EmojiWorldPopUpController");
    ComponentRegistry::Register<EmojiCoupleObjController>("EmojiCoupleObjController");
    RegisterAimTypes();
    RegisterLevelTypes();
    // The settings and the coin flight.
    ComponentRegistry::Register<engine::UIParticleEffect>("UIParticleEffect");
    ComponentRegistry::Register<GameSettingManager>("GameSettingManager");
    ComponentRegistry::Register<CanvasSettingController>("CanvasSettingController");
    ComponentRegistry::Register<UISoundSettingItemController>("UISoundSettingItemController");
    ComponentRegistry::Register<UIVibSettingItemController>("UIVibSettingItemController");
    using engine::MethodRegistry;
    // An authored click can only hold text, so the class name and method name together lead to the
    // member pointer. The class name is needed in the pair: "ButtonTrigger", for one, is
    // registered for several classes.
    MethodRegistry::Register<CanvasFloatingController>("CanvasFloatingController", "ButtonSetting",
                                                       &CanvasFloatingController::ButtonSetting);
    MethodRegistry::Register<CanvasSettingController>("CanvasSettingController", "ButtonClose",
                                                      &CanvasSettingController::ButtonClose);
    MethodRegistry::Register<CanvasSettingController>("CanvasSettingController", "ButtonHome",
                                                      &CanvasSettingController::ButtonHome);
    MethodRegistry::Register<UISoundSettingItemController>("UISoundSettingItemController", "ButtonTrigger",
                                                           &UISoundSettingItemController::ButtonTrigger);
    MethodRegistry::Register<UIVibSettingItemController>("UIVibSettingItemController", "ButtonTrigger",
                                                         &UIVibSettingItemController::ButtonTrigger);
    // The loading screen, the fake banner panel and the game's buttons.
    ComponentRegistry::Register<GameLoadingManager>("GameLoadingManager");
    ComponentRegistry::Register<ButtonSelectLanguageController>("ButtonSelectLanguageController");
    ComponentRegistry::Register<CanvasFakeCollapseController>("CanvasFakeCollapseController");
    ComponentRegistry::Register<AdaptiveBGController>("AdaptiveBGController");
    MethodRegistry::Register<GameLoadingManager>("GameLoadingManager", "SetAge", &GameLoadingManager::SetAge);
    MethodRegistry::Register<GameLoadingManager>("GameLoadingManager", "UpdateAge",
                                                 &GameLoadingManager::UpdateAge);
    // The game's buttons call these through their authored clicks.
    MethodRegistry::Register<CanvasGamePlayController>("CanvasGamePlayController", "ButtonToPlay",
                                                       &CanvasGamePlayController::ButtonToPlay);
    MethodRegistry::Register<CanvasVictoryController>("CanvasVictoryController", "ButtonClaim",
                                                      &CanvasVictoryController::ButtonClaim);
    // The victory, bow-progress and bow-shop panels.
    ComponentRegistry::Register<CanvasBowProgressController>("CanvasBowProgressController");
    ComponentRegistry::Register<CanvasBowShopController>("CanvasBowShopController");
    ComponentRegistry::Register<ButtonBowShopController>("ButtonBowShopController");
    ComponentRegistry::Register<ButtonBowIConController>("ButtonBowIConController");
    MethodRegistry::Register<CanvasVictoryController>("CanvasVictoryController", "ButtonClaimX5",
                                                      &CanvasVictoryController::ButtonClaimX5);
    // The pair type comes from the first entry and the rest must convert to it, so the methods in
    // one list share a signature. A method with other parameters needs its own Register call.
    for (auto [name, method] :
         {std::pair{"ButtonClaimByCoin", &CanvasBowProgressController::ButtonClaimByCoin},
          {"ButtonClaimByAds", &CanvasBowProgressController::ButtonClaimByAds},
          {"ButtonNoThanks", &CanvasBowProgressController::ButtonNoThanks},
          {"ButtonWatchAdsToReceiveCoin", &CanvasBowProgressController::ButtonWatchAdsToReceiveCoin}})
        MethodRegistry::Register<CanvasBowProgressController>("CanvasBowProgressController", name, method);
    for (auto [name, method] : {std::pair{"ButtonBack", &CanvasBowShopController::ButtonBack},
                                {"ButtonAdsMoney", &CanvasBowShopController::ButtonAdsMoney},
                                {"ButtonUseCoinToUnlock", &CanvasBowShopController::ButtonUseCoinToUnlock}})
        MethodRegistry::Register<CanvasBowShopController>("CanvasBowShopController", name, method);
    MethodRegistry::Register<ButtonBowShopController>("ButtonBowShopController", "ButtonOpenBowShop",
                                                      &ButtonBowShopController::ButtonOpenBowShop);
    MethodRegistry::Register<ButtonBowIConController>("ButtonBowIConController", "ButtonSelect",
                                                      &ButtonBowIConController::ButtonSelect);
    MethodRegistry::Register<UIEmojiController>("UIEmojiController", "ButtonSelect",
                                                &UIEmojiController::ButtonSelect);
    MethodRegistry::Register<CanvasFakeCollapseController>("CanvasFakeCollapseController", "ButtonClose",
                                                           &CanvasFakeCollapseController::ButtonClose);
    // Registered by name like the button methods, though it belongs to the background controller
    // and is no button click.
    MethodRegistry::Register<AdaptiveBGController>("AdaptiveBGController", "SetBannerBottom",
                                                   &AdaptiveBGController::SetBannerBottom);
    MethodRegistry::Register<ButtonSelectLanguageController>(
        "ButtonSelectLanguageController", "ButtonTrigger", &ButtonSelectLanguageController::ButtonTrigger);
}

namespace {

// Exactly one emoji asset per type; the file check already refused IntIds that are no type.
void CheckEmojis(std::vector<std::string>& problems) {
    // Fetched once and then searched for each type, so all types are checked against the same set
    // of assets.
    const auto emojis = engine::AssetDatabase::FindAll<EmojiDataSO>();
    // Walks the types, not the assets, because a type without an asset could not be noticed from
    // the asset side.
    for (EmojiType type : AllEmojiTypes) {
        std::vector<std::string> names;
        for (const auto& emoji : emojis)
            if (emoji->Type() == type) names.push_back("'" + emoji->Name() + "'");
        // Shared by both messages. It holds the type's name and its number, so for a type of value
        // 3 it ends in "(IntId 3)", the number to look for in the data.
        const std::string what = std::string(EmojiTypeName(type)) + " (IntId " +
                                 std::to_string(static_cast<std::int32_t>(type)) + ")";
        // Exactly one name falls through both branches and adds nothing.
        if (names.empty()) {
            problems.push_back("data: no emoji asset has the IntId of " + what);
        } else if (names.size() > 1) {
            // Joins the quoted names with commas: two assets A and B give 'A', 'B' in a single
            // problem, not one problem for each.
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            problems.push_back("data: the emoji assets " + list + " all have the IntId of " + what);
        }
    }
}

// Every language says everything the startup language says, so no screen shows a bare key.
void CheckLanguages(std::vector<std::string>& problems) {
    using engine::LocalizationDatabase;
    // The startup language is the yardstick, so the check runs one way: a key found only in
    // another language is not reported. A key absent from two languages gives two problems, one
    // for each.
    const std::string& startup = LocalizationDatabase::StartupLocale();
    for (const std::string& table : LocalizationDatabase::TableNames())
        for (const std::string& key : LocalizationDatabase::Keys(table, startup))
            for (const engine::Locale& locale : LocalizationDatabase::Locales())
                if (!LocalizationDatabase::Find(table, locale.Code, key))
                    problems.push_back("localization: the language '" + locale.Code + "' has no text for '" +
                                       table + "/" + key + "'");
}

}  // namespace

// Reads and checks everything before it throws, so one run shows the author all the problems found
// instead of only the first. Returning normally means that the list stayed empty.
void GameContent::Load(const std::filesystem::path& folder) {
    // Declared outside the block below so that the captured entries outlive the capture.
    std::vector<engine::LogEntry> written;
    std::vector<std::string> problems;
    {
        // Loading reports its errors through the log, so they are collected from there. The block
        // ends the capture before the entries are written out again, which keeps the replay from
        // being captured in turn.
        engine::LogCapture capture;
        engine::AssetDatabase::LoadFolder(folder / "data");
        // The character kinds name emojis and the game scene's sound pools name the characters'
        // sound setting, so the characters' assets come after the data and before the templates.
        engine::AssetDatabase::LoadFolder(folder / "characters");
        engine::TemplateFiles::LoadFolder(folder / "templates");
        // Has to be taken inside the block, as the capture is gone after the closing brace.
        written = capture.Entries();
    }
    // Localization reports a bad file by throwing, so it needs a guard instead of the capture.
    // When LoadFolder throws, the language check is skipped and the failure counts as one problem.
    // Only JsonError is caught; other exceptions leave Load at once.
    try {
        engine::LocalizationDatabase::LoadFolder(folder / "localization");
        CheckLanguages(problems);
    } catch (const engine::JsonError& e) {
        problems.push_back(std::string("localization: ") + e.what());
    }
    // Each captured entry goes to the log with its own kind, in the order it was written. Only
    // errors and exceptions become problems, so a warning is logged but does not stop the game's
    // content from loading.
    for (const auto& entry : written) {
        engine::Log::Write(entry.Kind, entry.Text);
        if (entry.Kind == engine::LogKind::Error || entry.Kind == engine::LogKind::Exception)
            problems.push_back(entry.Text);
    }
    // The checks run even when loading has already failed somewhere. One cause can therefore show
    // up twice: an emoji file that did not load gives its own error and also leaves its type
    // without an asset.
    CheckEmojis(problems);
    WeaponDataSO::CheckContent(problems);
    CheckBowCatalogue(folder, problems);
    CheckLevelContent(folder, problems);
    // Looks up the names that the Build methods use later, so an absent scene is reported here
    // with the other problems and not first when the scene is built.
    for (const char* scene : {LoadingSceneTemplate, GameSceneTemplate})
        if (!engine::TemplateLibrary::Find(scene))
            problems.push_back(std::string("templates: the scene template '") + scene + "' is not loaded");
    if (problems.empty()) return;
    // The count chooses the wording: one entry gives "has 1 problem:", three give "has 3
    // problems:" followed by three indented lines.
    std::string message = "The game's content in '" + folder.string() + "' has " +
                          std::to_string(problems.size()) +
                          (problems.size() == 1 ? " problem:" : " problems:");
    for (const auto& p : problems) message += "\n  " + p;
    // Nothing read so far is unloaded before the throw, so a caller that catches this error still
    // has the databases filled with whatever did load.
    throw GameContentError(message);
}

namespace {
// Common to both scenes. It looks the template up again at each call and throws if the name is
// unknown, which is what happens when a scene is built before Load has read the templates.
void BuildScene(const char* name) {
    auto scene = engine::TemplateLibrary::Find(name);
    if (!scene)
        throw engine::InvalidOperationError(std::string("The template '") + name + "' is not loaded.");
    // The result is not kept, so this class has no hold on the scene once it is built, and a
    // second call would instantiate the template again.
    engine::Instantiate(scene);
}
}  // namespace

void GameContent::BuildLoadingScene() {
    BuildScene(LoadingSceneTemplate);
}

void GameContent::BuildGameScene() {
    BuildScene(GameSceneTemplate);
}

}  // namespace game
