#pragma once
// A text with arguments, shown in the game's one locale: the authored pattern with {0}, {1}, ...
// replaced by the arguments.
//
// Rules:
// - Authored: "_text" (the engine Text that shows it) and "_format" (the pattern, e.g. "LEVEL {0}").
// - SetArguments(list) keeps the arguments; RefreshString() writes the pattern with every {i} that
//   has an argument replaced by it (other braces stay as written) into the text. Without a text it
//   does nothing.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIText.h"

namespace game {

class UILocalizedText : public engine::Behaviour {
public:
    const std::vector<std::string>& Arguments() const { return _arguments; }
    void SetArguments(std::vector<std::string> arguments) { _arguments = std::move(arguments); }
    void RefreshString();
    // The pattern with the arguments put in.
    std::string Formatted() const;

    static void AuthoredFields(engine::FieldList<UILocalizedText>& fields) {
        fields.Add("_text", &UILocalizedText::_text).Add("_format", &UILocalizedText::_format);
    }

private:
    engine::Handle<engine::Text> _text;
    std::string _format;
    std::vector<std::string> _arguments;
};

}  // namespace game
