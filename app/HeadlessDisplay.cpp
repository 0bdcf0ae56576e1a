#include "app/HeadlessDisplay.h"

#include <algorithm>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "_Game/Scripts/UI/UITriggerAreaController.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"

namespace app {

namespace {

void Place(engine::GameObject& object, const engine::Rect& rect) {
    for (engine::UIElement* element : object.GetComponents<engine::UIElement>()) element->SetScreenRect(rect);
}

void EnsureMainCamera() {
    if (engine::Camera::Main()) return;
    engine::GameObject& made = engine::GameObject::Create("Main Camera");
    made.SetTag("MainCamera");
    made.AddComponent<engine::Camera>();
    engine::DontDestroyOnLoad(made);
}

}  // namespace

engine::Rect HeadlessDisplay::Bar(int width, int height) {
    return {0, 0, static_cast<float>(width), height * BarShare};
}

engine::Rect HeadlessDisplay::EmojiCell(int width, int height, int index, int count) {
    const float cell = static_cast<float>(width) / static_cast<float>(std::max(count, 1));
    const float bar = height * BarShare;
    const float side = std::min(cell, bar) * 0.8f;
    return {cell * static_cast<float>(index) + (cell - side) / 2, (bar - side) / 2, side, side};
}

engine::Rect HeadlessDisplay::TargetRow(int width, int height, int index) {
    const float h = height * RowShare;
    return {0, height - h * static_cast<float>(index + 1), static_cast<float>(width), h};
}

engine::Rect HeadlessDisplay::AimArea(int width, int height, int rows) {
    const float bottom = height * BarShare;
    const float top = height - height * RowShare * static_cast<float>(std::max(rows, 0));
    return {0, bottom, static_cast<float>(width), std::max(top - bottom, 0.0f)};
}

void HeadlessDisplay::Install(engine::World& world) {
    world.AddFrameHook(
        engine::FramePhase::Input, [] { Refresh(); }, LayoutOrder);
}

void HeadlessDisplay::Refresh() {
    EnsureMainCamera();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    int rows = 0;
    for (auto* row : engine::FindObjectsOfType<game::UILevelTargetController>()) {
        const engine::Rect rect = TargetRow(width, height, rows++);
        std::vector<engine::UIElement*> pictures =
            row->GetGameObject().GetComponentsInChildren<engine::UIElement>();
        const float each = rect.width / static_cast<float>(std::max<std::size_t>(pictures.size(), 1));
        for (std::size_t i = 0; i < pictures.size(); ++i)
            pictures[i]->SetScreenRect({rect.x + each * static_cast<float>(i), rect.y, each, rect.height});
    }
    for (auto* hud : engine::FindObjectsOfType<game::CanvasGamePlayController>(true)) {
        if (engine::Transform* holder = hud->EmojiUIHolder()) {
            std::vector<engine::GameObject*> buttons;
            for (engine::GameObject* child : holder->GetGameObject().Children())
                if (child->GetComponent<game::UIEmojiController>())
                    buttons.push_back(child);
                else
                    Place(*child, Bar(width, height));
            for (std::size_t i = 0; i < buttons.size(); ++i)
                Place(*buttons[i],
                      EmojiCell(width, height, static_cast<int>(i), static_cast<int>(buttons.size())));
        }
    }
    for (auto* area : engine::FindObjectsOfType<game::UITriggerAreaController>(true))
        Place(area->GetGameObject(), AimArea(width, height, rows));
}

}  // namespace app
