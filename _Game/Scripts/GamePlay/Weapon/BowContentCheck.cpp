/*
 * Cross-checks the bow lists written in the template files against the loaded bow catalogues,
 * adding text to the caller's problem list for each mismatch. CheckBowCatalogue parses the
 * template files and has Walk collect the UserManager and WeaponManager components from their
 * object trees. Comparison starts only after the last file is read, because the two components may
 * sit in different templates. The collected entries point into the parsed documents, so those
 * documents must stay alive until the comparison ends.
 */
#include "_Game/Scripts/GamePlay/Weapon/BowContentCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/Progress/BowProgressDataSO.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/data/JsonFiles.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Fields points into a document held by the caller and owns nothing. File and Place are copies
// used to word the problem text.
struct Found {
    std::string File;
    std::string Place;
    const Json* Fields = nullptr;
};

// Recurses through the children, extending place on the way down, so a find reads like
// "root.children[2].components[0]". The indexes count skipped entries too, so they match positions
// in the file.
void Walk(const Json& object, const std::string& file, const std::string& place, std::vector<Found>& users,
          std::vector<Found>& shops) {
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& c = (*components)[i];
            if (!c.is_object()) continue;
            const auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            const std::string type = c.value("type", std::string());
            const Found found{file, place + ".components[" + std::to_string(i) + "]", &*fields};
            if (type == "UserManager") users.push_back(found);
            if (type == "WeaponManager") shops.push_back(found);
        }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            if ((*children)[i].is_object())
                Walk((*children)[i], file, place + ".children[" + std::to_string(i) + "]", users, shops);
}

std::string Text(const Json* fields, const char* name) {
    const auto it = fields->find(name);
    return it != fields->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An entry that is not a string is kept as its JSON text, so positions do not shift. A JSON null
// becomes "null", the same word the catalogue side uses for an empty slot, so the two compare
// equal.
std::vector<std::string> Names(const Json* fields, const char* name) {
    std::vector<std::string> names;
    const auto it = fields->find(name);
    if (it == fields->end() || !it->is_array()) return names;
    for (const Json& n : *it) names.push_back(n.is_string() ? n.get<std::string>() : n.dump());
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return "[" + text + "]";
}

}  // namespace

void CheckBowCatalogue(const std::filesystem::path& folder, std::vector<std::string>& problems) {
    std::vector<engine::JsonFiles::Problem> reported;  // the template loader reported these already
    std::vector<Found> users;
    std::vector<Found> shops;
    std::vector<Json> roots;
    const auto paths = engine::JsonFiles::Below(folder / "templates", reported);
    // At most one document is added per path, so this reservation keeps the documents in place
    // while the finds point into them.
    roots.reserve(paths.size());
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            roots.push_back(engine::Json::Parse(text.str()));
        } catch (const std::exception&) {
            // The parse throws before anything is appended, so roots gains no entry and the next
            // file is handled normally.
            continue;
        }
        const Json& root = roots.back();
        if (!root.is_object() || !root.contains("root") || !root["root"].is_object()) continue;
        Walk(root["root"], std::filesystem::relative(path, folder).generic_string(), "root", users, shops);
    }
    for (const Found& user : users) {
        const std::string where = user.File + " at " + user.Place;
        const std::string catalogueName = Text(user.Fields, "_weaponCatalog");
        const auto catalogue = engine::AssetDatabase::Find<BowProgressDataSO>(catalogueName);
        if (!catalogue) {
            problems.push_back(where + ".fields._weaponCatalog: names no loaded bow catalogue ('" +
                               catalogueName + "')");
            // Without a catalogue there is no list to compare with, so the standard bow and shop
            // checks are skipped for this user.
            continue;
        }
        std::vector<std::string> record;
        for (const auto& bow : catalogue->WeaponDataSOs()) record.push_back(bow ? bow->Name() : "null");
        const std::string standard = Text(user.Fields, "_standDardWeapon");
        if (std::find(record.begin(), record.end(), standard) == record.end())
            problems.push_back(where + ".fields._standDardWeapon: the standard bow '" + standard +
                               "' is not in the bow catalogue '" + catalogueName + "'");
        // Each shop is compared with each user's catalogue: two users and three shops make six
        // comparisons.
        for (const Found& shop : shops) {
            const std::vector<std::string> sold = Names(shop.Fields, "_weaponDataSos");
            // Vector comparison covers length, order and duplicates, so [A, B] against [B, A] is a
            // problem. A missing shop list reads as empty and matches only an empty catalogue.
            if (sold != record)
                problems.push_back(shop.File + " at " + shop.Place +
                                   ".fields._weaponDataSos: the shop's bows " + Listed(sold) +
                                   " are not the bow catalogue '" + catalogueName + "' " + Listed(record) +
                                   " that the save record reads (" + where + ")");
        }
    }
}

}  // namespace game
