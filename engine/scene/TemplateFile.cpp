/*
 * Turns JSON text into templates and loads whole folders of them into the template library. Parse
 * checks the text once and compiles it into a tree of CompiledObject; the recipe it returns shares
 * that tree and replays it on every Instantiate without parsing again. A replay creates the
 * objects and components, then applies the component fields, then switches off inactive objects,
 * so a field may refer to an object anywhere in the tree. JSON faults travel as JsonError, gain a
 * location step at each level and leave Parse as TemplateFileError. References to other templates
 * are checked after parsing, so files in one folder may name each other in either order.
 */
#include "engine/scene/TemplateFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonFiles.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---- Authoring helpers ---------------------------------------------------------------------------

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Table() {
    // Built on the first call, so a registration made during static initialization finds it ready
    // whatever the order of the source files.
    static std::map<std::string, Entry> table;
    return table;
}

// The pointer leads into a std::map node, so adding further types does not invalidate it. An
// unknown name gives nullptr, which CompileObject turns into a located error.
const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : &it->second;
}

// Usable once BuildObject has filled Objects, which is when fields are applied. A null entry
// counts as missing. The exception passes through the recipe to Instantiate, which then removes
// the partial tree.
GameObject& BuildContext::At(const std::string& path) const {
    auto it = Objects.find(path);
    if (it == Objects.end() || !it->second)
        throw InvalidOperationError("The template has no object at '" + path + "'.");
    return *it->second;
}

// The length must match exactly: with count 3, [1, 2] is refused. A bad second element is reported
// with the step "[1]".
std::vector<float> detail::ReadFloats(const nlohmann::ordered_json& json, std::size_t count) {
    if (!json.is_array() || json.size() != count)
        throw JsonError("expected an array of " + std::to_string(count) + " numbers, got " +
                        DescribeJson(json));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        try {
            Json::Read(json[i], out[i]);
        } catch (const JsonError& e) {
            throw e.Within("[" + std::to_string(i) + "]");
        }
    }
    return out;
}

// Checks the path against those gathered by CollectPaths, so a wrong reference fails when the file
// is read, not when the template is instantiated. context.ObjectPaths must be set; it is
// dereferenced unchecked.
std::string detail::ReadObjectPath(const nlohmann::ordered_json& json, const AuthoringContext& context) {
    RequireJsonObject(json, "an object reference");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "object") throw JsonError("an object reference has only the key 'object'", it.key());
    std::string path;
    if (!Json::ReadField(json, "object", path)) throw JsonError("an object reference needs the key 'object'");
    if (!context.ObjectPaths->contains(path))
        throw JsonError("no object of this template is at '" + path + "'", "object");
    return path;
}

// ---- Template files ------------------------------------------------------------------------------

namespace {

// Make adds the component to an object; Fields sets its values later. They are separate so that
// the components of the whole tree exist before the first field is applied.
struct CompiledComponent {
    ComponentRegistry::Add Make;
    ComponentRegistry::Apply Fields;
};

// One object of the file in checked form. The initial values are what stays when the JSON leaves a
// key out.
struct CompiledObject {
    std::string Name;
    std::string Path;
    bool Active = true;
    std::string Tag = "Untagged";
    int Layer = 0;
    Vector3 Position;
    Quaternion Rotation = Quaternion::Identity();
    Vector3 Scale = Vector3::One();
    std::vector<CompiledComponent> Components;
    // std::vector may be declared with a type that is still incomplete, which lets the struct hold
    // its own children by value.
    std::vector<CompiledObject> Children;
};

// What one file yields before registration. TemplateRefs fills up through the AuthoringContext
// while fields compile, and CheckRefs reads it afterwards.
struct ParsedFile {
    std::string Name;
    std::shared_ptr<const Template> Result;
    std::set<std::string> TemplateRefs;
};

// Runs f and adds step to a JsonError passing through; other exceptions pass unchanged. Nested
// calls build the location from the inside out: a fault in the second component's fields of the
// root gains "fields", "[1]", "components", then "root".
template <typename F>
auto Within(const std::string& step, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const JsonError& e) {
        throw e.Within(step);
    }
}

// First pass over the tree: every object's path, for the references to check against.
void CollectPaths(const nlohmann::ordered_json& object, const std::string& path,
                  std::set<std::string>& paths) {
    paths.insert(path);
    const auto children = object.find("children");
    // Malformed shapes are passed over here because CompileObject reports them with their
    // location.
    if (children == object.end() || !children->is_array()) return;
    std::set<std::string> seen;
    for (const auto& child : *children) {
        // Must stay the same default as in CompileObject, or references would be checked against
        // paths that differ from the built ones.
        std::string name = "GameObject";
        if (child.is_object()) {
            const auto n = child.find("name");
            if (n != child.end() && n->is_string()) name = n->get<std::string>();
        }
        // A child "Arm" of the root gets the path "Arm", and its own child "Hand" gets "Arm/Hand".
        const std::string childPath = path.empty() ? name : path + "/" + name;
        // With two children of one name, the path names the first.
        if (seen.insert(name).second) CollectPaths(child, childPath, paths);
    }
}

CompiledObject CompileObject(const nlohmann::ordered_json& json, const std::string& path,
                             const std::string& defaultName, const AuthoringContext& context,
                             std::set<std::string>& taken) {
    detail::RequireJsonObject(json, "an object");
    static const std::set<std::string> keys{"name",     "active", "tag",        "layer",   "position",
                                            "rotation", "scale",  "components", "children"};
    // Unknown keys are refused, so a misspelt "postion" is an error rather than a silent default.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!keys.contains(it.key())) throw JsonError("an object has no key '" + it.key() + "'", it.key());
    CompiledObject o;
    o.Name = defaultName;
    o.Path = path;
    Json::ReadField(json, "name", o.Name);
    Json::ReadField(json, "active", o.Active);
    Json::ReadField(json, "tag", o.Tag);
    Json::ReadField(json, "layer", o.Layer);
    // The compiled setter runs at once on o, so the pose is fixed at load time and each build only
    // copies it. Scale and rotation work the same way.
    if (json.contains("position"))
        Within("position", [&] { CompileField<Vector3>(json["position"], context)(o.Position, {}); });
    if (json.contains("rotation"))
        Within("rotation", [&] { CompileField<Quaternion>(json["rotation"], context)(o.Rotation, {}); });
    if (json.contains("scale"))
        Within("scale", [&] { CompileField<Vector3>(json["scale"], context)(o.Scale, {}); });
    if (auto components = json.find("components"); components != json.end()) {
        Within("components", [&] {
            if (!components->is_array()) detail::ThrowJsonMismatch("an array", *components);
            for (std::size_t i = 0; i < components->size(); ++i)
                Within("[" + std::to_string(i) + "]", [&] {
                    const auto& c = (*components)[i];
                    detail::RequireJsonObject(c, "a component");
                    for (auto it = c.begin(); it != c.end(); ++it)
                        if (it.key() != "type" && it.key() != "fields")
                            throw JsonError("a component has no key '" + it.key() + "'", it.key());
                    std::string type;
                    if (!Json::ReadField(c, "type", type)) throw JsonError("a component needs its 'type'");
                    // Component types must be registered before a file that uses them is read.
                    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
                    if (!entry) throw JsonError("no component type is registered as '" + type + "'", "type");
                    // A component without "fields" is compiled from this empty object, so its type
                    // still supplies an Apply to run.
                    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
                    const auto fields = c.find("fields");
                    ComponentRegistry::Apply apply = Within(
                        "fields", [&] { return entry->Fields(fields == c.end() ? none : *fields, context); });
                    // Make is copied out of the registry, so the compiled tree does not depend on
                    // the entry afterwards.
                    o.Components.push_back({entry->Make, std::move(apply)});
                });
        });
    }
    if (auto children = json.find("children"); children != json.end()) {
        Within("children", [&] {
            if (!children->is_array()) detail::ThrowJsonMismatch("an array", *children);
            for (std::size_t i = 0; i < children->size(); ++i)
                Within("[" + std::to_string(i) + "]", [&] {
                    // The name is needed here before the child compiles, to form its path. A child
                    // that is no object keeps the default and is then refused by CompileObject.
                    std::string name = "GameObject";
                    if ((*children)[i].is_object()) Json::ReadField((*children)[i], "name", name);
                    const std::string childPath = path.empty() ? name : path + "/" + name;
                    // A later sibling of the same name is built but cannot be named by a path.
                    const std::string key = taken.insert(childPath).second ? childPath : std::string();
                    o.Children.push_back(CompileObject((*children)[i], key, name, context, taken));
                });
        });
    }
    return o;
}

using Built = std::vector<std::pair<Component*, const ComponentRegistry::Apply*>>;

// First step of a replay, parents before children. built keeps pointers to the Fields inside the
// compiled tree, so that tree must outlive the replay; the recipe's shared pointer sees to it.
void BuildObject(const CompiledObject& o, GameObject& go, BuildContext& build, Built& built,
                 std::vector<std::pair<GameObject*, bool>>& activeFlags) {
    go.SetTag(o.Tag);
    go.SetLayer(o.Layer);
    Transform& t = go.GetTransform();
    t.SetLocalPosition(o.Position);
    t.SetLocalRotation(o.Rotation);
    t.SetLocalScale(o.Scale);
    if (!o.Path.empty()) build.Objects.emplace(o.Path, &go);
    for (const auto& c : o.Components) built.emplace_back(&c.Make(go), &c.Fields);
    for (const auto& child : o.Children)
        BuildObject(child, GameObject::Create(child.Name, &go), build, built, activeFlags);
    // Only noted here, since fields are still to be applied. Children come first: an inactive A
    // with an inactive child B is listed as B, A.
    if (!o.Active) activeFlags.emplace_back(&go, false);
}

// file serves only to start the error message.
ParsedFile Parse(std::string_view text, const std::string& file) {
    try {
        nlohmann::ordered_json json = Json::Parse(text);
        detail::RequireJsonObject(json, "a template file");
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "template" && it.key() != "root")
                throw JsonError("a template file has no key '" + it.key() + "'", it.key());
        ParsedFile parsed;
        if (!Json::ReadField(json, "template", parsed.Name) || parsed.Name.empty())
            throw JsonError("a template file needs its name under 'template'");
        if (!json.contains("root")) throw JsonError("a template file needs its 'root' object");
        // Gathered before compiling, because a component may refer to an object that stands later
        // in the file.
        std::set<std::string> paths;
        if (json["root"].is_object()) CollectPaths(json["root"], "", paths);
        // Holds pointers to locals of this call, so a compiled Apply must not keep the context for
        // use at build time.
        AuthoringContext context{&paths, &parsed.TemplateRefs};
        std::set<std::string> taken{""};
        // Shared and const: copies of the recipe use one tree, which lives as long as the last of
        // them.
        auto root = std::make_shared<const CompiledObject>(
            Within("root", [&] { return CompileObject(json["root"], "", parsed.Name, context, taken); }));
        parsed.Result = Template::Make(parsed.Name, [root](GameObject& go) {
            BuildContext build;
            build.Objects[""] = &go;
            Built built;
            std::vector<std::pair<GameObject*, bool>> activeFlags;
            BuildObject(*root, go, build, built, activeFlags);
            // Runs after the whole tree exists, so the first component can already look up the
            // last object through build.
            for (auto& [component, apply] : built) (*apply)(*component, build);
            // Comes last, so SetActive(false) meets components whose fields are already set.
            for (auto& [object, active] : activeFlags) object->SetActive(active);
        });
        return parsed;
    } catch (const JsonError& e) {
        throw TemplateFileError(file + ": " + e.what());
    }
}

// A name passes if it is in alsoKnown or already in the library. The first missing one in sorted
// order ends the check.
void CheckRefs(const ParsedFile& parsed, const std::string& file, const std::set<std::string>& alsoKnown) {
    for (const auto& name : parsed.TemplateRefs)
        if (!alsoKnown.contains(name) && !TemplateLibrary::Find(name))
            throw TemplateFileError(file + ": refers to the template '" + name + "', which is not loaded");
}

}  // namespace

// A template may refer to itself, hence its own name is passed as known. Nothing is registered
// here; that is left to the caller.
std::shared_ptr<const Template> TemplateFiles::Read(std::string_view text, const std::string& file) {
    ParsedFile parsed = Parse(text, file);
    CheckRefs(parsed, file, {parsed.Name});
    return parsed.Result;
}

// Returns the number of failures, each logged, while the remaining files still load. Five files,
// one with broken JSON and one naming an unknown template, give 2 and three registrations.
int TemplateFiles::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // With ec passed, a file system error is reported through it instead of thrown.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Template folder '" + folder.string() +
                   "' cannot be read: " + (ec ? ec.message() : std::string("it is no folder")));
        return 1;
    }
    std::vector<JsonFiles::Problem> problems;
    const std::vector<std::filesystem::path> files = JsonFiles::Below(folder, problems);
    int failed = 0;
    for (const auto& problem : problems) {
        Log::Error(std::filesystem::relative(problem.Path, folder).generic_string() + ": it " + problem.What);
        ++failed;
    }
    std::vector<std::pair<std::string, ParsedFile>> good;
    std::set<std::string> names;
    for (const auto& path : files) {
        const std::string shown = std::filesystem::relative(path, folder).generic_string();
        try {
            // Binary mode hands the bytes to the parser without newline translation.
            std::ifstream in(path, std::ios::binary);
            if (!in) throw TemplateFileError(shown + ": cannot be read");
            std::ostringstream text;
            text << in.rdbuf();
            ParsedFile parsed = Parse(text.str(), shown);
            // The first file to parse with a name keeps it; a later one in the order of files is
            // refused.
            if (!names.insert(parsed.Name).second)
                throw TemplateFileError(shown + ": the template name '" + parsed.Name +
                                        "' is taken by another file");
            good.emplace_back(shown, std::move(parsed));
        } catch (const TemplateFileError& e) {
            Log::Error(e.what());
            ++failed;
        }
    }
    // Starts only when names is complete. A file that did not parse is absent from it, so a
    // reference to its template fails unless the library already has one of that name.
    for (auto& [shown, parsed] : good) {
        try {
            CheckRefs(parsed, shown, names);
            // The registered recipe holds the parsed template and forwards to it. Register
            // replaces an earlier template of this name, while objects built from that one keep it
            // through their own shared pointer.
            TemplateLibrary::Register(parsed.Name, [t = parsed.Result](GameObject& root) { t->Build(root); });
        } catch (const TemplateFileError& e) {
            Log::Error(e.what());
            ++failed;
        }
    }
    return failed;
}

}  // namespace engine
