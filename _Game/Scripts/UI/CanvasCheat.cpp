/*
 * Turns typed text and button clicks into changes of the level, the coins and the visibility of
 * the other canvases. The two field buttons parse first and call LoadLevel or AddCoin only with a
 * valid number, so those two can also be called directly with a value. Showing the panel and
 * hiding the UI are tracked by two independent flags.
 */
#include "_Game/Scripts/UI/CanvasCheat.h"

#include <charconv>

#include "_Game/Scripts/GameManager.h"
#include "engine/scene/AuthoredEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace game {

std::optional<std::int32_t> CanvasCheat::ParseWhole(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // The plus is stripped by hand because from_chars accepts only a minus. The second sign check
    // is needed for that reason: without it "+-5" would pass as -5.
    const bool hadPlus = !text.empty() && text.front() == '+';
    if (hadPlus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (hadPlus && text.front() == '-')) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" parses as 12 but stops before the end, so it is
    // refused. A number such as 2147483648 fails through the error code.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CanvasCheat::AuthoredFields(engine::FieldList<CanvasCheat>& fields) {
    fields.Add("_inputField", &CanvasCheat::_inputField)
        .Add("_coinFIeld", &CanvasCheat::_coinFIeld)
        .Add("_root", &CanvasCheat::_root);
}

void CanvasCheat::RegisterTypes() {
    using engine::MethodRegistry;
    engine::ComponentRegistry::Register<engine::InputField>("InputField");
    engine::ComponentRegistry::Register<CanvasCheat>("CanvasCheat");
    // The strings are the names that authored button events look up, so renaming a method here
    // also means changing the authored data.
    MethodRegistry::Register<CanvasCheat>("CanvasCheat", "TriggerShow", &CanvasCheat::TriggerShow);
    MethodRegistry::Register<CanvasCheat>("CanvasCheat", "ButtonLoadLevel", &CanvasCheat::ButtonLoadLevel);
    MethodRegistry::Register<CanvasCheat>("CanvasCheat", "ButtonAddCoin", &CanvasCheat::ButtonAddCoin);
    MethodRegistry::Register<CanvasCheat>("CanvasCheat", "ButtonToggleUI", &CanvasCheat::ButtonToggleUI);
}

void CanvasCheat::Awake() {
    if (engine::GameObject* root = _root.Get()) root->SetActive(false);
}

void CanvasCheat::TriggerShow() {
    if (engine::GameObject* root = _root.Get()) root->SetActive(!_isShowing);
    // The flag flips even when there is no root, and it is not read back from the object, so
    // hiding the root elsewhere leaves it out of step.
    _isShowing = !_isShowing;
}

void CanvasCheat::ButtonLoadLevel() {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    if (const auto level = ParseWhole(field->Text())) LoadLevel(*level);
}

void CanvasCheat::LoadLevel(std::int32_t level) {
    // The level must be stored before ToGamePlay, which starts the level from the stored value.
    // Inputs of -3, 0 and 1 all give level 1.
    velmora::leveldata::GameLevelData::Driver().Get(0)->SetLevel(level < 2 ? 1 : level, "");
    GameManager::Ins->ToGamePlay();
}

void CanvasCheat::ButtonAddCoin() {
    engine::InputField* field = _coinFIeld.Get();
    if (!field) return;
    if (const auto coin = ParseWhole(field->Text())) AddCoin(*coin);
}

void CanvasCheat::AddCoin(std::int32_t coin) {
    velmora::currency::GameCurrency::Driver().Get(0)->Add(coin, "cheat");
}

void CanvasCheat::ButtonToggleUI() {
    _isHidingUI = !_isHidingUI;
    const engine::Canvas* own = GetComponentInParent<engine::Canvas>(true);
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        // Skipping the panel's own canvas keeps the toggle visible, so the UI can be brought back.
        if (canvas == own) continue;
        engine::GameObject& object = canvas->GetGameObject();
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        if (!group) {
            group = &object.AddComponent<engine::CanvasGroup>();
            // Only a group made here gets these input settings; an existing one keeps its own and
            // has just its alpha overwritten.
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        group->SetAlpha(_isHidingUI ? 0.0f : 1.0f);
    }
}

}  // namespace game
