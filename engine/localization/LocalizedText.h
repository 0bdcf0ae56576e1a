#pragma once
// A text that shows a localised string and follows the selected locale.
//
// Contract:
// - Authored: "_text" (an engine Text) or "_richText" (a RichText) to write into, and "_string" (a
//   LocalizedString: table, entry, arguments).
// - While enabled it listens to LocalizationSettings::SelectedLocaleChanged: on enable and on every
//   change of locale it writes the string (RefreshString). SetArguments replaces the arguments and
//   writes at once. Without a target text it writes nothing.
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIText.h"

namespace engine {

class LocalizedText : public Behaviour {
public:
    static void AuthoredFields(FieldList<LocalizedText>& fields);

    const LocalizedString& String() const { return _string; }
    void SetString(LocalizedString value);
    void SetArguments(std::vector<std::string> arguments);
    void RefreshString();
    void SetTarget(Text* text) { _text = text; }
    void SetTarget(RichText* text) { _richText = text; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocaleChanged(const Locale&) { RefreshString(); }

    Handle<Text> _text;
    Handle<RichText> _richText;
    LocalizedString _string;
};

}  // namespace engine
