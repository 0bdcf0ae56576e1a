#include "velmora/Core/App/AppDependencyController.h"

#include <cstddef>
#include <utility>

#include "engine/Time.h"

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
    // Indexed walk: a state function may register further entries while the gate is read.
    for (std::size_t i = 0; i < AppDependencyInfos.size(); ++i) {
        const AppDependencyInfo& info = AppDependencyInfos[i];
        const bool passes = info.IsRequired ? (info.StateFunc && info.StateFunc())
                                            : engine::Time::UnscaledTime() >= info.WaitToTime;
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
