/*
 * Keeps a request counter per gate and can tie a request to the life of a scene object.
 * CreateGoRequestCycle starts a request object, whose Start raises the count and hands
 * ObjDependencyManager an entry that calls Finish; Finish lowers the count and removes that entry.
 * The request reaches its gate through a weak pointer, so either may go first.
 */
#include "velmora/Core/RequestControl/RequestControl.h"

#include <limits>

#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/ObjDependencyManager.h"

namespace velmora {

RequestControl::RequestControl(std::string debugName)
    : _debugName(std::move(debugName)), _lifetime(std::make_shared<RequestControl*>(this)) {}

void RequestControl::Trace() const {
    DebugExtensions::Log("Request Control " + _debugName + " has " + std::to_string(_requestCount) +
                         " requests.");
}

void RequestControl::AddRequest() {
    // Stops at 2147483647 instead of overflowing; the trace is written even when the count stays
    // put.
    if (_requestCount < std::numeric_limits<std::int32_t>::max()) ++_requestCount;
    Trace();
}

void RequestControl::RemoveRequest() {
    if (_requestCount > 0) --_requestCount;
    Trace();
}

void RequestControl::ClearRequests() {
    _requestCount = 0;
    Trace();
}

std::shared_ptr<RequestControlObj> RequestControl::CreateGoRequestCycle(engine::GameObject* cycle) {
    auto obj = std::make_shared<RequestControlObj>(RequestControlObj::Passkey{}, *this, cycle);
    obj->Start();
    return obj;
}

RequestControlObj::RequestControlObj(Passkey, RequestControl& requestControl, engine::GameObject* dependency)
    : _requestControl(requestControl._lifetime), _dependency(dependency) {}

RequestControl* RequestControlObj::Control() const {
    auto alive = _requestControl.lock();
    return alive ? *alive : nullptr;
}

void RequestControlObj::Start() {
    if (_isStarted) return;
    _isStarted = true;
    if (RequestControl* control = Control()) control->AddRequest();
    ObjDependencyManager* manager = ObjDependencyManager::Ins.Get();
    if (!manager) return;
    // The watch entry owns this object, so a request nobody keeps is still released on time.
    auto self = shared_from_this();
    auto data = std::make_shared<ObjDependencyData>(
        _dependency.Get(), engine::Action<>([self] { self->Finish(); }), ObjDependencyType::EnableDisable);
    // Kept weakly, because the entry's callback already owns this object and a strong pointer back
    // would form a cycle that keeps both alive.
    _objDependencyData = data;
    manager->Add(data);
}

void RequestControlObj::Finish() {
    if (_isFinished) return;
    // Set before any outside call, so a Finish that comes back in through the removal returns at
    // once and the gate loses one request, not two.
    _isFinished = true;
    // Dropping the watch entry may drop the last other owner of this object.
    auto keep = shared_from_this();
    if (RequestControl* control = Control()) control->RemoveRequest();
    if (auto data = _objDependencyData.lock()) {
        _objDependencyData.reset();
        if (ObjDependencyManager* manager = ObjDependencyManager::Ins.Get()) manager->Remove(data);
    }
}

}  // namespace velmora
