#pragma once
// What a device's renderer gives the game that a headless run must stand in for: the main camera
// that the player's virtual cameras drive, and the places of the HUD's elements on the screen.
//
// Rules:
// - Install(world) adds one Input hook at order LayoutOrder: after the touch list is rebuilt and
//   before the UI pointer events (order 100), so a press is tested against this frame's layout.
// - Each run of the hook: when the world has no main camera, one is made (an object "Main Camera"
//   tagged "MainCamera", kept across scene loads, with a Camera); then every HUD element gets its
//   rectangle on the current screen (engine::Screen), read fresh, so a change of screen is followed:
//     emoji buttons                                     one cell each across the bottom bar, in order;
//     the emoji bar's background                        the bottom bar (12% of the height);
//     the aiming area                                   everything between the bar and the target rows;
//     target rows                                       stacked from the top down, their pictures side
//                                                       by side in the row.
//   Elements not named here keep the rectangle they have (a zero one touches nothing); the loading
//   screen's, the start panel's and the victory panel's rectangles are authored (engine/ui/RectTransform.h).
// - It never changes what the game decides: it writes only rectangles (plain layout data) and the
//   camera object it made.
#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace app {

class HeadlessDisplay {
public:
    static constexpr int LayoutOrder = 50;
    static constexpr float BarShare = 0.12f;
    static constexpr float RowShare = 0.06f;

    static void Install(engine::World& world);
    // One run of the hook (tests call it between steps).
    static void Refresh();

    // The rectangles of the layout on a screen of that size.
    static engine::Rect Bar(int width, int height);
    static engine::Rect EmojiCell(int width, int height, int index, int count);
    static engine::Rect AimArea(int width, int height, int rows);
    static engine::Rect TargetRow(int width, int height, int index);
};

}  // namespace app
