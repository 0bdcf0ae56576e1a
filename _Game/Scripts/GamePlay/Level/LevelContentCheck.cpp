/*
 * Reads the template files as raw JSON and reports what a level would lack at run time.
 * ReadTemplates flattens each file into an object map and a component list; CheckLevel judges each
 * LevelController against its own file and leaves a Level summary, which CheckHud compares with
 * the layouts of the play HUDs. CheckLevelLists goes the other way, from the loaded list assets to
 * the files. Problems are appended as text and checking goes on, so one run can report several.
 */
#include "_Game/Scripts/GamePlay/Level/LevelContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/data/JsonFiles.h"
#include "engine/scene/Template.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Fields points into the owning file's Root and stays null when the component has no "fields"
// object; Field() then treats every field as missing.
struct ComponentAt {
    std::string Type;
    std::string Place;       // the JSON path of the component, e.g. "root.children[1].components[0]"
    std::string ObjectPath;  // the object's path within the template ("" for the root)
    const Json* Fields = nullptr;
};

// Objects and Components point into Root, so a copied TemplateFile would still refer to the JSON
// of the original. Root must not change once Walk has run.
struct TemplateFile {
    std::string Name;  // "templates/levels/level_1.json"
    std::string TemplateName;
    Json Root;
    std::map<std::string, const Json*> Objects;  // by object path
    std::vector<ComponentAt> Components;
};

// Place counts array positions while path joins names: a node "Girl", first child of the root's
// second child "Npcs", has the place "root.children[1].children[0]" and the path "Npcs/Girl".
// Siblings of one name share a path, and the components of both are listed under it.
void Walk(TemplateFile& file, const Json& object, const std::string& place, const std::string& path) {
    file.Objects.emplace(path, &object);  // the first object at a path wins, as the reader's paths do
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& c = (*components)[i];
            // A skipped entry still uses up its index, so the places of later components match
            // their positions in the file.
            if (!c.is_object()) continue;
            ComponentAt at;
            at.Type = c.value("type", std::string());
            at.Place = place + ".components[" + std::to_string(i) + "]";
            at.ObjectPath = path;
            if (auto fields = c.find("fields"); fields != c.end() && fields->is_object())
                at.Fields = &*fields;
            file.Components.push_back(std::move(at));
        }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i) {
            const Json& child = (*children)[i];
            if (!child.is_object()) continue;
            const std::string name = child.value("name", std::string("GameObject"));
            Walk(file, child, place + ".children[" + std::to_string(i) + "]",
                 path.empty() ? name : path + "/" + name);
        }
}

std::vector<TemplateFile> ReadTemplates(const std::filesystem::path& folder) {
    // The template loader has already reported every entry that is no readable file.
    std::vector<engine::JsonFiles::Problem> reported;
    const std::vector<std::filesystem::path> paths = engine::JsonFiles::Below(folder / "templates", reported);
    std::vector<TemplateFile> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        TemplateFile file;
        try {
            file.Root = engine::Json::Parse(text.str());
        } catch (const std::exception&) {
            continue;
        }
        // The contains() test has to precede the [] access: on a non-const object, operator[]
        // would insert a null for a missing key.
        if (!file.Root.is_object() || !file.Root.contains("root") || !file.Root["root"].is_object()) continue;
        file.Name = std::filesystem::relative(path, folder).generic_string();
        file.TemplateName = file.Root.value("template", std::string());
        files.push_back(std::move(file));
    }
    // Pointers into Root are taken once the files sit where they stay.
    for (auto& file : files) Walk(file, file.Root["root"], "root", "");
    // Returning the local vector keeps its elements where they are, so the pointers taken by Walk
    // stay valid for the caller.
    return files;
}

// Null stands for "not authored"; ObjectRef and ArraySize accept it, so lookups can be chained
// without a test in between.
const Json* Field(const ComponentAt& c, const char* name) {
    if (!c.Fields) return nullptr;
    auto it = c.Fields->find(name);
    return it == c.Fields->end() ? nullptr : &*it;
}

// The object path of an {"object": path} reference, or nullptr.
const std::string* ObjectRef(const Json* value) {
    if (!value || !value->is_object()) return nullptr;
    auto it = value->find("object");
    return it != value->end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// A missing value, one that is no array and an empty array all count as 0, so a single comparison
// covers the three.
std::size_t ArraySize(const Json* value) {
    return value && value->is_array() ? value->size() : 0;
}

// A node counts as active unless "active" is the boolean false; a missing or non-boolean value
// leaves it active.
bool IsActive(const Json& object) {
    auto it = object.find("active");
    return it == object.end() || !it->is_boolean() || it->get<bool>();
}

// Looking at direct children is enough: an active child is itself the node sought, and below an
// inactive child nothing is active in the hierarchy.
bool HasActiveDescendant(const Json& object) {
    auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return false;
    for (const Json& child : *children)
        if (child.is_object() && IsActive(child)) return true;
    return false;
}

// What CheckHud needs to know of one level. File points into the vector made by ReadTemplates,
// which must outlive this and must not grow.
struct Level {
    const TemplateFile* File;
    std::string TargetsPlace;
    std::size_t Targets = 0;
    bool HasSingle = false;
    bool HasCouple = false;
};

void CheckLevel(const TemplateFile& file, const ComponentAt& level, std::vector<std::string>& problems,
                std::vector<Level>& levels) {
    const std::string at = file.Name + ": " + level.Place;
    if (!level.ObjectPath.empty())
        problems.push_back(at + ": the LevelController must be on the template's root, not on '" +
                           level.ObjectPath + "'");
    if (ArraySize(Field(level, "_levelEmojiList")) == 0)
        problems.push_back(at + ".fields._levelEmojiList: a level needs at least one emoji");
    Level found{&file, level.Place + ".fields._levelTargetInfo.LevelTargetDatas"};
    const Json* info = Field(level, "_levelTargetInfo");
    const Json* targets = nullptr;
    if (info && info->is_object())
        if (auto it = info->find("LevelTargetDatas"); it != info->end() && it->is_array()) targets = &*it;
    found.Targets = ArraySize(targets);
    if (found.Targets == 0)
        problems.push_back(file.Name + ": " + found.TargetsPlace + ": a level needs at least one target");
    // With no target array Targets is 0 and the loop does not run, so targets is not null in here.
    // An entry that is no object keeps kinds at 0 and is reported.
    for (std::size_t i = 0; i < found.Targets; ++i) {
        const Json& target = (*targets)[i];
        std::size_t kinds = 0;
        if (target.is_object())
            if (auto it = target.find("NpcDataSos"); it != target.end()) kinds = ArraySize(&*it);
        if (kinds < 1 || kinds > 2)
            problems.push_back(file.Name + ": " + found.TargetsPlace + "[" + std::to_string(i) +
                               "].NpcDataSos: a target names one or two character kinds, not " +
                               std::to_string(kinds));
        // A target with 0 or 3 kinds sets neither flag, so its mistake is reported once here and
        // does not also demand images from the HUD's row.
        if (kinds == 1) found.HasSingle = true;
        if (kinds == 2) found.HasCouple = true;
    }
    // A level with problems is still added, so its HUD layouts are checked in the same run.
    levels.push_back(found);

    for (const ComponentAt& c : file.Components) {
        const std::string* pathObject = ObjectRef(Field(c, "_npcPathController"));
        // A component without a path reference is passed over: having no path is no problem in
        // this check.
        if (!pathObject) continue;
        for (const ComponentAt& path : file.Components) {
            // If the referenced object carries no NpcPathController, the inner loop ends without a
            // report.
            if (path.ObjectPath != *pathObject || path.Type != "NpcPathController") continue;
            const std::string* container = ObjectRef(Field(path, "_pointContainerTf"));
            auto object = container ? file.Objects.find(*container) : file.Objects.end();
            // The end() test must come first, as the later operands dereference the iterator. A
            // missing container reference and one that names no object both end up as end().
            if (object == file.Objects.end() || !IsActive(*object->second) ||
                !HasActiveDescendant(*object->second))
                problems.push_back(file.Name + ": " + path.Place + ".fields._pointContainerTf: the path '" +
                                   *pathObject + "' of the character at " + c.Place + " has no stop point");
            // The first NpcPathController on the object decides; a second one there is not looked
            // at.
            break;
        }
    }
}

// The first file with the name wins, in the order ReadTemplates gave; the result points into
// files.
const TemplateFile* FindTemplate(const std::vector<TemplateFile>& files, const std::string& name) {
    for (const auto& f : files)
        if (f.TemplateName == name) return &f;
    return nullptr;
}

// Pairs each HUD with each level that has targets, so one level can be reported once per HUD whose
// layouts do not fit it.
void CheckHud(const std::vector<TemplateFile>& files, const std::vector<Level>& levels,
              std::vector<std::string>& problems) {
    bool anyHud = false;
    for (const auto& file : files)
        for (const ComponentAt& hud : file.Components) {
            if (hud.Type != "CanvasGamePlayController") continue;
            anyHud = true;
            const Json* layouts = Field(hud, "_levelTargetHolders");
            // Images per row layout of the row template (none known: no images).
            std::vector<std::size_t> images;
            const Json* rowName = Field(hud, "_uiTargetUIPrefab");
            const TemplateFile* row =
                rowName && rowName->is_string() ? FindTemplate(files, rowName->get<std::string>()) : nullptr;
            if (row)
                for (const ComponentAt& c : row->Components)
                    if (c.Type == "UILevelTargetController")
                        if (const Json* rowLayouts = Field(c, "_levelTargetHolders");
                            rowLayouts && rowLayouts->is_array()) {
                            // A malformed layout still adds a 0, which keeps images[k] in step
                            // with layout k of the row template.
                            for (const Json& layout : *rowLayouts)
                                images.push_back(layout.is_object() && layout.contains("ImgRenders")
                                                     ? ArraySize(&layout["ImgRenders"])
                                                     : 0);
                            break;
                        }
            const std::string hudName = file.Name + ": " + hud.Place;
            for (const Level& level : levels) {
                // Without this skip, n - 1 below would wrap around for a level with no targets;
                // CheckLevel has already reported such a level.
                if (level.Targets == 0) continue;
                const std::size_t n = level.Targets;
                // For three targets, entry 2 must exist and its "Value" must hold at least 3
                // slots. The bound also covers a HUD without "_levelTargetHolders": its size is 0,
                // so layouts is not dereferenced.
                const std::size_t slots =
                    n <= ArraySize(layouts) && (*layouts)[n - 1].is_object()
                        ? ArraySize((*layouts)[n - 1].contains("Value") ? &(*layouts)[n - 1]["Value"]
                                                                        : nullptr)
                        : 0;
                const std::string at = level.File->Name + ": " + level.TargetsPlace;
                if (slots < n)
                    problems.push_back(at + ": the play HUD (" + hudName + ") has no row layout for " +
                                       std::to_string(n) + (n == 1 ? " target" : " targets"));
                // A row template that was not found leaves images empty, so the size test comes
                // before the index and the lack is reported as a missing layout.
                if (level.HasSingle && (images.size() < 1 || images[0] < 1))
                    problems.push_back(
                        at + ": the HUD's target row has no layout 0 with an image for a one-kind target");
                if (level.HasCouple && (images.size() < 2 || images[1] < 2))
                    problems.push_back(
                        at + ": the HUD's target row has no layout 1 with two images for a couple target");
            }
        }
    if (!anyHud && !levels.empty())
        problems.push_back(
            "templates: levels exist but no template holds the play HUD (CanvasGamePlayController)");
}

void CheckLevelLists(const std::vector<TemplateFile>& files, std::vector<std::string>& problems) {
    for (const auto& list : engine::AssetDatabase::FindAll<LevelListDataSO>()) {
        const auto& names = list->Levels();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string at =
                "data: the level list '" + list->Name() + "' Levels[" + std::to_string(i) + "] ";
            // Two sources are asked: the library tells whether the name is loaded, the parsed
            // files whether it is a level. An unloaded name ends with the first message, so an
            // entry yields at most one problem.
            if (!engine::TemplateLibrary::Find(names[i])) {
                problems.push_back(at + "names '" + names[i] + "', which is no loaded template");
                continue;
            }
            const TemplateFile* file = FindTemplate(files, names[i]);
            const bool isLevel =
                file &&
                std::any_of(file->Components.begin(), file->Components.end(), [](const ComponentAt& c) {
                    return c.Type == "LevelController" && c.ObjectPath.empty();
                });
            if (!isLevel) problems.push_back(at + "names '" + names[i] + "', which is no level template");
        }
    }
}

}  // namespace

// CheckLevel has to run over all files before CheckHud, because any HUD may have to show any of
// the levels.
void CheckLevelContent(const std::filesystem::path& folder, std::vector<std::string>& problems) {
    const std::vector<TemplateFile> files = ReadTemplates(folder);
    std::vector<Level> levels;
    for (const auto& file : files)
        for (const ComponentAt& c : file.Components)
            if (c.Type == "LevelController") CheckLevel(file, c, problems, levels);
    CheckHud(files, levels, problems);
    CheckLevelLists(files, problems);
}

}  // namespace game
