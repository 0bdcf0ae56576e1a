#pragma once
// A pool of instances of one template, handed out through their component T.
//
// Contract:
// - Prefab is a weak handle to T on the root of a live template object (made by Instantiate from a
//   Template). A new instance is built from that object's recipe (engine::Instantiate(original,
//   parent)), never copied from the object itself, so instances parked under the template object
//   (the audio pools use it as their holder) are never copied along. A template that is missing, or
//   whose object no recipe built, makes instance creation throw engine::InvalidOperationError.
// - Each instance carries an ObjPolledInstanceController (see its header) bound to this pool.
// - The free list (polledList) is a queue of weak handles, oldest return first, and never holds one
//   instance twice. Get takes from the front and drops the entries it meets there that are gone or
//   waiting for a deferred Destroy (their own, or an ancestor's: an idle instance may still sit under
//   its last user's object), so an instance about to be destroyed is never handed out. An instance
//   torn down while idle further back stays listed (as a missing handle) until it reaches the front.
// - Cost: Get, ReturnToPool and Contains do not grow with the free list: the pool marks each
//   instance it lists through its controller. Only an instance without a controller, or one listed
//   by another pool at the same time, is looked up by a search of the list. An entry of the free list
//   is the instance's handle with its controller and object (an IdleEntry, read as the handle), so a
//   take resolves the handle and reads the instance it hands out, never its component list; the
//   controller tells the pool when it is torn down (see ObjPolledInstanceController), so a kept
//   pointer is never one to freed memory. A take also asks the memory system early for the entry
//   behind it, so takes in a row do not each wait for the next idle instance.
// - Release cycle: a user deactivates an instance it took (directly or through Obj::DestroySingle);
//   one frame after its last deactivation the instance is appended to the free list (unless it is
//   active again by then: still in use), and one frame after that, when it is still in the free list
//   and inactive, it is moved under the holder, keeping its world position. An instance taken again
//   within that frame stays where its user put it.
// - Get(autoEnabled) creates the pool when it has no holder or no free list yet, makes one active
//   instance when the free list is empty, takes the longest-idle one, drops any return still pending
//   for it, and activates it (no IObj hooks) when autoEnabled and it is inactive.
// - ReturnToPool(t) is what the controllers call; calling it for an instance already in the free list
//   adds nothing. An active t is deactivated, and the return that deactivation starts is dropped
//   (t is already back).
// - DistroyPool does nothing while the application quits. Otherwise it destroys (deferred) the object
//   of every instance in the free list and empties the list; a holder the pool made is handed to
//   Obj::DestroySingle(holder, false) and forgotten, so the next Get makes a new one. Instances in
//   use are not touched; released later, they come back to this pool.
// - The pool's own lifetime: instances and pending routines reach the pool through a weak link, so a
//   pool may go away before its instances; a released instance whose pool is gone is destroyed.
// - Main thread only; the one-frame delays run as routines on ScheduleManager::Ins.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"
#include "velmora/Core/Pool/RingQueue.h"

namespace velmora {

template <typename T>
class AbPool {
public:
    std::string Name = "defaultname";
    std::uint32_t InitCount = 0;
    engine::Handle<T> Prefab;
    engine::Handle<engine::Transform> holder;
    // A free-list entry: the idle instance's handle, with its controller and object while this pool
    // marks the instance (otherwise, or once the controller is torn down, both nullptr and the
    // handle alone tells).
    struct IdleEntry : engine::Handle<T> {
        IdleEntry() = default;
        IdleEntry(engine::Handle<T> handle, ObjPolledInstanceController* controller)
            : engine::Handle<T>(handle),
              Controller(controller),
              Object(controller ? &controller->GetGameObject() : nullptr) {}
        ObjPolledInstanceController* Controller = nullptr;
        engine::GameObject* Object = nullptr;
    };

    // Idle instances, oldest return first; none until the pool is created. A ring, so returns and
    // takes reuse its room and a warm pool allocates nothing for them.
    std::optional<RingQueue<IdleEntry>> polledList;
    bool isCreatedHolder = false;

    AbPool() : _link(std::make_shared<Link>(this)) {}
    AbPool(const AbPool&) = delete;
    AbPool& operator=(const AbPool&) = delete;
    ~AbPool() {
        // So that no mark points at this pool once it is gone.
        ClearMarks();
        _link->Pool = nullptr;
    }

    bool isCreated() const { return static_cast<bool>(holder); }

    void InitPoolData(std::string name, engine::Handle<T> prefab, std::uint32_t initCount,
                      engine::Handle<engine::Transform> holderTransform) {
        Name = std::move(name);
        Prefab = prefab;
        InitCount = initCount;
        holder = holderTransform;
    }

    void CreatePool() {
        // A new list: the instances the old one listed are no longer marked as idle here.
        ClearMarks();
        polledList.emplace();
        if (!holder) {
            engine::GameObject& go = engine::GameObject::Create(Name + "_pool_holder");
            engine::DontDestroyOnLoad(go);
            holder = &go.GetTransform();
            isCreatedHolder = true;
        }
        for (std::uint32_t i = 0; i < InitCount; ++i) CreateNewObjPool(true);
    }

    T* Get(bool autoEnabled) {
        if (!isCreated() || !polledList) CreatePool();
        auto& list = *polledList;
        T* t = nullptr;
        ObjPolledInstanceController* controller = nullptr;
        while (!t && !list.empty()) {
            const IdleEntry front = list.front();
            list.pop_front();
            PrefetchAhead(list);
            if (front.Controller) {
                front.Controller->_listedBy = nullptr;
                t = front.Get();
                if (t && IsUsable(*front.Object)) {
                    controller = front.Controller;
                } else {
                    t = nullptr;
                }
            } else {
                // Not marked by this pool: found the slow way.
                Unmark(front);
                if (T* found = front.Get(); found && IsUsable(found->GetGameObject())) {
                    t = found;
                    controller = t->template GetComponent<ObjPolledInstanceController>();
                }
            }
        }
        if (!t) {
            t = CreateNewObjPool(false);
            controller = t->template GetComponent<ObjPolledInstanceController>();
        }
        if (controller) controller->CancelReturn();
        engine::GameObject& go = t->GetGameObject();
        if (autoEnabled && !go.ActiveSelf()) go.SetActive(true);
        return t;
    }

    void ReturnToPool(T* t) {
        if (!t || !t->IsAlive()) return;
        if (!polledList) polledList.emplace();
        const engine::Handle<T> handle = t;
        if (!Contains(handle)) {
            ObjPolledInstanceController* controller = ControllerOf(handle);
            if (controller && !controller->_listedBy) {
                controller->_listedBy = _link.get();
                controller->_listedAt = polledList->EndPosition();
            } else {
                controller = nullptr;  // another pool marks it: this one keeps only the handle
            }
            polledList->push_back(IdleEntry(handle, controller));
        }
        if (ScheduleManager* scheduler = ScheduleManager::Ins.Get())
            scheduler->StartRoutine(IeMoveToHolder(_link, handle));
        engine::GameObject& go = t->GetGameObject();
        if (go.ActiveSelf()) {
            go.SetActive(false);
            if (auto* controller = t->template GetComponent<ObjPolledInstanceController>())
                controller->CancelReturn();
        }
    }

    void DistroyPool() {
        if (App::IsQuiting()) return;
        if (polledList) {
            for (const IdleEntry& e : *polledList) {
                if (e.Controller) e.Controller->_listedBy = nullptr;
                if (T* t = e.Get()) engine::Destroy(&t->GetGameObject());
            }
            polledList->clear();
        }
        if (isCreatedHolder) {
            if (engine::Transform* h = holder.Get()) Obj::DestroySingle(&h->GetGameObject(), false);
            holder.Reset();
            isCreatedHolder = false;
        }
    }

    // Builds one instance under the holder and binds it to this pool. It is not put in the free
    // list here: when isDisable deactivated it, its controller hands it in one frame later.
    T* CreateNewObjPool(bool isDisable) {
        T* prefab = Prefab.Get();
        if (!prefab)
            throw engine::InvalidOperationError("The pool '" + Name +
                                                "' has no template to build instances from.");
        engine::GameObject* parent = holder ? &holder->GetGameObject() : nullptr;
        engine::GameObject& copy = engine::Instantiate(prefab->GetGameObject(), parent);
        T* t = copy.GetComponent<T>();
        if (!t) {
            engine::DestroyImmediate(&copy);
            throw engine::InvalidOperationError("The template of the pool '" + Name +
                                                "' does not build the pooled component on its root.");
        }
        copy.AddComponent<ObjPolledInstanceController>().Setup(*this, isDisable);
        return t;
    }

    // The operation the instances' controllers call; it reads as dead once this pool is gone.
    engine::Action<engine::Component*> ReturnAction() const {
        return engine::Action<engine::Component*>::template Bind<&Link::Return>(_link);
    }

    bool Contains(const engine::Handle<T>& t) const {
        if (!polledList) return false;
        if (const ObjPolledInstanceController* controller = ControllerOf(t)) {
            if (controller->_listedBy == _link.get()) return true;
            if (!controller->_listedBy) return false;
        }
        for (const IdleEntry& e : *polledList)
            if (e == t) return true;
        return false;
    }

private:
    struct Link final : detail::PoolListing {
        explicit Link(AbPool* pool) : Pool(pool) {}
        AbPool* Pool;
        void Return(engine::Component* component) {
            if (Pool) Pool->ReturnToPool(dynamic_cast<T*>(component));
        }
        void Forget(ObjPolledInstanceController& controller) override {
            if (Pool && Pool->polledList)
                if (IdleEntry* e = Pool->polledList->AtPosition(controller._listedAt);
                    e && e->Controller == &controller)
                    *e = IdleEntry(*e, nullptr);
            controller._listedBy = nullptr;
        }
    };

    // An idle instance may still sit under the object its user parented it to; when that object is
    // about to go, the instance goes with it at the end of the frame.
    static bool IsUsable(const engine::GameObject& object) {
        for (const engine::GameObject* go = &object; go; go = go->Parent())
            if (go->IsDestroyRequested()) return false;
        return true;
    }

    // How many entries behind the front a take asks the memory system for (see PrefetchAhead).
    static constexpr std::size_t PrefetchDistance = 16;

    // The memory later takes read, asked for early so that takes in a row overlap their waits
    // instead of each waiting for its instance: for the entry PrefetchDistance behind the front,
    // its slot in the handle table, what the pool reads of its controller and what a lookup reads of
    // its object; for the one half as far, whose slot has arrived meanwhile, the header of the
    // component the handle names. Only those lines: the rest of each instance stays where it is.
    static void PrefetchAhead(const RingQueue<IdleEntry>& list) {
        if (list.size() > PrefetchDistance) {
            const IdleEntry& far = list[PrefetchDistance];
            if (far.Controller) {
                engine::ObjectRegistry::Prefetch(far.RawSlot());
                engine::PrefetchMembers(far.Controller->_returnRoutine, far.Controller->_listedAt);
                far.Object->Prefetch();
            }
        }
        if (list.size() > PrefetchDistance / 2) {
            const IdleEntry& near = list[PrefetchDistance / 2];
            if (near.Controller)
                if (const T* t = near.Get()) t->PrefetchHeader();
        }
    }

    static ObjPolledInstanceController* ControllerOf(const engine::Handle<T>& h) {
        T* t = h.Get();
        return t ? t->template GetComponent<ObjPolledInstanceController>() : nullptr;
    }

    // Every kept controller is alive (a torn-down one was forgotten), so its mark can be cleared.
    void ClearMarks() {
        if (polledList)
            for (IdleEntry& e : *polledList)
                if (e.Controller) e.Controller->_listedBy = nullptr;
    }

    // Clears the mark this pool set on an instance whose entry kept no controller (its controller
    // may have been torn down and replaced since). A mark of another pool is left alone.
    void Unmark(const engine::Handle<T>& h) const {
        ObjPolledInstanceController* controller = ControllerOf(h);
        if (controller && controller->_listedBy == _link.get()) controller->_listedBy = nullptr;
    }

    static engine::Routine IeMoveToHolder(std::weak_ptr<Link> link, engine::Handle<T> t) {
        co_await engine::NextFrame{};
        const auto alive = link.lock();
        if (!alive || !alive->Pool) co_return;
        AbPool& pool = *alive->Pool;
        if (!t || !pool.Contains(t) || t->GetGameObject().ActiveSelf()) co_return;
        if (engine::Transform* h = pool.holder.Get()) t->GetGameObject().SetParent(&h->GetGameObject(), true);
    }

    // Also this pool's identity in its instances' marks (cleared when the pool goes).
    std::shared_ptr<Link> _link;
};

template <typename T>
void ObjPolledInstanceController::Setup(AbPool<T>& abPoolSO, bool isDisable) {
    returnToPoolaction = abPoolSO.ReturnAction();
    poolComponent = GetComponent<T>();
    FinishSetup(isDisable);
}

}  // namespace velmora
