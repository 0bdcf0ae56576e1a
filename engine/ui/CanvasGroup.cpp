/*
 * Three static queries fold the settings of the groups above an object through one shared walk,
 * each passing a visitor that decides when to stop.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Calls visit(group) for every applying group, nearest first; visit returns false to stop.
template <typename F>
void ForEachApplyingGroup(const GameObject& object, F&& visit) {
    for (const GameObject* g = &object; g; g = g->Parent()) {
        // Checked after the whole component loop, so a second enabled group on the same object
        // still applies; only the ancestors are cut off.
        bool last = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->IsAlive() || !group->IsEnabled()) continue;
            if (!visit(*group)) return;
            if (group->IgnoreParentGroups()) last = true;
        }
        if (last) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float value) {
    if (!std::isnan(value)) _alpha = Mathf::Clamp01(value);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The lambda returns the value it assigns, so the walk ends at the first group that refuses.
    ForEachApplyingGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachApplyingGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachApplyingGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        // Never stops early, since each group contributes: 0.5 under 0.5 gives 0.25.
        return true;
    });
    return alpha;
}

}  // namespace engine
