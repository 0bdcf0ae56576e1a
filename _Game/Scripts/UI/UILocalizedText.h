#pragma once
// A text with arguments in the selected language: the pattern with {0}, {1}, ... replaced by the
// arguments.
//
// Rules:
// - Authored: "_text" (the engine Text that shows it), "_table" and "_entry" (the string-table entry
//   whose text in the selected locale is the pattern, see engine/localization/Localization.h) and
//   "_format" (the pattern used when the entry has no text in that locale, e.g. "LEVEL {0}").
// - SetArguments(list) keeps the arguments; RefreshString() writes the pattern with every {i} that
//   has an argument replaced by it (other braces stay as written) into the text. Without a text it
//   does nothing.
// - While enabled it follows the selected locale: a change of locale writes the text again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/localization/Localization.h"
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

    // The pattern in the selected locale (the authored fallback when the entry has no text there).
    const std::string& Pattern() const;

    static void AuthoredFields(engine::FieldList<UILocalizedText>& fields) {
        fields.Add("_text", &UILocalizedText::_text)
            .Add("_table", &UILocalizedText::_table)
            .Add("_entry", &UILocalizedText::_entry)
            .Add("_format", &UILocalizedText::_format);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocaleChanged(const engine::Locale&) { RefreshString(); }

    std::string _table;
    std::string _entry;
    engine::Handle<engine::Text> _text;
    std::string _format;
    std::vector<std::string> _arguments;
};

}  // namespace game
