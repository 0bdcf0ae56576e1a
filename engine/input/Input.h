#pragma once
// Touch input: the per-frame list of active touches, a scriptable feed that produces them, and a
// mouse that can stand in for one finger.
//
// Contract:
// - Screen positions are in pixels with the origin at the bottom-left corner of the screen.
// - The touch list is rebuilt once per frame, in the Input phase of World::Step, by a frame hook of
//   order Input::FeedHookOrder (well below every other Input hook, so UI pointer events and every
//   behaviour's Update read the list of the running frame). Anything running earlier in the frame
//   (fixed steps) still reads the previous frame's list.
// - Ownership: every piece of input state (touches, queued changes, the tap run, the mouse and the
//   simulation flag) lives in a system of the World (see "World systems" in World.h), made by the
//   first feed, mouse or setting call in that World, which adds the hook; no touch can exist before
//   that call. When the World ends, all of it goes with it: the next World starts with no touch, the
//   simulation off, the button up and the mouse at the origin. Without a World (or before that first
//   call) the readers report that start-up state.
// - Feed calls (TouchFeed and the mouse) only queue changes; they never alter the list that is being
//   read. The queue is applied at the next Input phase: calls made between two Steps, or during frame
//   N after its Input phase, show in the list of the next frame.
// - Frame rules, applied in this order at each Input phase:
//     1. A touch that was Ended or Canceled in the previous frame leaves the list.
//     2. Every other touch reads Stationary with a zero DeltaPosition.
//     3. Queued changes apply in call order: Begin appends a new touch (phase Began, its position as
//        StartPosition, StartTime = the clock's RealtimeSinceStartup of this frame); Move to a new
//        position makes it Moved (DeltaPosition sums every move of the frame); End and Cancel make it
//        Ended or Canceled (with an optional last position).
//   So a touch is seen Began for exactly one frame, a lifted touch is seen Ended (or Canceled) for
//   exactly one frame and is gone in the next, and a touch with no change in a frame reads Stationary.
// - No change is ever lost or merged across a phase it must show: a Move, End or Cancel queued for a
//   touch that begins in the same frame, and a Begin of a finger whose previous touch is lifted in the
//   same frame, wait for the next frame, together with every later change of that finger. A tap
//   shorter than a frame therefore reads Began in one frame and Ended in the next.
// - The list keeps touches in the order they began. A touch keeps its FingerId, StartTime and
//   StartPosition for its whole life, so code may re-read it every frame by id (TryGetTouch); after
//   the frame in which it reads Ended or Canceled, the lookup fails.
// - A finger id can be reused once its previous touch has been lifted (the new touch is a new record).
// - Feed calls check the finger's state as it will be after every change queued so far: Begin of a
//   finger that is down, or Move/Hold/End/Cancel of a finger that is not, throws
//   InvalidOperationError; a position that is not finite, or the reserved mouse id, throws
//   ArgumentOutOfRangeError. Nothing is queued by a call that throws. Feed, mouse and setting calls
//   throw std::logic_error when no World exists.
// - TapCount is 1, or one more than the previous lifted touch's count when this touch begins within
//   Input::TapInterval seconds (real time) of that touch's End and within Input::TapRadius pixels of
//   where it ended. A cancelled touch breaks the run.
// - Mouse: while SimulateMouseWithTouches holds, MouseButtonDown/MouseMove/MouseButtonUp feed one
//   touch with the reserved id Input::MouseFingerId, under the frame rules above. A repeated button
//   down or an up without a down is ignored (the program passes raw device events). Switching the
//   simulation off cancels a mouse touch that is down; switching it on while the button is held
//   starts no touch until the next press. The mouse position and button state are tracked either way.
// - Observer: TouchFeed::SetObserver(observer) hands every TouchFeed call that is accepted to the
//   observer, right after it is queued and in call order, as a TouchFeedCall (Begin as Began, Move as
//   Moved, Hold as Stationary, End as Ended, Cancel as Canceled, with the position the call gave).
//   Refused calls and the mouse's touches are not handed on. The observer belongs to the World's input
//   (a new World has none); SetObserver({}) removes it. A recorder uses it to write a run's touches.
// - Only the main thread uses input (no locking).
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { None = 0, Began = 1, Moved = 2, Ended = 3, Canceled = 4, Stationary = 5 };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::None;
    Vector2 Position;
    // The position as the device reported it; no filtering is applied, so it equals Position.
    Vector2 RawPosition;
    // The change of Position since the previous frame.
    Vector2 DeltaPosition;
    Vector2 StartPosition;
    // Real time since start-up (seconds) of the frame in which the touch began.
    double StartTime = 0;
    int TapCount = 0;
    // False for an empty record (the result of a failed look-up).
    bool Valid = false;

    bool IsEnded() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
    bool IsInProgress() const {
        return Phase == TouchPhase::Began || Phase == TouchPhase::Moved || Phase == TouchPhase::Stationary;
    }
};

class Input {
public:
    static constexpr int FeedHookOrder = -100000;
    static constexpr int MouseFingerId = -1;
    static constexpr double TapInterval = 0.5;
    static constexpr float TapRadius = 100.0f;

    static int TouchCount();
    // The touch at index (list order); throws ArgumentOutOfRangeError outside [0, TouchCount()).
    static Touch GetTouch(int index);
    // The list of this frame; the reference stays valid until the next Input phase.
    static const std::vector<Touch>& Touches();
    // Copies the touch with that finger id into touch and returns true; otherwise leaves an empty
    // record and returns false.
    static bool TryGetTouch(int fingerId, Touch& touch);

    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);
    static void MouseButtonDown(Vector2 position);
    static void MouseMove(Vector2 position);
    static void MouseButtonUp(Vector2 position);
    static Vector2 MousePosition();
    static bool GetMouseButton();
};

// One accepted TouchFeed call, as the feed's observer sees it.
struct TouchFeedCall {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::None;
    Vector2 Position;
    // False for Hold, Cancel and End without a position.
    bool HasPosition = false;
};

// The scriptable source of touches (tests, bots, and the platform's own event pump).
class TouchFeed {
public:
    using Observer = std::function<void(const TouchFeedCall&)>;

    static void Begin(int fingerId, Vector2 position);
    static void Move(int fingerId, Vector2 position);
    // States that the finger stays down without moving; it changes nothing (a touch with no change
    // reads Stationary) but checks that the finger is down.
    static void Hold(int fingerId);
    // Lifts the finger where it is, or at position.
    static void End(int fingerId);
    static void End(int fingerId, Vector2 position);
    static void Cancel(int fingerId);
    // Whether the finger is down once every queued change has applied.
    static bool IsDown(int fingerId);
    static void SetObserver(Observer observer);
};

}  // namespace engine
