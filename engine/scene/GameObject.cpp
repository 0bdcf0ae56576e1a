#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// ---- SiblingList -----------------------------------------------------------------------------

SiblingList::~SiblingList() = default;

GameObject& SiblingList::At(std::size_t index) const {
    Compact();
    if (index >= _items.size()) throw std::out_of_range("SiblingList::At: no object at that position.");
    return *_items[index];
}

void SiblingList::Add(std::unique_ptr<GameObject> object) {
    object->_siblingSlot = static_cast<std::uint32_t>(_items.size());
    _items.push_back(std::move(object));
}

std::unique_ptr<GameObject> SiblingList::Remove(GameObject& object) {
    const std::size_t slot = object._siblingSlot;
    if (slot >= _items.size() || _items[slot].get() != &object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_items[slot]);
    ++_holes;
    while (!_items.empty() && !_items.back()) {
        _items.pop_back();
        --_holes;
    }
    if (_holes * 2 > _items.size()) Compact();
    return owned;
}

void SiblingList::Compact() const {
    if (_holes == 0) return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < _items.size(); ++read) {
        if (!_items[read]) continue;
        if (write != read) _items[write] = std::move(_items[read]);
        _items[write]->_siblingSlot = static_cast<std::uint32_t>(write);
        ++write;
    }
    _items.resize(write);
    _holes = 0;
}

// ---- GameObject ------------------------------------------------------------------------------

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
    out.reserve(_children.Size());
    _children.ForEach([&](GameObject& c) { out.push_back(&c); });
    return out;
}

int GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    _parent->_children.Compact();
    return static_cast<int>(_siblingSlot);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = _parent; g; g = g->_parent)
        if (g == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (std::size_t i = 0; i < _children.SlotCount(); ++i)
        if (GameObject* c = _children.Slot(i); c && c->Name() == name) return c;
    return nullptr;
}

int GameObject::SceneHandle() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    if (root->_scene == 1) return -1;
    World* w = World::Current();
    return w ? w->ActiveSceneIndex() : -1;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeId, std::uint8_t phases) {
    if (!IsAlive()) throw MissingReferenceError("Cannot add a component to a destroyed GameObject.");
    component->_typeId = typeId;
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->_phases = phases;
    World::Require().Attach(*this, std::move(component));
}

}  // namespace engine
