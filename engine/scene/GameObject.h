#pragma once
// Scene objects.
//
// Contract:
// - A GameObject has a name, its own active flag (ActiveSelf) and an active-in-hierarchy state
//   (false when it or any ancestor is inactive), a parent, ordered children, a Transform (always its
//   first component), a layer and an ordered list of components. The World owns every object; create
//   them with GameObject::Create or Instantiate, never with new.
// - SetActive changes ActiveSelf; objects whose active-in-hierarchy state changes get their hooks
//   (Awake/OnEnable or OnDisable, see Component.h) parent first, depth first, in child order. The
//   flags of the whole subtree are updated before any hook runs.
// - Component lookups by type (or interface) compare the type ids the object's component list keeps
//   (see Component.h: a concrete type's conversion to a looked-up type is found once, then
//   remembered), so they read no component but the one they return, and run in component order; the
//   "InChildren" forms are depth first, parent before children, in child order, and skip inactive
//   objects unless includeInactive; "InParent" walks from the object up to the root.
// - Destroy is deferred to the end of the frame (see World); the object and its children read as
//   missing through handles from the flush on.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/scene/Component.h"

namespace engine {

class Template;
GameObject& Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent);

// The ordered children of an object, or the roots of a scene. Each object knows its slot, so taking
// one out costs O(1): its slot becomes a hole, trailing holes are dropped at once, and the list is
// compacted (order kept, slots renumbered) when holes between objects outnumber them, when a run of
// holes at the front outgrows them and an object is added, or when a read needs positions (At,
// SiblingIndex). Visiting skips holes, so order is the order objects were added.
class SiblingList {
public:
    SiblingList() = default;
    SiblingList(const SiblingList&) = delete;
    SiblingList& operator=(const SiblingList&) = delete;
    ~SiblingList();

    std::size_t Size() const { return _items.size() - _holes; }
    bool Empty() const { return Size() == 0; }
    // The object at position index (holes not counted); throws std::out_of_range past the end.
    GameObject& At(std::size_t index) const;
    void Add(std::unique_ptr<GameObject> object);
    // Takes object out of the list; nullptr when it is not in it.
    std::unique_ptr<GameObject> Remove(GameObject& object);
    void Compact() const;

    // Slots, holes included (a hole reads nullptr), for walks that must not compact the list.
    std::size_t SlotCount() const { return _items.size(); }
    // Slots below this one are all holes.
    std::size_t FirstSlot() const { return _first; }
    GameObject* Slot(std::size_t slot) const { return _items[slot].get(); }
    template <typename F>
    void ForEach(F&& visit) const {
        for (std::size_t i = _first; i < _items.size(); ++i)
            if (GameObject* g = _items[i].get()) visit(*g);
    }

private:
    mutable std::vector<std::unique_ptr<GameObject>> _items;
    // Counts of slots, as 32-bit as an object's own slot in the list.
    mutable std::uint32_t _holes = 0;  // empty slots, those of the leading run included
    mutable std::uint32_t _first = 0;  // length of the leading run of empty slots
};

// An object's components, in order. The first InlineCount live inside the object itself (most objects
// have no more), so an object and its list are one block of memory, made and freed with it; a longer
// list moves to one heap block. Like a vector's, growing moves the entries (not the components), so
// walk it by index when a hook may add to it. Beside each entry the list keeps its component's
// concrete type id, 0 once the component is torn down, so a lookup by type reads only the list and
// the component it finds.
class ComponentList {
public:
    using Item = std::unique_ptr<Component>;
    static constexpr std::uint32_t InlineCount = 3;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        for (std::uint32_t i = 0; i < _size; ++i) data()[i].reset();
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Item* data() { return _heap ? _heap.get() : _inline; }
    const Item* data() const { return _heap ? _heap.get() : _inline; }
    Item& operator[](std::size_t i) { return data()[i]; }
    const Item& operator[](std::size_t i) const { return data()[i]; }
    Item* begin() { return data(); }
    Item* end() { return data() + _size; }
    const Item* begin() const { return data(); }
    const Item* end() const { return data() + _size; }

    // The concrete type id of entry i's component; 0 once it has been torn down.
    std::uint32_t TypeAt(std::size_t i) const { return types()[i]; }

    void push_back(Item item, std::uint32_t typeId) {
        if (_size == _capacity) Grow();
        types()[_size] = typeId;
        data()[_size++] = std::move(item);
    }
    void MarkTornDown(std::size_t i) { types()[i] = 0; }
    // Destroys, in order, the entries for which drop holds; the others keep their order.
    template <typename F>
    void EraseIf(F&& drop) {
        Item* items = data();
        std::uint32_t* types = this->types();
        std::uint32_t write = 0;
        for (std::uint32_t read = 0; read < _size; ++read) {
            if (drop(items[read])) {
                items[read].reset();
            } else if (write++ != read) {
                items[write - 1] = std::move(items[read]);
                types[write - 1] = types[read];
            }
        }
        _size = write;
    }

private:
    std::uint32_t* types() { return _heap ? _heapTypes.get() : _inlineTypes; }
    const std::uint32_t* types() const { return _heap ? _heapTypes.get() : _inlineTypes; }

    void Grow() {
        const std::uint32_t capacity = _capacity * 2;
        auto items = std::make_unique<Item[]>(capacity);
        auto types = std::make_unique<std::uint32_t[]>(capacity);
        for (std::uint32_t i = 0; i < _size; ++i) {
            items[i] = std::move(data()[i]);
            types[i] = this->types()[i];
        }
        _heap = std::move(items);
        _heapTypes = std::move(types);
        _capacity = capacity;
    }

    Item _inline[InlineCount];
    std::uint32_t _inlineTypes[InlineCount] = {};
    std::uint32_t _size = 0;
    std::uint32_t _capacity = InlineCount;
    std::unique_ptr<Item[]> _heap;  // with _heapTypes, the entries once they outgrow _inline
    std::unique_ptr<std::uint32_t[]> _heapTypes;
};

class GameObject final : public Object {
public:
    // A new, active object in the active scene (or under parent). Throws when no world exists.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;

    // From the components' per-size pool (see Component.h).
    static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) { detail::PoolFree(p, size); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    // Reparents the object (nullptr: a root of its scene). Moving under one of its own descendants,
    // and moving an object that is being torn down or under one, is refused (logged). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.Size(); }
    GameObject& Child(std::size_t index) const { return _children.At(index); }
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject* FindChild(std::string_view name) const;

    Transform& GetTransform() const { return *_transform; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // The scene the object's root belongs to: -1 for the scene kept across loads, otherwise the
    // active scene's build index (0 before any scene is loaded).
    int SceneHandle() const;

    // The template whose recipe built this object, if any (Instantiate of a live object uses it).
    const std::shared_ptr<const Template>& SourceTemplate() const { return _template; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), detail::ComponentTypeId<T>(), Behaviour::PhasesOf<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (std::size_t i = FirstCandidate<T>(); i < _components.size(); ++i)
            if (T* t = Candidate<T>(i)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (std::size_t i = FirstCandidate<T>(); i < _components.size(); ++i)
            if (T* t = Candidate<T>(i)) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (includeInactive || g->_activeInHierarchy)
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->_parent)
            if (includeInactive || g->_activeInHierarchy)
                for (T* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // Depth first, parent before children; visit returns false to stop. Inactive subtrees are
    // skipped unless includeInactive.
    template <typename F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (std::size_t i = _children.FirstSlot(); i < _children.SlotCount(); ++i)
            if (GameObject* child = _children.Slot(i))
                if (!child->Walk(includeInactive, visit)) return false;
        return true;
    }

    const ComponentList& Components() const { return _components; }

    // Asks the memory system early for what a component lookup and a walk up the parents read (the
    // object's header, flags, parent and component list), for a caller about to reach many objects
    // in a known order (see engine/core/Prefetch.h).
    void Prefetch() const { PrefetchMembers(*this, _components); }

private:
    friend class World;
    friend class Transform;
    friend class SiblingList;
    // Where a lookup of T starts in the component list: the Transform, always first, is a T only
    // when T is the Transform or one of its bases (it is final and has no interfaces), so other
    // lookups never touch its memory.
    template <typename T>
    static constexpr std::size_t FirstCandidate() {
        using U = std::remove_cv_t<T>;
        return std::is_same_v<U, Transform> || std::is_same_v<U, Component> || std::is_same_v<U, Object> ? 0
                                                                                                         : 1;
    }
    // Entry i of the component list as T, or nullptr when it is torn down or no T. A type whose
    // conversion is known is answered from the list's type id without reading the component.
    template <typename T>
    T* Candidate(std::size_t i) const {
        const std::uint32_t type = _components.TypeAt(i);
        if (type == 0) return nullptr;
        using U = std::remove_cv_t<T>;
        if constexpr (!std::is_same_v<U, Component> && !std::is_same_v<U, Object>) {
            const std::vector<detail::TypeCast>& row = detail::TypeCastRow(detail::ComponentTypeId<U>());
            if (type < row.size()) {
                const detail::TypeCast cast = row[type];
                if (cast.State == 2) return nullptr;
                if (cast.State == 1)
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(_components[i].get()) + cast.Offset);
            }
        }
        return _components[i]->template As<T>();
    }
    friend GameObject& Instantiate(const std::shared_ptr<const Template>&, GameObject*);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, std::uint32_t typeId, std::uint8_t phases);

    // What most calls read comes first, beside the object's header: the flags, the parent and the
    // component list share its first cache lines.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _tearingDown = false;
    bool _building = false;        // made inside a template or scene build that has not finished yet
    bool _deadComponents = false;  // listed by the World for the end-of-frame purge
    GameObject* _parent = nullptr;
    ComponentList _components;
    Transform* _transform = nullptr;
    std::uint32_t _siblingSlot = 0;  // slot in its SiblingList
    int _layer = 0;
    int _scene = 0;  // meaningful on roots
    std::string _tag = "Untagged";
    SiblingList _children;
    std::shared_ptr<const Template> _template;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
