#pragma once
// The world: every scene object, the frame loop, scenes and the clock.
//
// Frame order of World::Step(realDelta) — the one place it is written down:
//   1. Clock: advance (see Time.h); FrameCount += 1.
//   2. Fixed steps (0..MaxFixedStepsPerFrame times): pending Starts, FixedUpdate of every behaviour,
//      then Physics hooks (the simulation step), then Contacts hooks. Contacts contract: the
//      simulation step never calls into behaviours; it collects contact begin/end and trigger
//      begin/end events into arrays, each keyed by the two bodies' and shapes' ids. The Contacts hooks
//      deliver them after the step over a snapshot of those arrays, in the order collected, and
//      re-check every body, shape and behaviour reference before each call (a handler may destroy
//      the other body, or its own); an event whose references are gone is dropped, never delivered
//      to freed state. Behaviours get no contact callbacks until a physics area defines them.
//   3. Input hooks: the touch feed first, then UI pointer events (hooks run by their order value).
//   4. Updates: pending Starts, then Update of every behaviour in execution order; then AfterUpdate
//      hooks (tweens).
//   5. Routines: every routine whose wait has ended resumes, in start order.
//   6. Late updates: pending Starts, LateUpdate of every behaviour; then AfterLateUpdate hooks.
//   7. End of frame: EndOfFrame hooks; deferred destroys are carried out (in request order, each
//      object with its children); a pending scene activation happens, then the destroys its hooks
//      requested are carried out; memory of torn-down objects is released.
// "Every behaviour" in a phase means every enabled behaviour on an active object whose type declares
// that phase's function (see Component.h); each phase keeps its own list in execution order, then
// creation order. Enabling, disabling, creating or destroying k behaviours costs O(k) amortized, not
// O(behaviours): a disabled behaviour's place stays reserved and it returns to it.
// A failure escaping any hook, callback or routine step is caught at that boundary and logged as an
// exception; the frame goes on. A frame hook added while its own phase runs joins from the next run of
// that phase; a removed hook does not run again, not even later in the same run.
//
// Destroy contract: Destroy(object) marks it; it is torn down in step 7 of the frame that is running
// (requests made during step 7 included, so a duplicate that a scene activated there destroys in its
// Awake never runs Start or Update), or of the next Step when none is running.
// Tear-down runs OnDisable on the subtree's enabled behaviours, parent first, stopping each one's
// routines after its OnDisable; then OnDestroy on its awoken behaviours, parent first (a routine
// started by OnDestroy is stopped after it); then every handle reads as missing. DestroyImmediate
// does the same at once. The memory of torn-down objects is kept until the end of the frame (of the
// next Step when none is running), so code still running on them (a routine that destroyed its own
// host) never touches freed memory. While an object is being torn down, its behaviours cannot be
// enabled again; a component or child object a hook adds to it is torn down with it; it cannot be
// reparented, nor can anything be moved under it (refused, logged).
//
// Scenes: scenes are registered by build index as builders. Loading one replaces the active scene's
// objects, except those kept across loads (DontDestroyOnLoad), builds the new scene, runs the hooks
// of its objects after the whole scene is built, raises SceneLoaded(index), then carries out the
// destroys that these hooks requested (a duplicate singleton destroyed in its Awake never runs Start
// or Update), wherever the activation happens: at the end of a frame, in Boot, or in a LoadScene
// outside a frame. LoadScene inside a frame takes effect at the end of that frame; outside a frame,
// at once; made by the hooks of a scene
// load (its objects' OnDestroy, Awake, OnEnable or a SceneLoaded handler), at the end of the next
// frame, so loads never nest. While the World is being destroyed, loads are ignored.
// LoadSceneAsync reports progress 0.9 at the end of the frame of the call, or of the next Step when
// called outside a frame
// (loaded, waiting for activation), and activates at the end of the first later frame in which
// AllowSceneActivation holds (progress 1, IsDone).
//
// Objects waiting for a deferred Destroy are still found until the flush.
// Find order: the active scene's roots, then the kept scene's roots, each in the order the objects
// became roots there (creation order, except that an object made a root or kept later goes last);
// depth first, parent before children; components in component order.
// Find cost: the World keeps one registry per looked-up type (made on the first Find of that type,
// from one walk of the scene), listing every live component convertible to it (a base class or an
// interface of its concrete type) in creation order; each new component joins the registries of
// every type it converts to. A Find reads only its type's registry and resolves the find order on
// read (FindObjectOfType: the first by find order, O(k); FindObjectsOfType: sorted, O(k log k), for
// k components of the type), comparing tree positions by sibling and component slots.
//
// World systems: an engine area above the scene (tweens, input, UI pointers, audio, physics, cameras)
// and the framework above it (touch tracking) keeps its per-world state in a WorldSystem, made by
// GetSystem<T>() on first use (T is constructed from the World and adds its frame hooks in its
// constructor) and destroyed with the World, after every scene object has been torn down and every
// routine ended, in reverse order of creation; no frame runs after that, so its hooks never outlive
// it. FindSystem<T>() never creates one, and no longer finds a system once its destruction has begun.
// When a scene is activated, each system's OnSceneActivating runs (in creation order) after the old
// scene's objects are torn down and before the new scene is built. A system is never replaced while
// its World lives; a new World starts with none, so nothing carries from one World to the next and a
// test world is just a new World. The areas' static entry points act on the live World's system; a
// static member of the framework or the game (an Ins handle, a static event, flag, gate or registry)
// is a WorldLocal, WorldHandle or WorldEvent (engine/scene/WorldLocal.h), whose value lives in one. A
// system that lists behaviours of a kind keeps the list on Behaviour::OnListedChanged, never by
// walking the scene.
//
// Start-up hooks: process-wide by nature (code registers them as it loads, before any World), so
// they are the one piece of frame-loop state no World owns. Boot(firstScene) runs the
// AfterCodeLoaded hooks, then the BeforeFirstScene hooks, in registration order, then loads the
// first scene. Registering returns an id that RemoveStartupHook takes; code that registers a hook
// for a while (a test) removes its own, so nothing ever needs a reset.
//
// Application callbacks (SendFocus, SendPause, SendQuit, SendLowMemory) reach every enabled behaviour
// on an object active in hierarchy, in find order, over a snapshot taken at the call.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"

namespace engine {

enum class FramePhase { Physics, Contacts, Input, AfterUpdate, AfterLateUpdate, EndOfFrame };
enum class StartupPhase { AfterCodeLoaded, BeforeFirstScene };

class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation = true;

private:
    friend class World;
    int _sceneIndex = 0;
    float _progress = 0;
    bool _loaded = false;
    bool _done = false;
    std::int64_t _loadedFrame = 0;
};

class World;

// Per-world state of an engine area; see "World systems" above.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // A scene is being activated: the old scene's objects are gone, the new one is not built yet.
    virtual void OnSceneActivating(int /*index*/) {}

protected:
    WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
};

namespace detail {
std::size_t NextWorldSystemId();
template <typename T>
std::size_t WorldSystemId() {
    static const std::size_t id = NextWorldSystemId();
    return id;
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world (the latest constructed); nullptr when none exists.
    static World* Current();
    // The live world; throws InvalidOperation-like std::logic_error when none exists.
    static World& Require();

    void Step(double realDelta);
    bool IsInFrame() const { return _inFrame; }
    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }

    template <typename T>
    T& GetSystem() {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        const std::size_t id = detail::WorldSystemId<T>();
        if (id >= _systems.size()) _systems.resize(id + 1);
        if (!_systems[id]) {
            auto made = std::make_unique<T>(*this);
            T& system = *made;
            _systems[id] = std::move(made);
            _systemOrder.push_back(id);
            return system;
        }
        return static_cast<T&>(*_systems[id]);
    }
    template <typename T>
    T* FindSystem() const {
        const std::size_t id = detail::WorldSystemId<T>();
        return id < _systems.size() ? static_cast<T*>(_systems[id].get()) : nullptr;
    }

    // Hooks for engine systems; lower order runs first, equal orders in registration order.
    int AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(int id);

    static int AddStartupHook(StartupPhase phase, std::function<void()> hook);
    static void RemoveStartupHook(int id);
    void Boot(int firstScene = 0);

    void RegisterScene(int index, std::string name, std::function<void()> builder);
    void LoadScene(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    int ActiveSceneIndex() const { return _activeSceneIndex; }
    std::string ActiveSceneName() const;
    Event<int> SceneLoaded;
    void DontDestroyOnLoad(GameObject& object);

    void Destroy(Object& object);
    void DestroyImmediate(Object& object);

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        const std::vector<void*>& found = FindAll(Registry<T>(), includeInactive);
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindFirst(Registry<T>(), includeInactive));
    }
    std::vector<GameObject*> RootObjects() const;
    // Whether a comes before b in find order (false for the same one); for areas that keep their
    // own lists and must break ties as a find would. Costs the depth of the two objects plus a scan
    // of the siblings where their paths part.
    bool FindsBefore(const GameObject& a, const GameObject& b) const;
    bool FindsBefore(const Component& a, const Component& b) const;

    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void SendQuit();
    void SendLowMemory();
    bool IsQuitting() const { return _quitting; }
    // Whether the World's destruction has reached its systems: none can be found any more.
    bool AreSystemsEnding() const { return _systemsEnding; }

    // Number of listed behaviours that get at least one frame call (for tests and benchmarks).
    std::size_t UpdateListSize() const { return _listedCount; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend GameObject& Instantiate(const std::shared_ptr<const Template>&, GameObject*);
    friend GameObject& Instantiate(const std::shared_ptr<const Template>&, Vector3, Quaternion, GameObject*);

    struct Hook {
        int Id;
        FramePhase Phase;
        int Order;
        std::function<void()> Fn;
        bool Removed = false;
    };
    struct SceneDef {
        std::string Name;
        std::function<void()> Builder;
    };
    enum SceneSlot { ActiveScene = 0, KeptScene = 1 };

    template <typename F>
    void ForEachRoot(F&& f) const {
        for (int s = 0; s < 2; ++s)
            for (std::size_t i = _roots[s].FirstSlot(); i < _roots[s].SlotCount(); ++i)
                if (GameObject* g = _roots[s].Slot(i)) f(*g);
    }

    // One looked-up type's components, in creation order (see "Find cost").
    using Caster = void* (*)(Component&);
    struct RegistryEntry {
        std::uint64_t Sequence;
        Component* Item;  // nullptr: a hole left by a torn-down component
        void* Typed;      // Item as the looked-up type
    };
    struct TypeRegistry {
        Caster Cast = nullptr;
        std::vector<RegistryEntry> Entries;
        std::size_t Holes = 0;
    };
    // Which registries a concrete type belongs to, tested against the first TestedUpTo of them.
    struct Membership {
        std::vector<std::uint32_t> Registries;
        std::uint32_t TestedUpTo = 0;
    };
    template <typename T>
    static void* CastTo(Component& c) {
        return c.template As<T>();
    }
    template <typename T>
    TypeRegistry& Registry() const {
        return RegistryFor(detail::ComponentTypeId<std::remove_cv_t<T>>(), &CastTo<std::remove_cv_t<T>>);
    }
    TypeRegistry& RegistryFor(std::uint32_t typeId, Caster cast) const;
    const std::vector<void*>& FindAll(TypeRegistry& registry, bool includeInactive) const;
    void* FindFirst(TypeRegistry& registry, bool includeInactive) const;
    Membership& MembershipOf(Component& c) const;
    void AddToRegistries(Component& c);
    void RemoveFromRegistries(Component& c);
    static bool FindsBefore(const Component* a, const Component* b);

    // A frame phase's behaviours (see the frame order).
    struct PhaseList {
        std::vector<Behaviour*> Items;  // nullptr: a slot its behaviour left and may return to
        std::size_t Holes = 0;
        std::uint32_t Epoch = 1;  // changes whenever slots are renumbered
        bool HasLast = false;     // the last slot's owner's order and sequence, for appends in order
        int LastOrder = 0;
        std::uint64_t LastSequence = 0;
    };
    void CompactPhase(int phase);
    void SetLast(PhaseList& list, const Behaviour& b);

    GameObject& NewObject(std::string name, GameObject* parent);
    void Attach(GameObject& owner, std::unique_ptr<Component> component);
    void BeginBuild() { ++_buildDepth; }
    // Ends a build; the outermost one runs the hooks of what it built (see Template.h).
    void EndBuild();
    void ActivateBuilt(GameObject& object);
    void SetActive(GameObject& object, bool active);
    void PropagateActive(GameObject& object);
    void ApplyHierarchyChange(GameObject& object, bool nowActive);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void Unlist(Behaviour& b);
    void AwakeComponent(Component& c);
    void SetParent(GameObject& object, GameObject* parent, bool worldPositionStays);
    SiblingList& SiblingsOf(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void TearDown(GameObject& object);
    // Tears down every root of the scene slot, those its hooks create included; true if it found any.
    bool ClearRoots(int scene);
    void TearDownComponent(Component& c);
    // Carries out the destroy requests from position from of the queue on (those made meanwhile too).
    void FlushDestroys(std::size_t from = 0);
    void ActivateScene(int index);
    void AdvanceSceneLoad();
    // True when a builder is registered at index; otherwise logs the error and returns false.
    bool RequireScene(int index) const;
    void PurgeDeadComponents();
    void RunStarts();
    static bool RunsBefore(const Behaviour* a, const Behaviour* b);
    // Whether a list of behaviours was appended in run order so far, kept as each one is appended
    // (while its memory is at hand), so the list need not be read again to know.
    struct AppendOrder {
        bool InOrder = true;
        bool Any = false;
        int LastOrder = 0;
        std::uint64_t LastSequence = 0;
    };
    static void Note(AppendOrder& order, const Behaviour& b);
    // Puts behaviours in run order. They mostly come in creation order already: then it checks and
    // merges the few execution orders instead of sorting (see World.cpp); nothing to do when they
    // were appended in run order.
    void SortInRunOrder(std::vector<Behaviour*>& list, bool appendedInOrder);
    void MergeUpdateList();
    template <typename F>
    void ForEachBehaviour(int phase, F&& call);
    void RunHooks(FramePhase phase);
    void InsertHook(std::shared_ptr<Hook> hook);
    template <typename F>
    void Broadcast(F&& call);

    Clock _clock;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<WorldSystem>> _systems;  // by system id
    std::vector<std::size_t> _systemOrder;               // ids in order of creation
    std::vector<std::shared_ptr<Hook>> _hooks[6];
    int _nextHookId = 1;
    bool _hooksDirty = false;
    int _runningHookPhase = -1;
    std::vector<std::shared_ptr<Hook>> _parkedHooks;  // added while their phase was running

    SiblingList _roots[2];
    std::vector<SceneDef> _sceneDefs;
    // 0 before any scene is loaded, so no object of the active scene reads as kept (-1).
    int _activeSceneIndex = 0;
    std::shared_ptr<AsyncOperation> _pendingLoad;
    int _pendingSceneIndex = -1;

    PhaseList _phaseLists[3];  // FixedUpdate, Update, LateUpdate
    std::size_t _listedCount = 0;
    std::vector<Behaviour*> _pendingAdd;  // nullptr: left again before joining
    AppendOrder _pendingOrder;
    std::vector<Behaviour*> _joinScratch[3];
    std::vector<Behaviour*> _startQueue;  // nullptr: torn down before its Start
    AppendOrder _startOrder;
    std::vector<Behaviour*> _startScratch;
    std::vector<Behaviour*> _orderScratch;           // SortInRunOrder's merge buffer
    std::vector<GameObject*> _deadComponentObjects;  // objects whose lists hold torn-down components

    mutable std::vector<TypeRegistry> _registries;
    mutable std::vector<std::int32_t> _registryIndex;  // by type id; -1 when none
    mutable std::vector<Membership> _memberships;      // by concrete type id
    mutable std::vector<void*> _foundScratch;
    mutable std::vector<const RegistryEntry*> _sortScratch;

    std::vector<Handle<Object>> _destroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    // TearDown's lists of the subtree it tears down, one per nesting level (a hook may tear down
    // another tree meanwhile); a deque, so a deeper level never moves a shallower one's list.
    std::deque<std::vector<GameObject*>> _subtreeScratch;
    std::size_t _tearDownDepth = 0;
    std::vector<GameObject*> _built;
    // EndBuild's lists, one per nesting level (see EndBuild).
    std::deque<std::vector<GameObject*>> _builtScratch;
    std::size_t _activationDepth = 0;
    std::vector<Handle<GameObject>> _activeScratch;  // PropagateActive's stack of changed objects

    int _buildDepth = 0;
    std::uint64_t _nextSequence = 1;
    bool _inFrame = false;
    bool _loadingScene = false;
    bool _quitting = false;
    bool _tearingDownWorld = false;
    bool _systemsEnding = false;
};

// Shorthands for the live world.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject& object);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
