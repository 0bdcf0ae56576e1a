/*
 * Every text change passes through Store, which applies the limit, drops changes without effect
 * and saves the text before notifying, so listeners already see the new value.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace engine {

std::string InputField::Limited(std::string text) const {
    if (_characterLimit == 0 || text.size() <= _characterLimit) return text;
    // The limit counts bytes: "aé" takes three, so a limit of 2 lands inside the é and backs up to
    // 1, leaving "a".
    std::size_t cut = _characterLimit;
    // Back up over continuation bytes so that no UTF-8 sequence is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

void InputField::Store(std::string text, bool notify) {
    text = Limited(std::move(text));
    if (text == _text) return;
    _text = std::move(text);
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) {
    Store(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Store(std::move(text), false);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    // Applies the new limit to the current text; listeners hear of it only if something was cut.
    Store(_text, true);
}

bool InputField::TakesInput() const {
    return IsEnabled() && GetGameObject().ActiveInHierarchy();
}

void InputField::Type(const std::string& text) {
    if (!TakesInput()) return;
    Store(_text + text, true);
}

void InputField::Submit() {
    if (!TakesInput()) return;
    _onEndEdit.Invoke(_text);
}

}  // namespace engine
