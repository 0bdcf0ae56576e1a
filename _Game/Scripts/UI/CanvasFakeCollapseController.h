#pragma once
// The panel that imitates a collapsible banner by showing the medium rectangle; the ad policy opens it
// every 30 s of real time (AdsManager's fake-banner routine).
//
// Rules:
// - When enabled: asks the policy for the medium rectangle ("fake_collpase") and, 5 s of real time
//   later (the scheduler, with the panel as host), hides its own object.
// - When disabled (by that timer, ButtonClose or anything else): gives the medium rectangle back. A
//   close before the 5 s cancels the timer, whose host is then inactive.
// - ButtonClose() (bound to the panel's close button): hides its own object.
#include "engine/scene/Component.h"

namespace game {

class CanvasFakeCollapseController : public engine::Behaviour {
public:
    static constexpr float OpenSeconds = 5.0f;

    void ButtonClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
