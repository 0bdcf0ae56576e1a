/*
 * Loads JSON string tables into one store shared by the whole process and resolves texts in the
 * locale the current World has selected. LoadFolder builds a complete Content and then replaces
 * the old one; a LocalizationSystem per World holds an index into its locale list. LocalizedString
 * takes the selected locale, looks up its text by table, locale code and key, and fills in the
 * arguments. Load before a World first uses its system, because the startup locale is picked then.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

struct Content {
    std::vector<Locale> Locales;
    std::string Startup;
    // table -> locale code -> key -> text
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> Tables;
};

// Find, Locales and StartupLocale hand out pointers and references into this object, so none
// should be kept across LoadFolder or Clear.
Content& Loaded() {
    static Content content;
    return content;
}

nlohmann::ordered_json ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw JsonError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::Parse(text.str());
    } catch (const JsonError& e) {
        throw JsonError(file.string() + ": " + e.what());
    }
}

// Puts the file's path in front of a JsonError from read; other exceptions pass unchanged.
// ReadFile adds the path itself, so it is called outside this wrapper to avoid naming the file
// twice.
template <typename F>
void InFile(const std::filesystem::path& file, F&& read) {
    try {
        read();
    } catch (const JsonError& e) {
        throw JsonError(file.string() + ": " + e.what());
    }
}

// The selected locale of one World.
struct LocalizationSystem final : WorldSystem {
    // With nothing loaded at this moment Selected stays -1, and a later LoadFolder does not change
    // that; SelectLocale does.
    explicit LocalizationSystem(World&) {
        const auto& locales = Loaded().Locales;
        for (std::size_t i = 0; i < locales.size(); ++i)
            if (locales[i].Code == Loaded().Startup) Selected = static_cast<int>(i);
    }
    int Selected = -1;
    Event<const Locale&> Changed;
};

LocalizationSystem& System() {
    return World::Require().GetSystem<LocalizationSystem>();
}

}  // namespace

void LocalizationDatabase::LoadFolder(const std::filesystem::path& folder) {
    // Filled locally and moved into place as the last step, so an error in any file leaves the
    // earlier data loaded.
    Content content;
    const std::filesystem::path localesFile = folder / "locales.json";
    const auto json = ReadFile(localesFile);
    InFile(localesFile, [&] {
        detail::RequireJsonObject(json, "the locale list");
        if (!json.contains("locales")) throw JsonError("needs the key 'locales'");
        const auto& list = json["locales"];
        if (!list.is_array()) detail::ThrowJsonMismatch("an array", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "locales[" + std::to_string(i) + "]";
            Locale locale;
            try {
                detail::RequireJsonObject(list[i], "a locale");
                if (!Json::ReadField(list[i], "code", locale.Code) || locale.Code.empty())
                    throw JsonError("a locale needs a non-empty 'code'");
                // The name is optional, so the result is not checked.
                Json::ReadField(list[i], "name", locale.Name);
            } catch (const JsonError& e) {
                throw e.Within(where);
            }
            // A repeated code would be ambiguous: the LocalizationSystem constructor takes the
            // last match, SelectLocale the first.
            for (const Locale& l : content.Locales)
                if (l.Code == locale.Code)
                    throw JsonError("the code '" + locale.Code + "' is listed twice", where);
            content.Locales.push_back(std::move(locale));
        }
        if (!Json::ReadField(json, "startupLocale", content.Startup))
            throw JsonError("needs the key 'startupLocale'");
        // An empty locale list is refused here too, since none_of is true for it.
        if (std::none_of(content.Locales.begin(), content.Locales.end(),
                         [&](const Locale& l) { return l.Code == content.Startup; }))
            throw JsonError("the startup locale '" + content.Startup + "' is not listed", "startupLocale");
    });
    const std::filesystem::path tables = folder / "tables";
    // The folder is optional; without it the locales load but have no texts.
    if (std::filesystem::is_directory(tables)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(tables))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no fixed order. Sorting settles which file wins when two share a
        // table and a code: of a/UI/en.json and b/UI/en.json the second replaces the first's
        // entries as a whole.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // The path supplies the names: tables/UI/en.json is table UI for locale en. Only the
            // direct parent folder counts, however deep the file lies.
            const std::string table = file.parent_path().filename().string();
            const std::string code = file.stem().string();
            const auto tableJson = ReadFile(file);
            InFile(file, [&] {
                if (std::none_of(content.Locales.begin(), content.Locales.end(),
                                 [&](const Locale& l) { return l.Code == code; }))
                    throw JsonError("no listed locale has the code '" + code + "'");
                detail::RequireJsonObject(tableJson, "a string table");
                if (!tableJson.contains("entries")) throw JsonError("needs the key 'entries'");
                std::map<std::string, std::string> entries;
                Json::Read(tableJson["entries"], entries);
                content.Tables[table][code] = std::move(entries);
            });
        }
    }
    Loaded() = std::move(content);
}

void LocalizationDatabase::Clear() {
    Loaded() = Content{};
}

const std::vector<Locale>& LocalizationDatabase::Locales() {
    return Loaded().Locales;
}

const std::string& LocalizationDatabase::StartupLocale() {
    return Loaded().Startup;
}

// Returns null when the table, the locale or the key is unknown; an entry with empty text still
// gives a valid pointer.
const std::string* LocalizationDatabase::Find(const std::string& table, const std::string& code,
                                              const std::string& key) {
    const auto& tables = Loaded().Tables;
    auto t = tables.find(table);
    if (t == tables.end()) return nullptr;
    auto l = t->second.find(code);
    if (l == t->second.end()) return nullptr;
    auto e = l->second.find(key);
    return e == l->second.end() ? nullptr : &e->second;
}

// Names come out sorted, because std::map iterates in key order; the same holds for Keys.
std::vector<std::string> LocalizationDatabase::TableNames() {
    std::vector<std::string> names;
    for (const auto& [name, locales] : Loaded().Tables) names.push_back(name);
    return names;
}

// An unknown table or locale gives an empty list, just like a table without entries.
std::vector<std::string> LocalizationDatabase::Keys(const std::string& table, const std::string& code) {
    std::vector<std::string> keys;
    const auto& tables = Loaded().Tables;
    auto t = tables.find(table);
    if (t == tables.end()) return keys;
    auto l = t->second.find(code);
    if (l == t->second.end()) return keys;
    for (const auto& [key, text] : l->second) keys.push_back(key);
    return keys;
}

const Locale* LocalizationSettings::SelectedLocale() {
    World* world = World::Current();
    // Returning null here lets GetLocalizedString work without a World.
    if (!world) return nullptr;
    const LocalizationSystem& system = world->GetSystem<LocalizationSystem>();
    const auto& locales = LocalizationDatabase::Locales();
    // The list can be replaced by a shorter one after the index was stored, so the upper bound is
    // checked as well.
    if (system.Selected < 0 || system.Selected >= static_cast<int>(locales.size())) return nullptr;
    return &locales[static_cast<std::size_t>(system.Selected)];
}

bool LocalizationSettings::SelectLocale(const std::string& code) {
    const auto& locales = LocalizationDatabase::Locales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].Code != code) continue;
        // Fetched only after a match, so an unknown code is logged without asking for a World.
        LocalizationSystem& system = System();
        if (system.Selected == static_cast<int>(i)) return true;
        // Set before the event, so a listener that resolves a string already gets the new locale.
        system.Selected = static_cast<int>(i);
        system.Changed.Invoke(locales[i]);
        return true;
    }
    Log::Error("Locale " + code + " not found. Please check your Localization Settings.");
    return false;
}

Event<const Locale&>& LocalizationSettings::SelectedLocaleChanged() {
    return System().Changed;
}

// Replaces {n} with arguments[n] and keeps everything else as written: with the single argument
// Fox, "{0} has {1} {x}" becomes "Fox has {1} {x}". Inserted text is not scanned again, so braces
// inside an argument stay as they are.
std::string FormatLocalized(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // Refuses {}, whose empty digits would pass all_of and make stoul throw. A distance of
            // at most 10 leaves at most 9 digits, so the largest index is 999999999 and stoul
            // cannot overflow.
            if (close != std::string::npos && close > i + 1 && close - i <= 10) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    const std::size_t index = std::stoul(digits);
                    if (index < arguments.size()) {
                        out += arguments[index];
                        // Stops on the closing brace; the loop's increment steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        // Copies a single character, so a brace that opens no placeholder cannot hide the next
        // one: {{0} gives { followed by the argument.
        out.push_back(pattern[i]);
    }
    return out;
}

std::string LocalizedString::GetLocalizedString() const {
    const Locale* locale = LocalizationSettings::SelectedLocale();
    const std::string* text = locale ? LocalizationDatabase::Find(Table, locale->Code, Entry) : nullptr;
    // Without a World, a selected locale or a text, the key itself is shown, and the arguments are
    // not applied to it.
    return text ? FormatLocalized(*text, Arguments) : Entry;
}

void LocalizedString::AuthoredFields(FieldList<LocalizedString>& fields) {
    fields.Add("table", &LocalizedString::Table)
        .Add("entry", &LocalizedString::Entry)
        .Add("arguments", &LocalizedString::Arguments);
}

}  // namespace engine
