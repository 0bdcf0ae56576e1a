#pragma once
// UI text input fields: a line of text the player types.
//
// Contract:
// - Text() is the field's text (empty by default, UTF-8, kept as given). SetText replaces it and
//   raises OnValueChanged(text) when it changes, after it is stored; SetTextWithoutNotify stores
//   without raising.
// - CharacterLimit (0: none) caps the text in bytes; typed or set text beyond it is cut at the limit
//   (never inside a UTF-8 sequence).
// - Typing: the device has no keyboard here, so tests and the player stand-in type with Type(text):
//   it appends text as the player's keys would (the limit applies) and raises OnValueChanged when the
//   text changes, one raise per call. Submit() ends the edit as the return key does: OnEndEdit(text).
//   A field whose behaviour is disabled, or whose object is not active in hierarchy, takes no typing
//   and no submit (both do nothing).
// - The field takes no pointer events: it is a UIElement only so that the hit test sees it.
#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UIElement.h"

namespace engine {

class InputField final : public UIElement {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    std::size_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(std::size_t limit);

    void Type(const std::string& text);
    void Submit();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

private:
    std::string Limited(std::string text) const;
    void Store(std::string text, bool notify);
    bool TakesInput() const;

    std::string _text;
    std::size_t _characterLimit = 0;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

}  // namespace engine
