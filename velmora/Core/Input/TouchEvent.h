#pragma once
// The per-frame touch tracker: which touches began since the last frame that reported any.
//
// Contract:
// - One TouchEvent lives in the game scene for the whole run. Its Update (execution order -1001, so
//   before the scene's other behaviours) rebuilds the static state from engine::Input's touch list of
//   the frame; every reader later in the frame sees the state of that frame.
// - A touch is new when its start time is greater than the latest start time already reported, so
//   each touch is reported in exactly one frame: the first frame whose list holds it. JustClicked,
//   CurrentFrameTouches (in list order) and one EventClick raise belong to that frame only.
//   IsClicking holds in every frame whose list is not empty (a touch lifted in this frame counts).
// - CurrentTouches, TryGetNewestTouch, TryGetTouchById and TouchCount read the engine's list at the
//   call; the look-ups leave an empty (not valid) touch and return false when nothing matches.
// - At creation (Awake) the reported start time is forgotten, the state cleared, and the mouse
//   simulation of touches switched on.
// - The static members read the tracking state of the live World: it lives in a world system (see
//   "World systems" in engine/scene/World.h), made by the first TouchEvent's Awake, and dies with
//   the World; EventClick's handlers belong to the live World too (see engine/scene/WorldLocal.h), so
//   they are dropped with it (they belong to that World's objects). Without
//   a World, or before a TouchEvent has awoken in it, they read the start-up state: nothing clicking,
//   no touch of this frame.
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"

namespace velmora {

class TouchEvent : public engine::Behaviour {
public:
    // Raised once in every frame in which new touches began.
    static inline engine::WorldEvent<> EventClick;

    static bool IsClicking();
    static bool JustClicked();
    static const std::vector<engine::Touch>& CurrentTouches();
    static const std::vector<engine::Touch>& CurrentFrameTouches();
    static bool IsSingleTouchThisFrame() { return CurrentFrameTouches().size() < 2; }
    // The active touch with the greatest start time; among equal start times the last in the list.
    static bool TryGetNewestTouch(engine::Touch& touchControl);
    static bool TryGetTouchById(engine::Touch& touchControl, int touchId);
    static int TouchCount();

    int ExecutionOrder() const override { return -1001; }
    void Awake() override;
    void Update() override { HandleClick(); }

private:
    static void HandleClick();
};

}  // namespace velmora
