#pragma once
// Named counters of outstanding requests ("gates").
//
// Contract:
// - A gate is closed while its count is above 0. Requests are counted, not owned: every AddRequest
//   needs its own RemoveRequest; RemoveRequest on a gate at 0 leaves it at 0. Every change of the
//   count is traced as "Request Control {0} has {1} requests." without the release flag.
// - A gate has identity: it can be neither copied nor moved. Request objects refer to it weakly, so
//   a gate may be destroyed before the requests made on it (their later calls then do nothing).
// - CreateGoRequestCycle(cycle) returns a started RequestControlObj: it holds one request on the gate
//   until its holder calls Finish or the object `cycle` is torn down or not active in hierarchy
//   (checked by ObjDependencyManager::Ins once per frame), whichever comes first. The manager keeps
//   the request object alive while it watches it, so the caller need not keep it.
// - RequestControlObj: Start raises the count once, however often it is called; Finish lowers it only
//   the first time, and takes the watch entry out of ObjDependencyManager. Without a live
//   ObjDependencyManager nothing watches the object and the request is held until Finish.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace velmora {

class ObjDependencyData;
class RequestControlObj;

class IRequestObj {
public:
    virtual ~IRequestObj() = default;
    virtual void Start() = 0;
    virtual void Finish() = 0;
};

class RequestControl {
public:
    explicit RequestControl(std::string debugName);
    RequestControl(const RequestControl&) = delete;
    RequestControl& operator=(const RequestControl&) = delete;

    bool IsHasRequest() const { return _requestCount > 0; }
    std::int32_t RequestCount() const { return _requestCount; }
    const std::string& DebugName() const { return _debugName; }

    void AddRequest();
    void RemoveRequest();
    void ClearRequests();
    std::shared_ptr<RequestControlObj> CreateGoRequestCycle(engine::GameObject* cycle);

private:
    friend class RequestControlObj;
    void Trace() const;

    std::string _debugName;
    std::int32_t _requestCount = 0;
    // Lets request objects find this gate only while it lives.
    std::shared_ptr<RequestControl*> _lifetime;
};

class RequestControlObj : public IRequestObj, public std::enable_shared_from_this<RequestControlObj> {
    struct Passkey {};

public:
    // Built through RequestControl::CreateGoRequestCycle, which starts it at once.
    RequestControlObj(Passkey, RequestControl& requestControl, engine::GameObject* dependency);

    void Start() override;
    void Finish() override;
    bool IsFinished() const { return _isFinished; }

private:
    friend class RequestControl;
    RequestControl* Control() const;

    std::weak_ptr<RequestControl*> _requestControl;
    engine::Handle<engine::GameObject> _dependency;
    // Owned by ObjDependencyManager while it is listed there.
    std::weak_ptr<ObjDependencyData> _objDependencyData;
    bool _isStarted = false;
    bool _isFinished = false;
};

}  // namespace velmora
