/*
 * Keeps ordered children in a slot array that tolerates holes, and hands structural changes on to
 * the World. A removed object leaves an empty slot, so the others keep their recorded slots until
 * a compaction renumbers them. Creating, activating, reparenting and attaching go through
 * World::Require, while the parent and child queries follow the object's own links.
 */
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
    // A long run of holes at the front (objects taken out in the order they came) is closed when
    // objects are added again, once it outgrows the objects: amortized O(1), and taking every
    // object out front to back never renumbers the ones still waiting.
    if (_first > 16 && _first > Size()) Compact();
    // The slot is the raw index, holes included, and must be recorded before the move below
    // empties the pointer.
    object->_siblingSlot = static_cast<std::uint32_t>(_items.size());
    _items.push_back(std::move(object));
}

std::unique_ptr<GameObject> SiblingList::Remove(GameObject& object) {
    const std::size_t slot = object._siblingSlot;
    // A slot number alone proves nothing, since the object may sit in another list, so the entry
    // must also point to this very object.
    if (slot >= _items.size() || _items[slot].get() != &object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_items[slot]);
    ++_holes;
    while (!_items.empty() && !_items.back()) {
        _items.pop_back();
        --_holes;
    }
    // Dropping trailing holes can shorten the array past the leading run: with five leading holes
    // and one object, removing it leaves size 0 while _first is still 5.
    if (_first > _items.size()) _first = static_cast<std::uint32_t>(_items.size());
    while (_first < _items.size() && !_items[_first]) ++_first;
    // Only holes behind the leading run count here. With 4 objects left, 2 such holes stay (4 > 4
    // fails) and 3 trigger compaction.
    if ((_holes - _first) * 2 > Size()) Compact();
    return owned;
}

void SiblingList::Compact() const {
    if (_holes == 0) return;
    std::size_t write = 0;
    for (std::size_t read = _first; read < _items.size(); ++read) {
        if (!_items[read]) continue;
        if (write != read) _items[write] = std::move(_items[read]);
        _items[write]->_siblingSlot = static_cast<std::uint32_t>(write);
        ++write;
    }
    // The cut tail holds only null pointers by now, so no object is destroyed.
    _items.resize(write);
    _holes = 0;
    _first = 0;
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
    // Without holes, a slot equals a position among the siblings.
    _parent->_children.Compact();
    return static_cast<int>(_siblingSlot);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = _parent; g; g = g->_parent)
        if (g == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Walks raw slots, so the search never renumbers the children; only direct children are
    // compared, and the first match wins.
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
    // Unlike SetActive and SetParent, which ignore a destroyed object, this throws, and the
    // component is freed with its owning pointer.
    if (!IsAlive()) throw MissingReferenceError("Cannot add a component to a destroyed GameObject.");
    component->_typeId = typeId;
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->_phases = phases;
    World::Require().Attach(*this, std::move(component));
}

}  // namespace engine
