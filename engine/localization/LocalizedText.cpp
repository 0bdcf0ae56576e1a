/*
 * Writes one localised string into up to two text targets, again whenever the string, its
 * arguments or the selected locale changes.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/scene/Authoring.h"

namespace engine {

void LocalizedText::AuthoredFields(FieldList<LocalizedText>& fields) {
    fields.Add("_text", &LocalizedText::_text)
        .Add("_richText", &LocalizedText::_richText)
        .Add("_string", &LocalizedText::_string);
}

void LocalizedText::SetString(LocalizedString value) {
    _string = std::move(value);
    RefreshString();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    _string.Arguments = std::move(arguments);
    RefreshString();
}

void LocalizedText::RefreshString() {
    Text* text = _text.Get();
    RichText* rich = _richText.Get();
    if (!text && !rich) return;
    std::string value = _string.GetLocalizedString();
    // The rich text goes first with a copy, because the plain text then takes the value by move;
    // in the other order it would get a moved-from string.
    if (rich) rich->SetText(value);
    if (text) text->SetText(std::move(value));
}

void LocalizedText::OnEnable() {
    LocalizationSettings::SelectedLocaleChanged().Add(
        Action<const Locale&>::Bind<&LocalizedText::OnLocaleChanged>(this));
    // Catches up with a locale selected while this was disabled.
    RefreshString();
}

void LocalizedText::OnDisable() {
    // Built from the same method and object as in OnEnable, so it matches the action added there.
    LocalizationSettings::SelectedLocaleChanged().Remove(
        Action<const Locale&>::Bind<&LocalizedText::OnLocaleChanged>(this));
}

}  // namespace engine
