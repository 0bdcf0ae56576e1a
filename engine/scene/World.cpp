#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
World* gCurrent = nullptr;

struct StartupHook {
    int Id;
    StartupPhase Phase;
    std::function<void()> Fn;
};
std::vector<StartupHook>& StartupHooks() {
    static std::vector<StartupHook> hooks;
    return hooks;
}

// Runs one callback at an engine boundary: a failure is logged, never propagated.
template <typename F>
void Guard(F&& f) {
    try {
        f();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

}  // namespace

// Execution order first, then creation order.
bool World::RunsBefore(const Behaviour* a, const Behaviour* b) {
    return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
}

// Lists of behaviours to start or to list arrive in creation order nearly always (a scene's load, an
// instantiate): already in run order when every one has the same execution order, and otherwise a
// few creation-ordered runs, one per execution order, that a pass per order merges in O(n) each.
// Only a list out of creation order (re-enabled behaviours among new ones) is sorted.
void World::SortInRunOrder(std::vector<Behaviour*>& list, bool appendedInOrder) {
    if (appendedInOrder || std::is_sorted(list.begin(), list.end(), RunsBefore)) return;
    constexpr std::size_t MaxOrders = 8;
    std::array<int, MaxOrders> orders{};
    std::size_t distinct = 0;
    bool merge = true;
    for (std::size_t i = 0; i < list.size() && merge; ++i) {
        const Behaviour* b = list[i];
        if (i > 0 && list[i - 1]->_sequence >= b->_sequence) merge = false;
        if (std::find(orders.begin(), orders.begin() + distinct, b->_order) != orders.begin() + distinct)
            continue;
        if (distinct == MaxOrders)
            merge = false;
        else
            orders[distinct++] = b->_order;
    }
    if (!merge) {
        std::sort(list.begin(), list.end(), RunsBefore);
        return;
    }
    for (std::size_t i = 1; i < distinct; ++i)  // a handful: insertion
        for (std::size_t j = i; j > 0 && orders[j] < orders[j - 1]; --j) std::swap(orders[j], orders[j - 1]);
    _orderScratch.clear();
    for (std::size_t k = 0; k < distinct; ++k)
        for (Behaviour* b : list)
            if (b->_order == orders[k]) _orderScratch.push_back(b);
    list.swap(_orderScratch);
}

// ---- Behaviour -------------------------------------------------------------------------------

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World* w = World::Current();
    if (!w || !IsAlive()) return;
    if (enabled)
        w->EnableBehaviour(*this);
    else
        w->DisableBehaviour(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return IsAlive() && _enabled && GetGameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Require().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World* w = World::Current()) w->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (World* w = World::Current(); w && _routineCount > 0) w->Routines().StopAll(*this);
}

// ---- World: construction ---------------------------------------------------------------------

World::World() {
    if (gCurrent) throw std::logic_error("Only one World can exist at a time.");
    gCurrent = this;
}

World::~World() {
    _tearingDownWorld = true;
    // A hook of a dying object may create objects in either scene: go on until both are empty.
    for (bool found = true; found;) {
        const bool active = ClearRoots(ActiveScene);
        const bool kept = ClearRoots(KeptScene);
        found = active || kept;
    }
    _routines.DestroyAll();
    _graveyard.clear();
    _systemsEnding = true;
    for (auto it = _systemOrder.rbegin(); it != _systemOrder.rend(); ++it) _systems[*it].reset();
    gCurrent = nullptr;
}

std::uint32_t detail::NextComponentTypeId() {
    static std::uint32_t next = 1;
    return next++;
}

std::vector<detail::TypeCast>& detail::TypeCastRow(std::uint32_t lookedUp) {
    static std::vector<std::vector<TypeCast>> rows;
    if (lookedUp >= rows.size()) rows.resize(lookedUp + 1);
    return rows[lookedUp];
}

std::size_t detail::NextWorldSystemId() {
    static std::size_t next = 0;
    return next++;
}

World* World::Current() {
    return gCurrent;
}

World& World::Require() {
    if (!gCurrent) throw std::logic_error("No World exists: create an engine::World first.");
    return *gCurrent;
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& go = *owned;
    auto transform = std::make_unique<Transform>();
    go._transform = transform.get();
    transform->_gameObject = &go;
    transform->_sequence = _nextSequence++;
    transform->_typeId = detail::ComponentTypeId<Transform>();
    transform->_awoken = true;
    go._components.push_back(std::move(transform), go._transform->_typeId);
    AddToRegistries(*go._transform);
    if (_buildDepth > 0) {
        go._building = true;
        _built.push_back(&go);
    }
    if (parent && parent->IsAlive()) {
        go._parent = parent;
        go._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.Add(std::move(owned));
    } else {
        go._scene = ActiveScene;
        go._activeInHierarchy = true;
        _roots[ActiveScene].Add(std::move(owned));
    }
    return go;
}

void World::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = &owner;
    c._sequence = _nextSequence++;
    auto* b = c.As<Behaviour>();
    if (b) b->_order = b->ExecutionOrder();
    c._componentIndex = static_cast<std::uint32_t>(owner._components.size());
    owner._components.push_back(std::move(component), c._typeId);
    AddToRegistries(c);
    if (owner._building || !owner._activeInHierarchy) return;
    AwakeComponent(c);
    if (b && c.IsAlive()) EnableBehaviour(*b);
}

void World::AwakeComponent(Component& c) {
    if (c._awoken) return;
    c._awoken = true;
    if (auto* b = c.As<Behaviour>()) Guard([&] { b->Awake(); });
}

void World::EnableBehaviour(Behaviour& b) {
    if (b._enableCalled || !b._enabled || !b.IsAlive() || !b._awoken) return;
    GameObject& go = b.GetGameObject();
    // A dying object never rejoins the update list: its memory goes at the end of the frame.
    if (!go._activeInHierarchy || go._building || go._tearingDown) return;
    b._enableCalled = true;
    b._listState = Behaviour::ListState::Pending;
    b._pendingIndex = static_cast<std::uint32_t>(_pendingAdd.size());
    _pendingAdd.push_back(&b);
    Note(_pendingOrder, b);
    if (!b._started && !b._startPending) {
        b._startPending = true;
        b._startIndex = static_cast<std::uint32_t>(_startQueue.size());
        _startQueue.push_back(&b);
        Note(_startOrder, b);
    }
    Guard([&] { b.OnListedChanged(true); });
    Guard([&] { b.OnEnable(); });
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b._enableCalled) return;
    b._enableCalled = false;
    Unlist(b);
    Guard([&] { b.OnListedChanged(false); });
    Guard([&] { b.OnDisable(); });
}

void World::Unlist(Behaviour& b) {
    if (b._listState == Behaviour::ListState::Pending) {
        _pendingAdd[b._pendingIndex] = nullptr;
    } else if (b._listState == Behaviour::ListState::Listed) {
        for (int p = 0; p < 3; ++p)
            if (b._phases & (1u << p)) {
                PhaseList& list = _phaseLists[p];
                list.Items[b._slot[p]] = nullptr;
                ++list.Holes;
            }
        if (b._phases) --_listedCount;
    }
    b._listState = Behaviour::ListState::None;
}

void World::EndBuild() {
    if (--_buildDepth > 0) return;
    // The hooks run below may build again (a nested EndBuild): each level keeps its own lists, and
    // a deque never moves a shallower level's, so building allocates nothing once they have grown.
    if (_activationDepth == _builtScratch.size()) _builtScratch.emplace_back();
    std::vector<GameObject*>& built = _builtScratch[_activationDepth++];
    struct Leave {
        std::size_t& Depth;
        ~Leave() { --Depth; }
    } leave{_activationDepth};
    built.clear();
    built.swap(_built);
    // The tops go at the front of the same list's tail: built[0, n) the objects, then the tops.
    const std::size_t n = built.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* g = built[i];
        if (g->IsAlive() && (!g->_parent || !g->_parent->_building)) built.push_back(g);
    }
    for (std::size_t i = 0; i < n; ++i) built[i]->_building = false;
    for (std::size_t i = n; i < built.size(); ++i) ActivateBuilt(*built[i]);
    built.clear();
}

void World::ActivateBuilt(GameObject& g) {
    if (!g.IsAlive() || !g._activeInHierarchy) return;
    ApplyHierarchyChange(g, true);
    // A hook may destroy or move a child: walk the children the object had before its hooks ran, so
    // none is skipped (activating one twice does nothing more).
    std::vector<Handle<GameObject>> children;
    children.reserve(g._children.Size());
    g._children.ForEach([&](GameObject& child) { children.emplace_back(&child); });
    for (auto& h : children)
        if (GameObject* child = h.Get()) ActivateBuilt(*child);
}

void World::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    PropagateActive(object);
}

void World::PropagateActive(GameObject& object) {
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
    const bool desired = object._activeSelf && parentActive;
    if (desired == object._activeInHierarchy) return;
    // Flags of the whole subtree first, so hooks see a consistent hierarchy. The changed objects go
    // on a shared stack (hooks that toggle other objects push above this call's part and pop it
    // again), so toggling objects allocates nothing once the stack has grown.
    const std::size_t base = _activeScratch.size();
    auto mark = [&](auto& self, GameObject& g) -> void {
        g._activeInHierarchy = desired;
        _activeScratch.emplace_back(&g);
        for (std::size_t i = 0; i < g._children.SlotCount(); ++i)
            if (GameObject* child = g._children.Slot(i); child && child->_activeSelf) self(self, *child);
    };
    mark(mark, object);
    const std::size_t end = _activeScratch.size();
    for (std::size_t i = base; i < end; ++i) {
        GameObject* g = _activeScratch[i].Get();
        if (!g || g->_activeInHierarchy != desired || g->_building) continue;
        ApplyHierarchyChange(*g, desired);
    }
    _activeScratch.resize(base);
}

void World::ApplyHierarchyChange(GameObject& g, bool nowActive) {
    const std::size_t n = g._components.size();
    for (std::size_t i = 0; i < n && i < g._components.size(); ++i) {
        Component& c = *g._components[i];
        if (!c.IsAlive()) continue;
        if (g._activeInHierarchy != nowActive || !g.IsAlive()) return;  // changed again by a hook
        auto* b = c.As<Behaviour>();
        if (nowActive) {
            AwakeComponent(c);
            if (b && c.IsAlive()) EnableBehaviour(*b);
        } else if (b) {
            DisableBehaviour(*b);
            if (b->_routineCount > 0) _routines.StopAll(*b);
        }
    }
}

SiblingList& World::SiblingsOf(GameObject& object) {
    return object._parent ? object._parent->_children : _roots[object._scene];
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    return SiblingsOf(object).Remove(object);
}

void World::SetParent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (parent == object._parent) return;
    if (parent && (parent == &object || parent->IsChildOf(object))) {
        Log::Error("Cannot make '" + object.Name() + "' a child of its own descendant '" + parent->Name() +
                   "'.");
        return;
    }
    // A tree being torn down keeps its shape until it is gone: an object moved out of it would stay
    // behind with its components torn down, one moved in would escape the tear-down's walk.
    if (object._tearingDown || (parent && parent->_tearingDown)) {
        Log::Error("Cannot set the parent of '" + object.Name() +
                   "' while it or its new parent is being destroyed.");
        return;
    }
    Transform& t = object.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();
    int scene = object._scene;
    for (GameObject* r = object._parent; r; r = r->_parent) scene = r->_scene;
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) return;
    object._parent = parent;
    if (parent) {
        parent->_children.Add(std::move(owned));
    } else {
        object._scene = scene;
        _roots[scene].Add(std::move(owned));
    }
    t.Invalidate();
    if (worldPositionStays) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        const Vector3 ps = parent ? parent->GetTransform().LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        t.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    PropagateActive(object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    if (root->_scene == KeptScene) return;
    std::unique_ptr<GameObject> owned = Detach(*root);
    if (!owned) return;
    root->_scene = KeptScene;
    _roots[KeptScene].Add(std::move(owned));
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    ForEachRoot([&](const GameObject& g) { out.push_back(const_cast<GameObject*>(&g)); });
    return out;
}

// ---- Type registries -------------------------------------------------------------------------

World::Membership& World::MembershipOf(Component& c) const {
    if (c._typeId >= _memberships.size()) _memberships.resize(c._typeId + 1);
    Membership& m = _memberships[c._typeId];
    // Registries made since this concrete type was last tested: one conversion test each, ever.
    for (; m.TestedUpTo < _registries.size(); ++m.TestedUpTo)
        if (_registries[m.TestedUpTo].Cast(c)) m.Registries.push_back(m.TestedUpTo);
    return m;
}

void World::AddToRegistries(Component& c) {
    if (_registries.empty()) return;
    for (std::uint32_t r : MembershipOf(c).Registries) {
        TypeRegistry& reg = _registries[r];
        // The newest component has the highest sequence: appending keeps creation order.
        reg.Entries.push_back({c._sequence, &c, reg.Cast(c)});
    }
}

void World::RemoveFromRegistries(Component& c) {
    if (c._typeId >= _memberships.size()) return;
    const Membership& m = _memberships[c._typeId];
    for (std::uint32_t r : m.Registries) {
        TypeRegistry& reg = _registries[r];
        auto it =
            std::lower_bound(reg.Entries.begin(), reg.Entries.end(), c._sequence,
                             [](const RegistryEntry& e, std::uint64_t seq) { return e.Sequence < seq; });
        if (it == reg.Entries.end() || it->Item != &c) continue;
        it->Item = nullptr;
        ++reg.Holes;
        if (reg.Holes * 2 > reg.Entries.size()) {
            std::erase_if(reg.Entries, [](const RegistryEntry& e) { return e.Item == nullptr; });
            reg.Holes = 0;
        }
    }
}

World::TypeRegistry& World::RegistryFor(std::uint32_t typeId, Caster cast) const {
    if (typeId < _registryIndex.size() && _registryIndex[typeId] >= 0)
        return _registries[_registryIndex[typeId]];
    if (typeId >= _registryIndex.size()) _registryIndex.resize(typeId + 1, -1);
    const auto index = static_cast<std::uint32_t>(_registries.size());
    _registryIndex[typeId] = static_cast<std::int32_t>(index);
    _registries.push_back(TypeRegistry{cast, {}, 0});
    // One walk of every object, inactive and kept ones included; from now on components join as
    // they are added.
    std::vector<RegistryEntry> entries;
    ForEachRoot([&](const GameObject& root) {
        root.Walk(true, [&](const GameObject& g) {
            for (auto& c : g._components) {
                if (!c->IsAlive()) continue;
                Membership& m = MembershipOf(*c);
                if (!m.Registries.empty() && m.Registries.back() == index)
                    entries.push_back({c->_sequence, c.get(), cast(*c)});
            }
            return true;
        });
    });
    std::sort(entries.begin(), entries.end(),
              [](const RegistryEntry& a, const RegistryEntry& b) { return a.Sequence < b.Sequence; });
    _registries[index].Entries = std::move(entries);
    return _registries[index];
}

// Find order (see the header): scene slot and root slot, then down the tree by sibling slot (a parent
// before its children), then component slot.
bool World::FindsBefore(const Component* a, const Component* b) {
    const GameObject* x = a->_gameObject;
    const GameObject* y = b->_gameObject;
    if (x == y) return a->_componentIndex < b->_componentIndex;
    int dx = 0, dy = 0;
    for (const GameObject* g = x->_parent; g; g = g->_parent) ++dx;
    for (const GameObject* g = y->_parent; g; g = g->_parent) ++dy;
    for (; dx > dy; --dx) {
        if (x->_parent == y) return false;  // y is an ancestor of x: y comes first
        x = x->_parent;
    }
    for (; dy > dx; --dy) {
        if (y->_parent == x) return true;
        y = y->_parent;
    }
    while (x->_parent != y->_parent) {
        x = x->_parent;
        y = y->_parent;
    }
    if (!x->_parent && x->_scene != y->_scene) return x->_scene < y->_scene;
    return x->_siblingSlot < y->_siblingSlot;
}

const std::vector<void*>& World::FindAll(TypeRegistry& registry, bool includeInactive) const {
    _sortScratch.clear();
    for (const RegistryEntry& e : registry.Entries)
        if (e.Item && e.Item->IsAlive() && (includeInactive || e.Item->_gameObject->_activeInHierarchy))
            _sortScratch.push_back(&e);
    std::sort(_sortScratch.begin(), _sortScratch.end(),
              [](const RegistryEntry* a, const RegistryEntry* b) { return FindsBefore(a->Item, b->Item); });
    _foundScratch.clear();
    for (const RegistryEntry* e : _sortScratch) _foundScratch.push_back(e->Typed);
    return _foundScratch;
}

void* World::FindFirst(TypeRegistry& registry, bool includeInactive) const {
    const RegistryEntry* best = nullptr;
    for (const RegistryEntry& e : registry.Entries)
        if (e.Item && e.Item->IsAlive() && (includeInactive || e.Item->_gameObject->_activeInHierarchy))
            if (!best || FindsBefore(e.Item, best->Item)) best = &e;
    return best ? best->Typed : nullptr;
}

// ---- Destroy ---------------------------------------------------------------------------------

namespace {
bool RefuseTransform(const Object& object) {
    if (!dynamic_cast<const Transform*>(&object)) return false;
    Log::Error("Destroying the Transform is not allowed: destroy its GameObject instead.");
    return true;
}
}  // namespace

void World::Destroy(Object& object) {
    if (!object.IsAlive() || object._destroyRequested || RefuseTransform(object)) return;
    object._destroyRequested = true;
    _destroyQueue.emplace_back(&object);
}

void World::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        TearDown(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&object);
    if (!c || RefuseTransform(*c)) return;
    c->_destroyRequested = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) DisableBehaviour(*b);
    TearDownComponent(*c);
    // Its entry leaves the object's list at the end of the frame.
    GameObject& owner = c->GetGameObject();
    if (!owner._deadComponents && !owner._tearingDown) {
        owner._deadComponents = true;
        _deadComponentObjects.push_back(&owner);
    }
}

void World::TearDownComponent(Component& c) {
    if (!c.IsAlive()) return;
    auto* b = c.As<Behaviour>();
    if (b) {
        if (b->_routineCount > 0) _routines.StopAll(*b);
        if (c._awoken) Guard([&] { b->OnDestroy(); });
        if (b->_routineCount > 0) _routines.StopAll(*b);  // started by OnDestroy
        if (b->_enableCalled) {
            // Enabled again by a hook after its OnDisable: it must not stay listed once freed.
            b->_enableCalled = false;
            Unlist(*b);
            Guard([&] { b->OnListedChanged(false); });
        }
        if (b->_startPending) {
            // While Starts run, the entry sits in the scratch list, which only this frame reads.
            if (b->_startIndex < _startQueue.size() && _startQueue[b->_startIndex] == b)
                _startQueue[b->_startIndex] = nullptr;
            b->_startPending = false;
        }
    }
    Guard([&] { c.OnTeardown(); });
    RemoveFromRegistries(c);
    c._gameObject->_components.MarkTornDown(c._componentIndex);
    c.Unregister();
}

void World::TearDown(GameObject& root) {
    if (!root.IsAlive() || root._tearingDown) return;
    if (_tearDownDepth == _subtreeScratch.size()) _subtreeScratch.emplace_back();
    std::vector<GameObject*>& subtree = _subtreeScratch[_tearDownDepth++];
    struct Leave {
        std::size_t& Depth;
        ~Leave() { --Depth; }
    } leave{_tearDownDepth};
    auto collect = [&](auto& self, GameObject& g) -> void {
        g._tearingDown = true;
        g._destroyRequested = true;
        subtree.push_back(&g);
        g._children.ForEach([&](GameObject& child) { self(self, child); });
    };
    // Memory stays valid until the graveyard is emptied at the end of the frame, so the raw
    // pointers below survive hooks that destroy further objects. A hook may add a component or a
    // child object to the dying tree after its place was passed: every pass walks the tree as it is
    // now, until a pass finds nothing left alive, so nothing registered outlives the tree's memory.
    for (bool again = true; again;) {
        again = false;
        subtree.clear();
        collect(collect, root);
        for (GameObject* g : subtree) {
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                auto* b = g->_components[i]->As<Behaviour>();
                if (b && b->IsAlive()) {
                    DisableBehaviour(*b);
                    if (b->_routineCount > 0) _routines.StopAll(*b);
                }
            }
        }
        for (GameObject* g : subtree)
            for (std::size_t i = 0; i < g->_components.size(); ++i)
                if (g->_components[i]->IsAlive()) {
                    TearDownComponent(*g->_components[i]);
                    again = true;
                }
    }
    for (GameObject* g : subtree) g->Unregister();
    if (std::unique_ptr<GameObject> owned = Detach(root)) _graveyard.push_back(std::move(owned));
}

bool World::ClearRoots(int scene) {
    bool any = false;
    for (;;) {
        SiblingList& roots = _roots[scene];
        // A root already being torn down (this runs inside one of its hooks) finishes on its own.
        // Taken from the back, each root leaves its list in O(1).
        GameObject* next = nullptr;
        for (std::size_t i = roots.SlotCount(); i-- > 0;)
            if (GameObject* g = roots.Slot(i); g && !g->_tearingDown) {
                next = g;
                break;
            }
        if (!next) return any;
        TearDown(*next);
        any = true;
    }
}

void World::FlushDestroys(std::size_t from) {
    for (std::size_t i = from; i < _destroyQueue.size(); ++i) {
        if (Object* o = _destroyQueue[i].Get()) DestroyImmediate(*o);
    }
    _destroyQueue.resize(from);
}

// ---- Frame loop ------------------------------------------------------------------------------

int World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    int id = _nextHookId++;
    auto h = std::make_shared<Hook>(Hook{id, phase, order, std::move(hook)});
    // Inserting into the list being run would shift it under the loop (a hook run twice, another
    // skipped): a hook added while its phase runs joins from the next run.
    if (static_cast<int>(phase) == _runningHookPhase)
        _parkedHooks.push_back(std::move(h));
    else
        InsertHook(std::move(h));
    return id;
}

void World::InsertHook(std::shared_ptr<Hook> hook) {
    auto& list = _hooks[static_cast<int>(hook->Phase)];
    auto it = std::upper_bound(list.begin(), list.end(), hook->Order,
                               [](int o, const std::shared_ptr<Hook>& x) { return o < x->Order; });
    list.insert(it, std::move(hook));
}

void World::RemoveFrameHook(int id) {
    auto mark = [&](std::vector<std::shared_ptr<Hook>>& list) {
        for (auto& h : list)
            if (h && h->Id == id) {
                h->Removed = true;
                _hooksDirty = true;
            }
    };
    for (auto& list : _hooks) mark(list);
    mark(_parkedHooks);
}

void World::RunHooks(FramePhase phase) {
    auto& list = _hooks[static_cast<int>(phase)];
    _runningHookPhase = static_cast<int>(phase);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Hook> h = list[i];
        if (!h->Removed) Guard([&] { h->Fn(); });
    }
    _runningHookPhase = -1;
    if (!_parkedHooks.empty()) {
        for (auto& h : _parkedHooks) InsertHook(std::move(h));
        _parkedHooks.clear();
    }
}

void World::RunStarts() {
    while (!_startQueue.empty()) {
        _startScratch.clear();
        _startScratch.swap(_startQueue);
        const bool inOrder = std::exchange(_startOrder, AppendOrder{}).InOrder;
        std::erase(_startScratch, nullptr);
        SortInRunOrder(_startScratch, inOrder);
        for (Behaviour* b : _startScratch) {
            if (!b->IsAlive() || !b->_startPending) continue;
            b->_startPending = false;
            if (b->_started || !b->_enableCalled) continue;  // disabled since: queued again when enabled
            b->_started = true;
            Guard([&] { b->Start(); });
        }
    }
}

void World::Note(AppendOrder& order, const Behaviour& b) {
    if (order.Any &&
        !(order.LastOrder != b._order ? order.LastOrder < b._order : order.LastSequence < b._sequence))
        order.InOrder = false;
    order.Any = true;
    order.LastOrder = b._order;
    order.LastSequence = b._sequence;
}

void World::SetLast(PhaseList& list, const Behaviour& b) {
    list.HasLast = true;
    list.LastOrder = b._order;
    list.LastSequence = b._sequence;
}

void World::CompactPhase(int phase) {
    PhaseList& list = _phaseLists[phase];
    std::erase(list.Items, nullptr);
    list.Holes = 0;
    ++list.Epoch;
    for (std::uint32_t i = 0; i < list.Items.size(); ++i) {
        list.Items[i]->_slot[phase] = i;
        list.Items[i]->_slotEpoch[phase] = list.Epoch;
    }
    if (list.Items.empty())
        list.HasLast = false;
    else
        SetLast(list, *list.Items.back());
}

void World::MergeUpdateList() {
    for (int p = 0; p < 3; ++p)
        if (_phaseLists[p].Holes > 0 && _phaseLists[p].Holes * 2 > _phaseLists[p].Items.size())
            CompactPhase(p);
    if (_pendingAdd.empty()) return;
    const bool inOrder = std::exchange(_pendingOrder, AppendOrder{}).InOrder;
    std::erase(_pendingAdd, nullptr);
    SortInRunOrder(_pendingAdd, inOrder);
    // One pass over the joining behaviours for all three lists, so each behaviour's memory is read
    // once: each goes back to its own slot, or after the list's last when it runs after it (and
    // nothing of this batch waits before it), or else waits to be merged below.
    for (auto& joining : _joinScratch) joining.clear();
    for (Behaviour* b : _pendingAdd) {
        for (int p = 0; p < 3; ++p) {
            if (!(b->_phases & (1u << p))) continue;
            PhaseList& list = _phaseLists[p];
            // Back to its own slot, which no other behaviour can have taken since.
            if (b->_slotEpoch[p] == list.Epoch && b->_slot[p] < list.Items.size() &&
                !list.Items[b->_slot[p]]) {
                list.Items[b->_slot[p]] = b;
                --list.Holes;
                continue;
            }
            const bool after =
                !list.HasLast ||
                (list.LastOrder != b->_order ? list.LastOrder < b->_order : list.LastSequence < b->_sequence);
            if (after && _joinScratch[p].empty()) {
                b->_slot[p] = static_cast<std::uint32_t>(list.Items.size());
                b->_slotEpoch[p] = list.Epoch;
                list.Items.push_back(b);
                SetLast(list, *b);
            } else {
                _joinScratch[p].push_back(b);
            }
        }
        b->_listState = Behaviour::ListState::Listed;
        if (b->_phases) ++_listedCount;
    }
    for (int p = 0; p < 3; ++p) {
        std::vector<Behaviour*>& join = _joinScratch[p];
        if (join.empty()) continue;
        PhaseList& list = _phaseLists[p];
        // Joining in the middle: merged from the back inside the list's own storage (std::inplace_merge
        // would allocate a buffer each time), then every slot renumbered.
        std::erase(list.Items, nullptr);
        list.Holes = 0;
        std::size_t listed = list.Items.size();
        std::size_t joining = join.size();
        list.Items.resize(listed + joining);
        for (std::size_t write = listed + joining; joining > 0;) {
            if (listed > 0 && RunsBefore(join[joining - 1], list.Items[listed - 1]))
                list.Items[--write] = list.Items[--listed];
            else
                list.Items[--write] = join[--joining];
        }
        CompactPhase(p);
    }
    _pendingAdd.clear();
}

template <typename F>
void World::ForEachBehaviour(int phase, F&& call) {
    RunStarts();
    MergeUpdateList();
    const std::vector<Behaviour*>& items = _phaseLists[phase].Items;
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        if (b) Guard([&] { call(*b); });
    }
}

void World::Step(double realDelta) {
    if (_inFrame) throw std::logic_error("World::Step called from inside a frame.");
    if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
    _inFrame = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{_inFrame};

    Clock& c = _clock;
    c.FrameCount += 1;
    c.UnscaledDeltaTime = realDelta;
    c.UnscaledTime += realDelta;
    c.RealtimeSinceStartup += realDelta;
    c.DeltaTime = std::min(realDelta, static_cast<double>(c.MaximumDeltaTime)) * c.TimeScale;
    c.Time += c.DeltaTime;

    // 2. Fixed steps.
    const double fixed = c.FixedDeltaTime;
    c.FixedAccumulator += c.DeltaTime;
    int steps = 0;
    while (fixed > 0 && c.FixedAccumulator >= fixed) {
        if (steps == c.MaxFixedStepsPerFrame) {
            c.FixedAccumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        c.FixedAccumulator -= fixed;
        c.FixedTime += fixed;
        c.InFixedStep = true;
        ForEachBehaviour(0, [](Behaviour& b) { b.FixedUpdate(); });
        RunHooks(FramePhase::Physics);
        RunHooks(FramePhase::Contacts);
        c.InFixedStep = false;
        ++steps;
    }
    // 3. Input.
    RunHooks(FramePhase::Input);
    // 4. Updates.
    ForEachBehaviour(1, [](Behaviour& b) { b.Update(); });
    RunHooks(FramePhase::AfterUpdate);
    // 5. Routines.
    _routines.ResumeReady();
    // 6. Late updates.
    ForEachBehaviour(2, [](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FramePhase::AfterLateUpdate);
    // 7. End of frame.
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    AdvanceSceneLoad();
    // What the new scene's hooks destroyed (a duplicate singleton, say) goes in this frame too,
    // before it could run a Start or an Update.
    FlushDestroys();
    if (_hooksDirty) {
        for (auto& list : _hooks)
            std::erase_if(list, [](const std::shared_ptr<Hook>& h) { return h->Removed; });
        _hooksDirty = false;
    }
    PurgeDeadComponents();
    if (!_graveyard.empty()) _graveyard.clear();
}

void World::PurgeDeadComponents() {
    // Memory of every listed object lasts until the graveyard is emptied, after this.
    for (GameObject* g : _deadComponentObjects) {
        g->_deadComponents = false;
        if (!g->IsAlive()) continue;
        g->_components.EraseIf([](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
        for (std::uint32_t i = 0; i < g->_components.size(); ++i) g->_components[i]->_componentIndex = i;
    }
    _deadComponentObjects.clear();
}

// ---- Scenes ----------------------------------------------------------------------------------

int World::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
    static int lastId = 0;
    StartupHooks().push_back({++lastId, phase, std::move(hook)});
    return lastId;
}

void World::RemoveStartupHook(int id) {
    std::erase_if(StartupHooks(), [id](const StartupHook& h) { return h.Id == id; });
}

void World::Boot(int firstScene) {
    for (StartupPhase phase : {StartupPhase::AfterCodeLoaded, StartupPhase::BeforeFirstScene}) {
        // A copy per phase: a hook registered now for a later phase still runs.
        const auto hooks = StartupHooks();
        for (const auto& h : hooks)
            if (h.Phase == phase) Guard(h.Fn);
    }
    // Only what the activation requested: earlier requests wait for the next Step, as always.
    const std::size_t from = _destroyQueue.size();
    ActivateScene(firstScene);
    FlushDestroys(from);
}

void World::RegisterScene(int index, std::string name, std::function<void()> builder) {
    if (index < 0) throw std::invalid_argument("Scene index must be 0 or more.");
    if (static_cast<std::size_t>(index) >= _sceneDefs.size()) _sceneDefs.resize(index + 1);
    _sceneDefs[index] = {std::move(name), std::move(builder)};
}

std::string World::ActiveSceneName() const {
    if (_activeSceneIndex < 0 || static_cast<std::size_t>(_activeSceneIndex) >= _sceneDefs.size()) return {};
    return _sceneDefs[_activeSceneIndex].Name;
}

bool World::RequireScene(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _sceneDefs.size() && _sceneDefs[index].Builder)
        return true;
    Log::Error("Scene with build index " + std::to_string(index) + " is not registered.");
    return false;
}

void World::LoadScene(int index) {
    if (_tearingDownWorld) return;
    if (!RequireScene(index)) return;
    // During a scene load (its objects' hooks) the request waits for the end of the next frame, so
    // loads never nest and a scene that loads itself at once cannot spin.
    if (_inFrame || _loadingScene) {
        _pendingSceneIndex = index;
        return;
    }
    const std::size_t from = _destroyQueue.size();
    ActivateScene(index);
    FlushDestroys(from);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
    if (_tearingDownWorld) return nullptr;
    if (!RequireScene(index)) return nullptr;
    if (_pendingLoad) Log::Warning("A scene load was already pending; the newer request replaces it.");
    _pendingLoad = std::make_shared<AsyncOperation>();
    _pendingLoad->_sceneIndex = index;
    return _pendingLoad;
}

void World::AdvanceSceneLoad() {
    if (_pendingSceneIndex >= 0) {
        int index = std::exchange(_pendingSceneIndex, -1);
        ActivateScene(index);
    }
    if (!_pendingLoad) return;
    AsyncOperation& op = *_pendingLoad;
    if (!op._loaded) {
        op._loaded = true;
        op._progress = 0.9f;
        op._loadedFrame = _clock.FrameCount;
    } else if (op.AllowSceneActivation && _clock.FrameCount > op._loadedFrame) {
        std::shared_ptr<AsyncOperation> keep = std::move(_pendingLoad);
        ActivateScene(op._sceneIndex);
        op._progress = 1;
        op._done = true;
    }
}

void World::ActivateScene(int index) {
    if (!RequireScene(index)) return;
    _loadingScene = true;
    ClearRoots(ActiveScene);
    _activeSceneIndex = index;
    for (std::size_t i = 0; i < _systemOrder.size(); ++i)
        Guard([&] { _systems[_systemOrder[i]]->OnSceneActivating(index); });
    BeginBuild();
    Guard([&] { _sceneDefs[index].Builder(); });
    EndBuild();
    Guard([&] { SceneLoaded.Invoke(index); });
    _loadingScene = false;
}

// ---- Application callbacks -------------------------------------------------------------------

template <typename F>
void World::Broadcast(F&& call) {
    std::vector<Handle<Behaviour>> targets;
    ForEachRoot([&](const GameObject& root) {
        root.Walk(false, [&](const GameObject& g) {
            for (auto& c : g.Components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive() && b->_enableCalled)
                    targets.emplace_back(b);
            return true;
        });
    });
    for (auto& h : targets)
        if (Behaviour* b = h.Get(); b && b->IsActiveAndEnabled()) Guard([&] { call(*b); });
}

void World::SendFocus(bool hasFocus) {
    Broadcast([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void World::SendPause(bool paused) {
    Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::SendQuit() {
    _quitting = true;
    Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
}
void World::SendLowMemory() {
    Broadcast([](Behaviour& b) { b.OnLowMemory(); });
}

// ---- Shorthands ------------------------------------------------------------------------------

void Destroy(Object* object) {
    if (object) World::Require().Destroy(*object);
}
void DestroyImmediate(Object* object) {
    if (object) World::Require().DestroyImmediate(*object);
}
void DontDestroyOnLoad(GameObject& object) {
    World::Require().DontDestroyOnLoad(object);
}

// ---- Find order of two objects -----------------------------------------------------------------

bool World::FindsBefore(const GameObject& a, const GameObject& b) const {
    auto depth = [](const GameObject* g) {
        int d = 0;
        for (; g->_parent; g = g->_parent) ++d;
        return d;
    };
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = depth(x);
    int dy = depth(y);
    for (; dx > dy; --dx) x = x->_parent;
    for (; dy > dx; --dy) y = y->_parent;
    // One is the other's ancestor (or they are the same): the ancestor comes first.
    if (x == y) return depth(&a) < depth(&b);
    while (x->_parent != y->_parent) {
        x = x->_parent;
        y = y->_parent;
    }
    if (!x->_parent && x->_scene != y->_scene) return x->_scene < y->_scene;
    // Siblings keep their list order in their slots (a compaction renumbers them in order).
    return x->_siblingSlot < y->_siblingSlot;
}

bool World::FindsBefore(const Component& a, const Component& b) const {
    const GameObject& ga = a.GetGameObject();
    const GameObject& gb = b.GetGameObject();
    if (&ga != &gb) return FindsBefore(ga, gb);
    for (const auto& c : ga.Components()) {
        if (c.get() == &b) return false;
        if (c.get() == &a) return true;
    }
    return false;
}

}  // namespace engine
