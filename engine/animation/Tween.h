#pragma once
// Value tweens driven by the frame loop (float and Vector3 values, local move and scale, straight
// moves and Catmull-Rom paths of a node in world space).
//
// Contract:
// - Tween::To(from, to, duration, setter) makes a live tween and returns its handle. Settings are
//   chained on the handle: SetEase, SetDelay, SetUpdate(isIndependentUpdate), SetTarget, OnComplete.
// - Stepping: the live tweens advance once per frame in FramePhase::AfterUpdate (order 0), after
//   every behaviour's Update and before the routines, in creation order. A tween first advances in
//   the first frame that begins after its creation: one made during frame N (in Update, a routine, a
//   completion callback, ...) or between frame N and N + 1 first advances in frame N + 1.
// - Clock: scaled time (the frame's DeltaTime, so a time scale of 0 freezes it) unless
//   SetUpdate(true), which uses the unscaled delta and ignores the time scale.
// - Delay: the first `delay` seconds of the tween's clock are waited out without calling the setter;
//   what the step that ends the delay has left over goes into the tween. A delay set after the tween
//   has started has no effect.
// - Each step sets elapsed += delta and calls the setter once with from + (to - from) * e, where
//   e = Evaluate(ease, elapsed / duration). The step at which elapsed reaches the duration makes the
//   tween inactive, calls the setter with exactly `to`, then runs its completion callback once.
//   An elapsed time within a millionth of the duration (at least 1 microsecond) of it counts as
//   reaching it, so sums of decimal steps (10 x 0.1 s for 1 s) end on the expected step. A duration
//   of 0 or less completes at the first step. The setter is not called at creation.
// - Default ease: OutQuad (fast at first, slowing into the end); a tween given no ease uses it.
// - Per-tween time scale: SetTimeScale(s) multiplies the tween's clock by s (>= 0; a negative or NaN
//   scale is refused and changes nothing), on top of the scaled or unscaled clock it runs on. A scale
//   of 0 holds the tween where it is (its delay too) until the scale is raised again.
// - Speed-based: SetSpeedBased() reads the number given as the duration as a speed (units per
//   second) and sets the duration at once, in that call, to length / speed, where length is |to - from|
//   for a float, the distance from `from` to `to` for a vector or a straight move, and the length of
//   the sampled curve for a path; Duration() reports it from then on. A zero length, or a speed that
//   is not positive and finite, gives a duration of 0. It has no effect once the tween has started.
// - Move(transform, to, duration): a straight line in world space from the node's world position at
//   the call to `to`. Path(transform, waypoints, duration, options): from the node's world position at
//   the call through every waypoint in order (world space), on a uniform Catmull-Rom curve whose end
//   points are doubled as their missing neighbours. Each span between two consecutive points is cut
//   into options.Subdivisions chords (at least 1); the path's length is the sum of the chords, and the
//   node moves along the chords at a constant pace of eased distance (progress e puts it e x length
//   along). No waypoints, or points all at one place, make a path of length 0 that holds the node at
//   its start. A non-finite `to` or waypoint is refused with std::invalid_argument (nothing is made),
//   so no NaN ever reaches a position. Both set the node as their target and the last step puts it
//   exactly on the end point.
// - Path orientation: by default a path tween only moves its node. With options.OrientToPath it also
//   turns the node to look along the chord it is on (with the world's up); options.Mode ==
//   PathMode::Horizontal flattens that direction onto the horizontal plane (positions keep their
//   heights in every mode). A chord with no (horizontal) length leaves the rotation as it is.
// - Kill(complete = false): ends the tween at once. With complete it ends as at its last step (the
//   setter gets `to`, then the completion runs once); without it neither runs. Killing an inactive
//   tween does nothing (so a callback cannot complete its own tween twice).
// - Target: SetTarget(handle) links the tween to an engine object. From the moment that object is
//   torn down the tween is dead: IsActive() is false, the setter and the completion never run again.
//   LocalMove/LocalScale set their transform as target. Tween::KillAll(target, complete) kills every
//   active tween linked to that object (those made by its completion callbacks excepted).
// - TweenHandle is a weak id: IsActive() is false once the tween has completed, was killed, lost its
//   target or its World ended; every call on such a handle does nothing.
// - Reuse: a dead tween's slot and storage serve later tweens, but each new tween gets a fresh
//   generation, so a handle of the dead one never reaches its successor. A dead tween's setter and
//   completion, with what they capture, are released at the end of the pass in which it leaves
//   (the next tween pass after it died).
// - Callbacks (setters and completions) may create and kill tweens, their own included. A setter or
//   completion that throws is logged as an exception; a throwing setter kills its tween without
//   completion, a throwing completion leaves its tween complete. The pass goes on with the others.
// - Ownership: the tweens live in a system of the World they were made in (see "World systems" in
//   World.h), made with that World's first tween, which adds the AfterUpdate hook. Making a tween
//   without a World throws std::logic_error. The static calls act on the live World's tweens;
//   without a World (or before its first tween) they find none and do nothing. When the World ends,
//   every tween is dropped without callbacks, and a handle from it never matches a tween of a later
//   World.
// - Steady-state frames allocate nothing (tweens allocate when made, never while stepping).
// - Storage: a World's tweens lie by value in one contiguous list in creation order, so a pass walks
//   memory in order and its cost per tween does not grow with their number. A tween made while a
//   tween callback runs waits beside the list (it never moves a tween whose callback is running) and
//   joins its end before anything else is listed, so creation order always holds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

enum class PathMode { Full3D, Horizontal };

struct PathOptions {
    int Subdivisions = 10;
    PathMode Mode = PathMode::Full3D;
    bool OrientToPath = false;
};

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    void Kill(bool complete = false) const;

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    // true: unscaled time, unaffected by the time scale.
    TweenHandle SetUpdate(bool isIndependentUpdate) const;
    TweenHandle SetTarget(Handle<Object> target) const;
    // Replaces the completion callback.
    TweenHandle OnComplete(Action<> callback) const;
    // The duration given is a speed from now on; see "Speed-based" above.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    TweenHandle SetTimeScale(float scale) const;

    // The tween's length in seconds (0 for an inactive handle).
    float Duration() const;
    // The tween's own time scale (1 unless set; 0 for an inactive handle).
    float TimeScale() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }

private:
    friend class Tween;
    TweenHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    std::uint32_t _slot = 0xffffffffu;
    std::uint32_t _generation = 0;
};

class Tween {
public:
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    // Moves or scales the transform in its parent's space; the transform is the tween's target.
    static TweenHandle LocalMove(Transform& transform, Vector3 from, Vector3 to, float duration);
    static TweenHandle LocalScale(Transform& transform, Vector3 from, Vector3 to, float duration);
    // World-space moves of the node from where it is at the call; the transform is the target.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle Path(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                            PathOptions options = {});

    // Kills every active tween whose target is that object; returns how many.
    static int KillAll(Handle<Object> target, bool complete = false);
    // Number of active tweens (for tests and diagnostics).
    static std::size_t ActiveCount();
    // The bytes a tween takes in its World's list (for benchmarks: a floor that touches as much).
    static std::size_t StoredSize();

    // The eased progress for t in [0, 1]: 0 at 0, 1 at 1; back eases overshoot in between.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
