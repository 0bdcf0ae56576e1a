#pragma once
// Templates: named recipes that build object trees.
//
// Contract:
// - A Template is a name and a recipe. Instantiate(template, parent) creates a root object named
//   after the template (active, under parent or in the active scene), runs the recipe on it to add
//   components and children and to wire their references, and only then runs the life-cycle hooks
//   of the whole new tree (Awake/OnEnable for what is active). The recipe may deactivate the root.
// - The root remembers its template: Instantiate(liveObject, parent) builds a fresh tree from that
//   recipe, so a copy never includes objects that were later parked under the original (a pool's
//   holder, for instance). Copying an object that no recipe built is refused with
//   InvalidOperationError.
// - A recipe that throws leaves no half-built tree: the partial tree is destroyed at once (no hooks
//   ran on it) and the exception reaches the caller of Instantiate.
// - Templates are registered by name in a process-wide library so data files can name them. It is
//   process-wide by design: a template is a recipe that holds no object of any World, so the library
//   needs nothing when a World ends and serves every World of the run alike. Clear() empties it
//   (tests that register their own names).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}
    const std::string& Name() const { return _name; }
    void Build(GameObject& root) const {
        if (_recipe) _recipe(root);
    }

    static std::shared_ptr<const Template> Make(std::string name, Recipe recipe) {
        return std::make_shared<const Template>(std::move(name), std::move(recipe));
    }

private:
    std::string _name;
    Recipe _recipe;
};

class TemplateLibrary {
public:
    static std::shared_ptr<const Template> Register(std::string name, Template::Recipe recipe);
    // The template registered under name; nullptr when there is none.
    static std::shared_ptr<const Template> Find(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<const Template>>& Table();
};

GameObject& Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent = nullptr);
GameObject& Instantiate(const std::shared_ptr<const Template>& source, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
