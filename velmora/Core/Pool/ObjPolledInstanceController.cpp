#include "velmora/Core/Pool/ObjPolledInstanceController.h"

#include "engine/scene/GameObject.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Obj/Obj.h"

namespace velmora {

void ObjPolledInstanceController::Awake() {
    Register();
}

void ObjPolledInstanceController::Register() {
    ComponentCacheManager* cache = ComponentCacheManager::Ins.Get();
    if (!cache || cache->Contain<ObjPolledInstanceController>(&GetGameObject())) return;
    cache->Add(&GetGameObject(), this);
}

void ObjPolledInstanceController::OnDisable() {
    StartReturn();
}

void ObjPolledInstanceController::OnDestroy() {
    CancelReturn();
    if (ComponentCacheManager* cache = ComponentCacheManager::Ins.Get())
        cache->Remove<ObjPolledInstanceController>(&GetGameObject(), this);
}

void ObjPolledInstanceController::OnTeardown() {
    // Runs whether or not Awake did, before the memory can go.
    if (_listedBy) _listedBy->Forget(*this);
    _listedBy = nullptr;
}

void ObjPolledInstanceController::FinishSetup(bool isDisable) {
    // An object made inactive (an inactive template root, an inactive holder) has not run Awake yet.
    Register();
    if (!isDisable) return;
    GetGameObject().SetActive(false);
    // No OnDisable fires for an object that was not active in hierarchy; it is idle all the same.
    if (!IsReturnPending() && !GetGameObject().ActiveInHierarchy()) StartReturn();
}

void ObjPolledInstanceController::StartReturn() {
    if (App::IsQuiting()) return;
    ScheduleManager* scheduler = ScheduleManager::Ins.Get();
    if (!scheduler) return;
    CancelReturn();
    _returnRoutine = scheduler->StartRoutine(IeReturn(this));
}

void ObjPolledInstanceController::CancelReturn() {
    if (_returnRoutine && _returnRoutine.IsRunning()) StopRoutine(_returnRoutine);
    _returnRoutine = {};
}

engine::Routine ObjPolledInstanceController::IeReturn(engine::Handle<ObjPolledInstanceController> self) {
    co_await engine::NextFrame{};
    ObjPolledInstanceController* controller = self.Get();
    if (!controller || App::IsQuiting()) co_return;
    // This step is the routine's last: nothing is pending from here on, so a take need not ask.
    controller->_returnRoutine = {};
    engine::GameObject& go = controller->GetGameObject();
    if (go.IsDestroyRequested() || go.ActiveInHierarchy()) co_return;
    if (controller->returnToPoolaction.IsTargetAlive()) {
        controller->returnToPoolaction(controller->poolComponent.Get());
    } else {
        Obj::DestroySingle(&go, true);
    }
}

}  // namespace velmora
