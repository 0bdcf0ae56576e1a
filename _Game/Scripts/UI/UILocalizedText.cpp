/*
 * Builds the shown text in two steps: Pattern picks the string for the selected locale, and
 * Formatted copies it while putting in the arguments. RefreshString writes the result, either when
 * called or on a locale change while enabled; setting arguments or enabling the component writes
 * nothing by itself.
 */
#include "_Game/Scripts/UI/UILocalizedText.h"

#include <cctype>

#include "engine/core/Delegate.h"

namespace game {

const std::string& UILocalizedText::Pattern() const {
    if (!_entry.empty())
        if (const engine::Locale* locale = engine::LocalizationSettings::SelectedLocale())
            if (const std::string* text = engine::LocalizationDatabase::Find(_table, locale->Code, _entry))
                return *text;
    return _format;
}

void UILocalizedText::OnEnable() {
    engine::LocalizationSettings::SelectedLocaleChanged().Add(
        engine::Action<const engine::Locale&>::Bind<&UILocalizedText::OnLocaleChanged>(this));
}

void UILocalizedText::OnDisable() {
    // The delegate is built from the same method and object as in OnEnable, so that it matches the
    // one added there.
    engine::LocalizationSettings::SelectedLocaleChanged().Remove(
        engine::Action<const engine::Locale&>::Bind<&UILocalizedText::OnLocaleChanged>(this));
}

std::string UILocalizedText::Formatted() const {
    const std::string& pattern = Pattern();
    // One pass over the pattern, so an argument that itself reads like a placeholder stays as it is.
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) ++end;
            // Needs one to nine digits and a closing brace; nine digits keep std::stoul within
            // range. In "LEVEL {0}", i is 6 and end is 8, so index is 0 and copying resumes at 9.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && end - i <= 10) {
                const std::size_t index = std::stoul(pattern.substr(i + 1, end - i - 1));
                if (index < _arguments.size()) {
                    out += _arguments[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

void UILocalizedText::RefreshString() {
    if (engine::Text* text = _text.Get()) text->SetText(Formatted());
}

}  // namespace game
