#pragma once
// Animator trigger helpers. Main thread only; the animator is handed in live, by reference.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"

namespace velmora {

class AnimationExtension {
public:
    AnimationExtension() = delete;

    // The animator's parameters of that kind, in the animator's parameter order.
    static std::vector<engine::AnimatorControllerParameter> GetParameters(const engine::Animator& animator,
                                                                          engine::AnimatorParameterType type);

    // Resets every trigger whose name is not in ignore.
    static void ResetAllTrigger(engine::Animator& animator, const std::vector<std::string>& ignore = {});

    // Resets every trigger, then sets the trigger name, so that it is the only one set (none is set
    // when the animator has no such trigger: it warns). The trace it passes to the framework log is
    // not written.
    static void ForceSetTrigger(engine::Animator& animator, std::string_view name);
};

}  // namespace velmora
