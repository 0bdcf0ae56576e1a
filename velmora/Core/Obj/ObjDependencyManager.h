#pragma once
// Watches registered scene objects and calls a clean-up callback when one goes away.
//
// Contract:
// - Entries are shared ObjDependencyData records, identified by identity: Add appends an entry unless
//   that same entry is listed; Remove takes a listed entry out (nothing otherwise). Add traces
//   "ObjDependencyManager added count: {0}" and a removal "ObjDependencyManager removed count: {0}"
//   with the new count, without the release flag.
// - Once every frame, in the routines phase (see World), the manager walks the list from the front:
//   an AwakeDestroy entry is cleared once its object has been torn down; an EnableDisable entry once
//   its object has been torn down or is not active in hierarchy. Clearing calls OnClear (when set)
//   and then takes the entry out of the list. A failing OnClear is logged and the walk goes on. A cleared
//   entry's place goes to the entry behind it, which is tested next, so clearing skips nothing;
//   entries added by a callback are checked in the same walk. A callback that takes out an entry the
//   walk has already passed can make it pass over one more; the next frame's walk meets that one.
// - Ins is the live manager; at creation (Awake) it stores itself in Ins, keeps its object across
//   scene loads and starts its checking routine. CreateAtStartup (a start-up hook for
//   BeforeFirstScene) creates "ObjDependencyManager" unless a live manager exists.
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"

namespace velmora {

enum class ObjDependencyType {
    EnableDisable = 0,  // cleared when the object is torn down or not active in hierarchy
    AwakeDestroy = 1,   // cleared only when the object is torn down
};

class ObjDependencyData {
public:
    ObjDependencyData(engine::GameObject* dependencyObj, engine::Action<> onClear, ObjDependencyType mode)
        : DependencyObj(dependencyObj), OnClear(std::move(onClear)), Mode(mode) {}

    engine::Handle<engine::GameObject> DependencyObj;
    engine::Action<> OnClear;
    ObjDependencyType Mode;
};

class ObjDependencyManager : public engine::Behaviour {
public:
    static inline engine::WorldHandle<ObjDependencyManager> Ins;

    static void CreateAtStartup();

    void Add(const std::shared_ptr<ObjDependencyData>& objDependencyData);
    void Remove(const std::shared_ptr<ObjDependencyData>& objDependencyData);
    const std::vector<std::shared_ptr<ObjDependencyData>>& ObjDependencyDatas() const {
        return _objDependencyDatas;
    }

    void Awake() override;

private:
    engine::Routine IeCheck();
    void Check();
    static bool IsCleared(const ObjDependencyData& data);

    std::vector<std::shared_ptr<ObjDependencyData>> _objDependencyDatas;
};

}  // namespace velmora
