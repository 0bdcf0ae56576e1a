#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return World::Require().NewObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    if (!IsAlive()) return;
    World::Require().SetActive(*this, active);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (!IsAlive() || (parent && !parent->IsAlive())) return;
    World::Require().SetParent(*this, parent, worldPositionStays);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (auto& c : _children) out.push_back(c.get());
    return out;
}

int GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    auto it = std::find_if(s.begin(), s.end(), [this](auto& p) { return p.get() == this; });
    return static_cast<int>(it - s.begin());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = _parent; g; g = g->_parent)
        if (g == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->Name() == name) return c.get();
    return nullptr;
}

int GameObject::SceneHandle() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    if (root->_scene == 1) return -1;
    World* w = World::Current();
    return w ? w->ActiveSceneIndex() : -1;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive()) throw MissingReferenceError("Cannot add a component to a destroyed GameObject.");
    World::Require().Attach(*this, std::move(component));
}

}  // namespace engine
