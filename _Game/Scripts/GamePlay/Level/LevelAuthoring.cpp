/*
 * Registers, under a fixed name each, the component and asset types that level, HUD and panel
 * templates are built from. The characters' types, the render assets and the level list asset go
 * first, then the engine components, then the game's own. The lambdas bind authored field names to
 * setters of engine and UI-layer components, so a value from a file passes through the same setter
 * that code would call.
 */
#include "_Game/Scripts/GamePlay/Level/LevelAuthoring.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/Anal/UVOAnalManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelController.h"
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"
#include "_Game/Scripts/GamePlay/Level/PrefabLightmapData.h"
#include "_Game/Scripts/GamePlay/NPC/NpcAuthoring.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "_Game/Scripts/UI/UILocalizedText.h"
#include "_Game/Scripts/UI/UITriggerAreaController.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Authoring.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/ObjectLayer/UILayer.h"

namespace game {

void RegisterLevelTypes() {
    RegisterNpcTypes();
    engine::RegisterRenderAssetTypes();
    LevelListDataSO::RegisterAssetType();

    using engine::ComponentRegistry;
    using engine::FieldList;
    // The string is the field name as template files write it, so renaming it here means renaming
    // it in the authored files too.
    ComponentRegistry::Register<engine::Canvas>("Canvas", [](FieldList<engine::Canvas>& f) {
        f.Add("sortingOrder", &engine::Canvas::SetSortingOrder);
    });
    ComponentRegistry::Register<velmora::UILayer>("UILayer", [](FieldList<velmora::UILayer>& f) {
        f.Add("planeDistance", &velmora::UILayer::SetPlaneDistance)
            .Add("isGameplayCanvas", &velmora::UILayer::SetIsGameplayCanvas);
    });
    ComponentRegistry::Register<engine::Image>("Image");
    ComponentRegistry::Register<engine::Text>(
        "Text", [](FieldList<engine::Text>& f) { f.Add("text", &engine::Text::SetText); });
    ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<engine::Light>("Light");

    ComponentRegistry::Register<GamePlayManager>("GamePlayManager");
    // GamePlayManager and LevelController list their fields in their own static AuthoredFields, so
    // no lambda is given here. The content check compares a component's "type" text with the
    // literals "LevelController", "CanvasGamePlayController" and "UILevelTargetController"; a name
    // changed here alone would leave it looking for types that the templates no longer use.
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<PrefabLightmapData>("PrefabLightmapData");
    ComponentRegistry::Register<CanvasGamePlayController>("CanvasGamePlayController");
    ComponentRegistry::Register<UILevelTargetController>("UILevelTargetController");
    ComponentRegistry::Register<UINpcLevelTargetController>("UINpcLevelTargetController");
    ComponentRegistry::Register<UILocalizedText>("UILocalizedText");
    ComponentRegistry::Register<UITriggerAreaController>("UITriggerAreaController");
    ComponentRegistry::Register<CanvasFloatingController>("CanvasFloatingController");
    ComponentRegistry::Register<CanvasVictoryController>("CanvasVictoryController");
    ComponentRegistry::Register<UICoinController>("UICoinController");
    // The services are components as well, so a template can carry them like any panel.
    ComponentRegistry::Register<AdsManager>("AdsManager");
    ComponentRegistry::Register<UVOAnalManager>("UVOAnalManager");
}

}  // namespace game
