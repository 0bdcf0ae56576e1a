/*
 * Filters an animator's parameters by type and uses the result to clear its triggers, either all
 * but the ignored names or as the first step of forcing one.
 */
#include "velmora/Core/Extensions/AnimationExtension.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

std::vector<engine::AnimatorControllerParameter> AnimationExtension::GetParameters(
    const engine::Animator& animator, engine::AnimatorParameterType type) {
    std::vector<engine::AnimatorControllerParameter> out;
    for (const auto& p : animator.Parameters())
        if (p.Type == type) out.push_back(p);
    return out;
}

void AnimationExtension::ResetAllTrigger(engine::Animator& animator, const std::vector<std::string>& ignore) {
    // Works on a copied list of trigger parameters; names in ignore must match exactly, while the
    // reset itself goes by hash.
    for (const auto& p : GetParameters(animator, engine::AnimatorParameterType::Trigger))
        if (std::find(ignore.begin(), ignore.end(), p.Name) == ignore.end())
            animator.ResetTrigger(p.NameHash);
}

void AnimationExtension::ForceSetTrigger(engine::Animator& animator, std::string_view name) {
    // Clearing must come first, as the reverse order could wipe the trigger just set.
    ResetAllTrigger(animator);
    animator.SetTrigger(name);
    DebugExtensions::Log(animator.GetGameObject().Name() + " force set trigger " + std::string(name));
}

}  // namespace velmora
