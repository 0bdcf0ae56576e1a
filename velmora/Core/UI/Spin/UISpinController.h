#pragma once
// The prize wheel: turns a UI element along an authored speed curve, slows it along a second curve
// when asked to stop, and reports the sector the wheel rests on.
//
// Contract:
// - StartSpin(): while the wheel is idle, sets IsSpinning, raises EventBeginStartSpin and starts the
//   spin routine on this component. While a spin or a stop routine runs it is ignored, so no spin
//   routine is ever orphaned and no rest is decided twice (a wheel whose routines the engine halted
//   with its object can be started again).
// - StopSpin(): while no stop is running, raises EventBeginStopSpin, stops the spin routine (if any)
//   and starts the stop routine. A second call while a stop runs is ignored. A stop on a wheel that
//   is not spinning starts from the present speed (0 on a wheel never started), so it decides at once,
//   inside the call.
// - Both routines run their first step inside the call that starts them and one step per later
//   frame, on scaled frame time (time scale 0 freezes the wheel).
// - Spin step: t += dt; a = clamp01(speedCurveStart(t)); currentSpped = initSpeed + (rotateSpeed -
//   initSpeed) * a; the wheel turns by rotateDirec * currentSpped * dt. It never ends by itself.
// - Stop step: while currentSpped > the smallest positive float: t += dt; currentSpped = s0 *
//   speedCurveEnd(t) (s0: the speed when the stop began); turn as above. At the first step that finds
//   the speed at or below it: IsSpinning = false; the first sector with Start <= lastRotate.z <= End
//   gives SpinRewardIndex and ReceiveRewardEvent is raised; with none, nothing changes.
// - A turn from lastRotate to target: with turns = trunc(target.z / 360) * 360, EnterRewardEvent is
//   raised once when some sector's Start + turns lies in [lastRotate.z, target.z], ExitRewardEvent
//   once for some End + turns; then the wheel's local Euler angles become target and lastRotate is
//   read back from the transform (each angle in 0..360).
// - The routines run on this component: destroying it, or deactivating its object, ends them.
// - Authored fields (template files, see engine/scene/Authoring.h): "spinItems" (records of "Start"
//   and "End"), "rotateRoot" (a transform of the template; none: the wheel's own), "rotateDirec",
//   "initSpeed", "rotateSpeed", "speedCurveStart" and "speedCurveEnd" (arrays of keys {"time",
//   "value", "inTangent", "outTangent"}, tangents 0 when left out), and the five events.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/AuthoredEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace engine {
template <typename T>
class FieldList;
}

class UISpinController : public engine::Behaviour {
public:
    struct UISpinItem {
        float Start = 0;
        float End = 0;
        static void AuthoredFields(engine::FieldList<UISpinItem>& fields);
    };
    // One authored key of a speed curve.
    struct CurveKey {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        static void AuthoredFields(engine::FieldList<CurveKey>& fields);
    };
    static void AuthoredFields(engine::FieldList<UISpinController>& fields);

    std::vector<UISpinItem>& SpinItems() { return spinItems; }
    void SetSpinItems(std::vector<UISpinItem> items) { spinItems = std::move(items); }

    void StartSpin();
    void StopSpin();
    void ApplyReward() {}

    std::vector<UISpinItem> spinItems;
    engine::Handle<engine::Transform> rotateRoot;
    engine::Vector3 rotateDirec{0, 0, 1};
    engine::AuthoredEvent<> EnterRewardEvent;
    engine::AuthoredEvent<> ExitRewardEvent;
    engine::AuthoredEvent<> ReceiveRewardEvent;
    engine::AuthoredEvent<> EventBeginStopSpin;
    engine::AuthoredEvent<> EventBeginStartSpin;
    float initSpeed = 0;
    float rotateSpeed = 0;
    engine::Vector3 lastRotate{0, 0, 0};
    float currentSpped = 0;
    engine::AnimationCurve speedCurveStart;
    engine::AnimationCurve speedCurveEnd;
    engine::RoutineHandle spinCoroutine;
    int SpinRewardIndex = 0;
    bool IsSpinning = false;

    // Whether a stop routine is running.
    bool IsStopping() const { return _stopCoroutine.IsRunning(); }

private:
    void SetSpeedCurveStart(std::vector<CurveKey> keys) { speedCurveStart = Curve(keys); }
    void SetSpeedCurveEnd(std::vector<CurveKey> keys) { speedCurveEnd = Curve(keys); }
    static engine::AnimationCurve Curve(const std::vector<CurveKey>& keys);
    engine::Routine IESpin();
    engine::Routine IEStop();
    engine::Transform& Root();
    void RotateTo(engine::Vector3 target);

    engine::RoutineHandle _stopCoroutine;
};
