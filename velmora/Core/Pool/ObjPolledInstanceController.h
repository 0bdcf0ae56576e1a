#pragma once
// The marker every pooled instance carries, and the one-frame-late hand-back to its pool.
//
// Contract:
// - At creation (Awake, and again in Setup when the object was inactive and Awake has not run yet)
//   the controller registers itself with ComponentCacheManager::Ins under its object, so that
//   Obj::DestroySingle treats the object as pooled and only deactivates it. When destroyed it removes
//   that registration. Without a live cache manager nothing is registered.
// - Setup(pool, isDisable) binds the instance to the pool: returnToPoolaction becomes the pool's
//   return operation (held weakly: it reads as dead once the pool is gone) and poolComponent the
//   instance's T. With isDisable the object is deactivated (no IObj hooks); an object that is already
//   inactive in hierarchy starts its return as a deactivation would.
// - Release: every deactivation (OnDisable) starts the return routine on the scheduler's own object
//   (ScheduleManager::Ins), so it runs although the instance is inactive; a return still pending is
//   replaced, so the hand-back comes one frame after the LAST deactivation. Nothing starts while the
//   application is quitting (App::IsQuiting), or when no scheduler exists (the run is ending).
// - The return routine waits one frame (it resumes in the routines phase of the next frame), then
//   does nothing when the controller or its object is gone or doomed (Destroy requested), when the
//   application is quitting, or when the object is active in hierarchy again: an instance activated
//   again before its return is still in use and is not returned; its next deactivation starts a
//   fresh return. Otherwise it calls returnToPoolaction with poolComponent, or, when the instance has
//   no pool (never bound, or its pool no longer exists), destroys the object outright
//   (Obj::DestroySingle(object, true)).
// - The pool marks the instance while it sits in its free list (see AbPool), so that membership is
//   known without a search, and keeps this controller in the instance's entry there, so a take reads
//   no component list. When the controller is torn down (with its object or alone) while a pool marks
//   it, it tells that pool first, which drops what it kept of it; a pool that goes first clears its
//   marks. So a pool never keeps a controller whose memory may be freed.
// - CancelReturn() drops a pending return (the pool calls it when it hands the instance out or has
//   just taken it back itself), so an instance in use is never handed back by an earlier release.
#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace velmora {

template <typename T>
class AbPool;
class ObjPolledInstanceController;

namespace detail {
// What a controller reaches of the pool whose free list marks it (see AbPool).
class PoolListing {
public:
    // The controller is being torn down: the pool stops keeping it in its entry.
    virtual void Forget(ObjPolledInstanceController& controller) = 0;

protected:
    ~PoolListing() = default;
};
}  // namespace detail

class ObjPolledInstanceController : public engine::Behaviour {
public:
    // The instance's pooled component, handed back to the pool.
    engine::Handle<engine::Component> poolComponent;
    // The owning pool's return operation; unset for an instance without a pool.
    engine::Action<engine::Component*> returnToPoolaction;

    // Defined in AbPool.h, where the pool's type is complete.
    template <typename T>
    void Setup(AbPool<T>& abPoolSO, bool isDisable);

    bool IsReturnPending() const { return _returnRoutine.IsRunning(); }
    void CancelReturn();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnTeardown() override;

private:
    template <typename T>
    friend class AbPool;

    void Register();
    void StartReturn();
    void FinishSetup(bool isDisable);
    static engine::Routine IeReturn(engine::Handle<ObjPolledInstanceController> self);

    // What a take reads and writes, side by side: the pending return, and the pool whose free list
    // marks this instance (nullptr when none does) with the position of its entry there. The pool
    // asks for these bytes early, from _returnRoutine to _listedAt: keep them together, in this order.
    engine::RoutineHandle _returnRoutine;
    detail::PoolListing* _listedBy = nullptr;
    std::uint64_t _listedAt = 0;
};

}  // namespace velmora
