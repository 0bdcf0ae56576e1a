#include "engine/scene/Template.h"

#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

std::map<std::string, std::shared_ptr<const Template>>& TemplateLibrary::Table() {
    static std::map<std::string, std::shared_ptr<const Template>> table;
    return table;
}

std::shared_ptr<const Template> TemplateLibrary::Register(std::string name, Template::Recipe recipe) {
    auto t = Template::Make(name, std::move(recipe));
    Table()[std::move(name)] = t;
    return t;
}

std::shared_ptr<const Template> TemplateLibrary::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

void TemplateLibrary::Clear() {
    Table().clear();
}

GameObject& Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent) {
    if (!source) throw ArgumentNullError("Instantiate: the template is missing.");
    World& w = World::Require();
    w.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &w.NewObject(source->Name(), parent);
        root->_template = source;
        source->Build(*root);
    } catch (...) {
        // No hook has run on the new tree yet: remove it whole, then let the caller see the failure.
        if (root) w.DestroyImmediate(*root);
        w.EndBuild();
        throw;
    }
    w.EndBuild();
    return *root;
}

GameObject& Instantiate(const std::shared_ptr<const Template>& source, Vector3 position, Quaternion rotation,
                        GameObject* parent) {
    // The copy is placed before any of its hooks runs (Awake already sees the final pose), so it
    // is built inside an outer build that holds the hooks back until the pose is set.
    World& w = World::Require();
    w.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &Instantiate(source, parent);
        root->GetTransform().SetPositionAndRotation(position, rotation);
    } catch (...) {
        w.EndBuild();
        throw;
    }
    w.EndBuild();
    return *root;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    if (!original.IsAlive())
        throw MissingReferenceError("Instantiate: the original object has been destroyed.");
    if (!original.SourceTemplate())
        throw InvalidOperationError("Instantiate: '" + original.Name() + "' was not built from a template.");
    return Instantiate(original.SourceTemplate(), parent);
}

}  // namespace engine
