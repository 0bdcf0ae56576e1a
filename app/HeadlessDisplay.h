#pragma once
// What a device gives the game that a headless run must stand in for: the screen (its size, DPI and
// safe area) and the main camera that the player's virtual cameras drive. Every UI rectangle comes
// from the authored rect layout (engine/ui/RectTransform.h), not from here.
//
// Rules:
// - Install(world, screen) sets the device's screen profile (engine::Screen) to `screen` (the default
//   phone unless a recording names another) and adds one Input hook at order HookOrder.
// - Each run of the hook: when the world has no main camera, one is made (an object "Main Camera"
//   tagged "MainCamera", kept across scene loads, with a Camera); otherwise it does nothing.
// - It never changes what the game decides: it writes only the screen profile and the camera object it
//   made.
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace app {

class HeadlessDisplay {
public:
    static constexpr int HookOrder = 50;

    static void Install(engine::World& world, const engine::ScreenProfile& screen = {});
    // One run of the hook (tests call it between steps).
    static void Refresh();
};

}  // namespace app
