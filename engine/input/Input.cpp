/*
 * Queues touch and mouse calls and turns them into a touch list once per frame. Feed calls check
 * the finger against DownAfterQueue, which runs ahead of the visible list, and append a Change;
 * ApplyQueue, hooked into the Input phase, ages the list, applies what each touch's phase allows
 * and carries the rest over. The state sits in one InputState per World: feeding goes through
 * State(), which creates it, while the public readers use Existing() and create nothing.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

enum class ChangeKind { Begin, Move, End, Cancel };

struct Change {
    int FingerId;
    ChangeKind Kind;
    Vector2 Position;
    // False for a lift without a position; Position then holds zero and must not be applied.
    bool HasPosition;
};

void ApplyQueue();

// The input of one World: its touches, queued changes, tap run, mouse and settings.
struct InputState final : WorldSystem {
    explicit InputState(World& world) {
        world.AddFrameHook(
            FramePhase::Input, [] { ApplyQueue(); }, Input::FeedHookOrder);
    }

    std::vector<Touch> Touches;
    std::vector<Change> Queue;
    std::vector<Change> Carry;  // scratch of ApplyQueue, kept to reuse its storage
    std::vector<int> Blocked;   // scratch of ApplyQueue
    // Fingers that will be down once the queue has applied. Feed calls update it at once, so a
    // Begin and an End between two frames are both accepted although Touches shows neither yet.
    std::vector<int> DownAfterQueue;

    bool HasLastTap = false;
    double LastTapEnd = 0;
    Vector2 LastTapPosition;
    int LastTapCount = 0;

    bool SimulateMouse = false;
    bool MouseHeld = false;
    Vector2 MousePosition;

    TouchFeed::Observer Observer;
};

// The live World's input, made on first use; throws std::logic_error when no World exists.
InputState& State() {
    return World::Require().GetSystem<InputState>();
}

// The live World's input when it has any; readers treat nullptr as the start-up state.
const InputState* Existing() {
    World* world = World::Current();
    return world ? world->FindSystem<InputState>() : nullptr;
}

// Gives Touches() an empty list to return by reference when there is no input state.
const std::vector<Touch>& NoTouches() {
    static const std::vector<Touch> none;
    return none;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pointer leads into Touches, so adding or erasing a touch invalidates it.
Touch* Find(InputState& s, int fingerId) {
    for (Touch& t : s.Touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

// Adds to DeltaPosition instead of overwriting it: moves from (0, 0) to (3, 0) and on to (3, 4) in
// one frame leave a delta of (3, 4).
void MoveTo(Touch& t, Vector2 position) {
    if (position == t.Position) return;
    t.DeltaPosition += position - t.Position;
    t.Position = position;
    t.RawPosition = position;
}

// A press 0.3 s after the last lift and 20 pixels from it continues the run, so a stored count of
// 1 becomes 2; after 0.6 s it starts again at 1. Both limits are inclusive.
int TapCountFor(Vector2 position, double now) {
    const InputState& s = State();
    if (s.HasLastTap && now - s.LastTapEnd <= Input::TapInterval &&
        Vector2::Distance(position, s.LastTapPosition) <= Input::TapRadius)
        return s.LastTapCount + 1;
    return 1;
}

// Applies one change to this frame's list; false when it has to wait for the next frame.
bool TryApply(const Change& c, double now) {
    InputState& s = State();
    Touch* t = Find(s, c.FingerId);
    switch (c.Kind) {
        case ChangeKind::Begin: {
            // The previous touch of this finger is being lifted in this frame: it must be seen
            // lifted before the new one appears.
            if (t) return false;
            Touch touch;
            touch.FingerId = c.FingerId;
            touch.Phase = TouchPhase::Began;
            touch.Position = touch.RawPosition = touch.StartPosition = c.Position;
            touch.StartTime = now;
            touch.TapCount = TapCountFor(c.Position, now);
            touch.Valid = true;
            s.Touches.push_back(touch);
            return true;
        }
        case ChangeKind::Move:
            // A change for a finger without a touch counts as done. Returning false would carry it
            // from frame to frame and hold back that finger's later changes.
            if (!t) return true;
            // Began has to stay visible for its whole frame. By the next one ApplyQueue has set
            // the touch to Stationary, and the move can apply.
            if (t->Phase == TouchPhase::Began) return false;
            // A move to the current position leaves the phase alone, so the touch can still read
            // Stationary.
            if (c.Position != t->Position) {
                MoveTo(*t, c.Position);
                t->Phase = TouchPhase::Moved;
            }
            return true;
        case ChangeKind::End:
        case ChangeKind::Cancel:
            if (!t) return true;
            if (t->Phase == TouchPhase::Began) return false;
            // Applied before the lift is recorded, because LastTapPosition is taken from the
            // touch's position below.
            if (c.HasPosition) MoveTo(*t, c.Position);
            if (c.Kind == ChangeKind::End) {
                t->Phase = TouchPhase::Ended;
                s.HasLastTap = true;
                s.LastTapEnd = now;
                s.LastTapPosition = t->Position;
                // Stores this touch's own count, so the next tap in the run adds one to it.
                s.LastTapCount = t->TapCount;
            } else {
                t->Phase = TouchPhase::Canceled;
                s.HasLastTap = false;
            }
            return true;
    }
    return true;
}

void ApplyQueue() {
    World* world = World::Current();
    if (!world) return;
    const double now = world->GetClock().RealtimeSinceStartup;
    InputState& s = State();

    // Ended touches leave before the queue is applied, so a waiting Begin of the same finger no
    // longer finds its old touch and can succeed.
    std::erase_if(s.Touches, [](const Touch& t) { return t.IsEnded(); });
    for (Touch& t : s.Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = Vector2::Zero();
    }

    s.Carry.clear();
    s.Blocked.clear();
    // Once a change has to wait, the finger's later ones wait too, or they would overtake it. With
    // Begin, Move and End queued together, Begin applies, Move is refused and blocks the finger,
    // and End is carried unseen; the next frame applies Move and then End. Other fingers are not
    // held up.
    for (const Change& c : s.Queue) {
        if (Contains(s.Blocked, c.FingerId)) {
            s.Carry.push_back(c);
        } else if (!TryApply(c, now)) {
            s.Blocked.push_back(c.FingerId);
            s.Carry.push_back(c);
        }
    }
    // The carried changes become the new queue in call order, ahead of whatever is fed later.
    s.Queue.swap(s.Carry);
    s.Carry.clear();
}

void RequireFinite(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        throw ArgumentOutOfRangeError("A touch position must be finite.");
}

void RequireDown(int fingerId) {
    if (!Contains(State().DownAfterQueue, fingerId))
        throw InvalidOperationError("Finger " + std::to_string(fingerId) + " is not down.");
}

// The feed without the public checks on the id, shared by TouchFeed and the mouse.
void QueueBegin(int fingerId, Vector2 position) {
    InputState& s = State();
    RequireFinite(position);
    // The checks precede both pushes, so the queue and DownAfterQueue stay in step when one
    // throws.
    if (Contains(s.DownAfterQueue, fingerId))
        throw InvalidOperationError("Finger " + std::to_string(fingerId) + " is already down.");
    s.Queue.push_back({fingerId, ChangeKind::Begin, position, true});
    s.DownAfterQueue.push_back(fingerId);
}

void QueueMove(int fingerId, Vector2 position) {
    InputState& s = State();
    RequireFinite(position);
    RequireDown(fingerId);
    s.Queue.push_back({fingerId, ChangeKind::Move, position, true});
}

void QueueLift(int fingerId, ChangeKind kind, const Vector2* position) {
    InputState& s = State();
    if (position) RequireFinite(*position);
    RequireDown(fingerId);
    s.Queue.push_back({fingerId, kind, position ? *position : Vector2::Zero(), position != nullptr});
    // The finger counts as up from here on, so a new Begin is accepted at once, even though it may
    // wait in the queue until the lifted touch has been shown.
    std::erase(s.DownAfterQueue, fingerId);
}

// Called after queueing, so an observer that asks IsDown gets the state after this call. The mouse
// functions use the Queue functions directly and so bypass it.
void Notify(int fingerId, TouchPhase phase, const Vector2* position) {
    const InputState& s = State();
    if (s.Observer)
        s.Observer({fingerId, phase, position ? *position : Vector2::Zero(), position != nullptr});
}

void RequirePublicId(int fingerId) {
    if (fingerId == Input::MouseFingerId)
        throw ArgumentOutOfRangeError("Finger id " + std::to_string(fingerId) +
                                      " is reserved for the mouse.");
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw ArgumentOutOfRangeError("Touch index " + std::to_string(index) + " is out of range.");
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    const InputState* s = Existing();
    return s ? s->Touches : NoTouches();
}

bool Input::TryGetTouch(int fingerId, Touch& touch) {
    for (const Touch& t : Touches()) {
        if (t.FingerId != fingerId) continue;
        touch = t;
        return true;
    }
    touch = Touch{};
    return false;
}

bool Input::SimulateMouseWithTouches() {
    const InputState* s = Existing();
    return s && s->SimulateMouse;
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
    InputState& s = State();
    if (s.SimulateMouse == simulate) return;
    s.SimulateMouse = simulate;
    // DownAfterQueue decides here, not MouseHeld: a button pressed while the simulation was off
    // has no touch to cancel.
    if (!simulate && Contains(s.DownAfterQueue, MouseFingerId))
        QueueLift(MouseFingerId, ChangeKind::Cancel, nullptr);
}

void Input::MouseButtonDown(Vector2 position) {
    InputState& s = State();
    RequireFinite(position);
    if (s.MouseHeld) return;
    s.MouseHeld = true;
    s.MousePosition = position;
    if (s.SimulateMouse) QueueBegin(MouseFingerId, position);
}

void Input::MouseMove(Vector2 position) {
    InputState& s = State();
    RequireFinite(position);
    s.MousePosition = position;
    // The button may be up, or may have been pressed before the simulation was switched on;
    // QueueMove would throw in both cases.
    if (s.SimulateMouse && Contains(s.DownAfterQueue, MouseFingerId)) QueueMove(MouseFingerId, position);
}

void Input::MouseButtonUp(Vector2 position) {
    InputState& s = State();
    RequireFinite(position);
    if (!s.MouseHeld) return;
    s.MouseHeld = false;
    s.MousePosition = position;
    if (s.SimulateMouse && Contains(s.DownAfterQueue, MouseFingerId))
        QueueLift(MouseFingerId, ChangeKind::End, &position);
}

Vector2 Input::MousePosition() {
    const InputState* s = Existing();
    return s ? s->MousePosition : Vector2::Zero();
}

bool Input::GetMouseButton() {
    const InputState* s = Existing();
    return s && s->MouseHeld;
}

void TouchFeed::Begin(int fingerId, Vector2 position) {
    RequirePublicId(fingerId);
    QueueBegin(fingerId, position);
    Notify(fingerId, TouchPhase::Began, &position);
}

void TouchFeed::Move(int fingerId, Vector2 position) {
    RequirePublicId(fingerId);
    QueueMove(fingerId, position);
    Notify(fingerId, TouchPhase::Moved, &position);
}

void TouchFeed::Hold(int fingerId) {
    // Reports a missing World ahead of a bad finger id.
    World::Require();
    RequirePublicId(fingerId);
    RequireDown(fingerId);
    Notify(fingerId, TouchPhase::Stationary, nullptr);
}

void TouchFeed::End(int fingerId) {
    RequirePublicId(fingerId);
    QueueLift(fingerId, ChangeKind::End, nullptr);
    Notify(fingerId, TouchPhase::Ended, nullptr);
}

void TouchFeed::End(int fingerId, Vector2 position) {
    RequirePublicId(fingerId);
    QueueLift(fingerId, ChangeKind::End, &position);
    Notify(fingerId, TouchPhase::Ended, &position);
}

void TouchFeed::Cancel(int fingerId) {
    RequirePublicId(fingerId);
    QueueLift(fingerId, ChangeKind::Cancel, nullptr);
    Notify(fingerId, TouchPhase::Canceled, nullptr);
}

bool TouchFeed::IsDown(int fingerId) {
    const InputState* s = Existing();
    return s && Contains(s->DownAfterQueue, fingerId);
}

void TouchFeed::SetObserver(Observer observer) {
    State().Observer = std::move(observer);
}

}  // namespace engine
