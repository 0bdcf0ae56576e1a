#pragma once
// Localisation: the locales a game offers, its string tables per locale, and the locale selected.
//
// Contract:
// - Content (process-wide, like the data assets: authored once, read by every World):
//   LocalizationDatabase::LoadFolder(folder) reads
//     folder/locales.json          {"locales": [{"code": "en", "name": "English"}, ...],
//                                   "startupLocale": "en"}
//     folder/tables/<Table>/<code>.json   {"entries": {"key": "text", ...}}  one table of one locale
//   Codes are unique; the startup locale must be one of them; a table file must be named after a
//   listed locale. A file that cannot be read or does not fit throws JsonError naming the file and the
//   place in it; nothing of a failed load is kept. Loading again replaces what was loaded.
// - Selection (per World, a world system, see World.h): the selected locale starts as the startup
//   locale when the World's localisation is first used (none when no locales are loaded).
//   SelectLocale(code) selects the first available locale whose code equals `code` exactly
//   (case-sensitive); when none does it writes the error
//     "Locale " + code + " not found. Please check your Localization Settings."
//   to the log, changes nothing and returns false. Selecting another locale raises
//   SelectedLocaleChanged(locale) after the change; selecting the selected one raises nothing.
// - LocalizedString: a table and an entry key. GetLocalizedString() is the entry's text in the
//   selected locale with each {i} replaced by the i-th argument (braces without an argument stay as
//   written); an entry missing in that locale gives the key itself, so what is missing shows.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <typename T>
class FieldList;

struct Locale {
    std::string Code;
    std::string Name;
};

class LocalizationDatabase {
public:
    static void LoadFolder(const std::filesystem::path& folder);
    static void Clear();
    static const std::vector<Locale>& Locales();
    static const std::string& StartupLocale();
    // The entry's text in the locale's table, or nullptr.
    static const std::string* Find(const std::string& table, const std::string& code, const std::string& key);
    // The names of the loaded tables, in name order, and one table's keys in a locale (key order).
    static std::vector<std::string> TableNames();
    static std::vector<std::string> Keys(const std::string& table, const std::string& code);
};

class LocalizationSettings {
public:
    static const std::vector<Locale>& AvailableLocales() { return LocalizationDatabase::Locales(); }
    // The selected locale of the live World; nullptr when none is selected.
    static const Locale* SelectedLocale();
    static bool SelectLocale(const std::string& code);
    static Event<const Locale&>& SelectedLocaleChanged();
};

// Fills {0}, {1}, ... of the pattern with the arguments.
std::string FormatLocalized(const std::string& pattern, const std::vector<std::string>& arguments);

struct LocalizedString {
    std::string Table;
    std::string Entry;
    std::vector<std::string> Arguments;

    std::string GetLocalizedString() const;

    static void AuthoredFields(FieldList<LocalizedString>& fields);
};

}  // namespace engine
