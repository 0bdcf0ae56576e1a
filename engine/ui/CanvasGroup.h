#pragma once
// Canvas groups: settings that a UI subtree inherits from the groups above it.
//
// Contract:
// - Alpha (1, clamped to 0..1, not-a-number ignored), Interactable (true), BlocksRaycasts (true),
//   IgnoreParentGroups (false). Only groups whose component is enabled take part, whatever their
//   object's own active state (inactive objects are not hit or clicked anyway).
// - The groups that apply to an object are the enabled groups on it and its ancestors, nearest
//   first, up to and including the first one with IgnoreParentGroups.
// - AllowsInteraction(object): every applying group is interactable. AllowsRaycasts(object): every
//   applying group blocks raycasts. EffectiveAlpha(object): the product of their alphas. With no
//   group: true, true, 1.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
