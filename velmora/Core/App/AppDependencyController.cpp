#include "velmora/Core/App/AppDependencyController.h"

#include <cstddef>
#include <utility>

#include "engine/scene/Time.h"

namespace velmora {

AppDependencyInfo::AppDependencyInfo(std::string source, bool isrequired, float maxDurationToWait,
                                     engine::Func<bool> state, engine::Action<> rerun)
    : Source(std::move(source)),
      IsRequired(isrequired),
      MaxDurationToWait(maxDurationToWait),
      StateFunc(std::move(state)),
      CreateAtTime(engine::Time::UnscaledTime()),
      WaitToTime(CreateAtTime + maxDurationToWait),
      Rerun(std::move(rerun)) {}

void AppDependencyController::AddAppdependency(const AppDependencyInfo& appDependencyInfo) {
    AppDependencyInfos.push_back(appDependencyInfo);
}

bool AppDependencyController::IsOk() const {
    // Indexed walk: a state function may register further entries (or clear the list) while the gate
    // is read, which moves the entries; the state function runs from a copy so that it is never
    // destroyed while it runs.
    for (std::size_t i = 0; i < AppDependencyInfos.size(); ++i) {
        const AppDependencyInfo& info = AppDependencyInfos[i];
        bool passes = false;
        if (!info.IsRequired) {
            passes = engine::Time::UnscaledTime() >= info.WaitToTime;
        } else if (info.StateFunc) {
            const engine::Func<bool> state = info.StateFunc;
            passes = state();
        }
        if (!passes) return false;
    }
    return true;
}

void AppDependencyController::Clear() {
    AppDependencyInfos.clear();
}

void AppDependencyController::RerunAll() const {
    // Over a copy: a rerun may register or clear entries.
    const std::vector<AppDependencyInfo> infos = AppDependencyInfos;
    for (const AppDependencyInfo& info : infos)
        if (info.Rerun) info.Rerun();
}

}  // namespace velmora
