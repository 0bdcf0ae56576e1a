#pragma once
// The debug panel, on its own canvas: jumps to a level, adds coins, and hides every other canvas for
// clean screenshots. Its content sits under a root that starts hidden and a toggle shows it.
//
// Rules:
// - At creation (Awake) the root is hidden. TriggerShow shows it when not showing and hides it
//   otherwise, then flips the flag.
// - ButtonLoadLevel / ButtonAddCoin read their field's text as a whole 32-bit number (ParseWhole:
//   surrounding spaces and one sign allowed); a text that is not one (empty, letters, out of range)
//   stops the action and changes nothing.
// - LoadLevel(level): sets the level through the level slot, id 0, to 1 when level is below 2, else
//   level (empty source), then GameManager::ToGamePlay, which replaces the running level with a fresh
//   one at that level. No slot entry or no GameManager: the failure reaches the button.
// - AddCoin(coin): adds to the saved coin count through the currency slot, id 0 (empty source);
//   negative numbers subtract, there is no floor, and the sum saturates at the ends of the 32-bit
//   range as the save record's arithmetic does. The currency's change event is raised.
// - ButtonToggleUI: flips the hiding flag; then every canvas on an object active in hierarchy, other
//   than the panel's own (the nearest canvas on its object or above), gets a canvas group when it has
//   none (interactable, blocking raycasts) whose alpha becomes 0 while hiding and 1 otherwise. Hidden
//   canvases still take input; canvases inactive at a toggle are not touched by it.
// - Authored: "_inputField", "_coinFIeld" (input fields), "_root" (the content). RegisterTypes makes
//   the panel and the input field known to templates and its four button methods (TriggerShow,
//   ButtonLoadLevel, ButtonAddCoin, ButtonToggleUI) callable from authored button events.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

namespace game {

class CanvasCheat : public engine::Behaviour {
public:
    static std::optional<std::int32_t> ParseWhole(std::string_view text);
    static void AuthoredFields(engine::FieldList<CanvasCheat>& fields);
    static void RegisterTypes();

    void SetInputField(engine::InputField* field) { _inputField = field; }
    void SetCoinField(engine::InputField* field) { _coinFIeld = field; }
    void SetRoot(engine::GameObject* root) { _root = root; }
    bool IsShowing() const { return _isShowing; }
    bool IsHidingUI() const { return _isHidingUI; }

    void TriggerShow();
    void ButtonLoadLevel();
    void LoadLevel(std::int32_t level);
    void ButtonAddCoin();
    void AddCoin(std::int32_t coin);
    void ButtonToggleUI();

protected:
    void Awake() override;

private:
    engine::Handle<engine::InputField> _inputField;
    engine::Handle<engine::InputField> _coinFIeld;
    bool _isShowing = false;
    engine::Handle<engine::GameObject> _root;
    bool _isHidingUI = false;
};

}  // namespace game
