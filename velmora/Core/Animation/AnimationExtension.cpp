#include "velmora/Core/Animation/AnimationExtension.h"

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
    // Walks the animator's own list rather than a filtered copy: a character resets its triggers on
    // every stop and walk, and that must not allocate.
    for (const auto& p : animator.Parameters())
        if (p.Type == engine::AnimatorParameterType::Trigger &&
            std::find(ignore.begin(), ignore.end(), p.Name) == ignore.end())
            animator.ResetTrigger(p.NameHash);
}

void AnimationExtension::ForceSetTrigger(engine::Animator& animator, std::string_view name) {
    ResetAllTrigger(animator);
    animator.SetTrigger(name);
    // The trace line "<object> force set trigger <name>" is a plain Log line, which is written only
    // when asked to ignore the release build (DebugExtensions.h); this one is not, so its text is
    // never built: that would be allocations on every trigger for nothing.
}

}  // namespace velmora
