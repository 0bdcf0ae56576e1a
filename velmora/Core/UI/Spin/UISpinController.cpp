/*
 * Drives a wheel with two routines, one that spins it and one that slows it to rest and picks the
 * sector. They share currentSpped and lastRotate, so they must not run together: StartSpin refuses
 * while either runs, and StopSpin ends the first before starting the second. Both turn the wheel
 * through RotateTo, which also raises the sector events.
 */
#include "velmora/Core/UI/Spin/UISpinController.h"

#include <cmath>

#include "engine/scene/Authoring.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Extensions/MonoExtension.h"

void UISpinController::UISpinItem::AuthoredFields(engine::FieldList<UISpinItem>& fields) {
    fields.Add("Start", &UISpinItem::Start).Add("End", &UISpinItem::End);
}

void UISpinController::CurveKey::AuthoredFields(engine::FieldList<CurveKey>& fields) {
    fields.Add("time", &CurveKey::time)
        .Add("value", &CurveKey::value)
        .Add("inTangent", &CurveKey::inTangent)
        .Add("outTangent", &CurveKey::outTangent);
}

void UISpinController::AuthoredFields(engine::FieldList<UISpinController>& fields) {
    fields.Add("spinItems", &UISpinController::spinItems)
        .Add("rotateRoot", &UISpinController::rotateRoot)
        .Add("rotateDirec", &UISpinController::rotateDirec)
        .Add("initSpeed", &UISpinController::initSpeed)
        .Add("rotateSpeed", &UISpinController::rotateSpeed)
        .Add("speedCurveStart", &UISpinController::SetSpeedCurveStart)
        .Add("speedCurveEnd", &UISpinController::SetSpeedCurveEnd)
        .Add("EnterRewardEvent", &UISpinController::EnterRewardEvent)
        .Add("ExitRewardEvent", &UISpinController::ExitRewardEvent)
        .Add("ReceiveRewardEvent", &UISpinController::ReceiveRewardEvent)
        .Add("EventBeginStopSpin", &UISpinController::EventBeginStopSpin)
        .Add("EventBeginStartSpin", &UISpinController::EventBeginStartSpin);
}

engine::AnimationCurve UISpinController::Curve(const std::vector<CurveKey>& keys) {
    engine::AnimationCurve curve;
    for (const CurveKey& k : keys) {
        engine::Keyframe key(k.time, k.value);
        key.InTangent = k.inTangent;
        key.OutTangent = k.outTangent;
        curve.AddKey(key);
    }
    return curve;
}

engine::Transform& UISpinController::Root() {
    engine::Transform* root = rotateRoot.Get();
    return root ? *root : GetTransform();
}

void UISpinController::StartSpin() {
    if (spinCoroutine.IsRunning() || _stopCoroutine.IsRunning()) return;
    IsSpinning = true;
    EventBeginStartSpin.Invoke();
    spinCoroutine = StartRoutine(IESpin());
}

void UISpinController::StopSpin() {
    if (_stopCoroutine.IsRunning()) return;
    EventBeginStopSpin.Invoke();
    // The spin routine has to end first, or both would turn the wheel each frame and overwrite
    // each other's speed. currentSpped keeps its last value, from which the stop routine starts.
    velmora::MonoExtension::Stop(spinCoroutine, engine::Handle<engine::Behaviour>(this));
    _stopCoroutine = StartRoutine(IEStop());
}

engine::Routine UISpinController::IESpin() {
    // The angle is read again because the transform may have been turned since the last routine
    // ended.
    lastRotate = Root().LocalEulerAngles();
    currentSpped = initSpeed;
    float t = 0;
    while (true) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        const float a = engine::Mathf::Clamp01(speedCurveStart.Evaluate(t));
        // With initSpeed 100, rotateSpeed 500 and a at 0.25, the speed is 200.
        currentSpped = initSpeed + (rotateSpeed - initSpeed) * a;
        RotateTo(lastRotate + rotateDirec * (currentSpped * dt));
        co_await engine::NextFrame{};
    }
}

engine::Routine UISpinController::IEStop() {
    lastRotate = Root().LocalEulerAngles();
    float t = 0;
    // The starting speed is kept apart so that the curve scales it rather than the already slowed
    // speed: 400 with a curve value of 0.5 gives 200.
    const float s0 = currentSpped;
    // The wheel rests only once the curve brings the speed down to about zero; a curve whose last
    // value is above zero keeps it turning.
    while (currentSpped > engine::Mathf::Epsilon) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        currentSpped = s0 * speedCurveEnd.Evaluate(t);
        RotateTo(lastRotate + rotateDirec * (currentSpped * dt));
        co_await engine::NextFrame{};
    }
    IsSpinning = false;
    for (std::size_t i = 0; i < spinItems.size(); ++i) {
        // Both ends count, so a shared border goes to the earlier item: with sectors 0 to 90 and
        // 90 to 180, a rest at 90 gives index 0. The index is set before the event so that
        // listeners can read it.
        if (spinItems[i].Start <= lastRotate.z && lastRotate.z <= spinItems[i].End) {
            SpinRewardIndex = static_cast<int>(i);
            ReceiveRewardEvent.Invoke();
            break;
        }
    }
}

void UISpinController::RotateTo(engine::Vector3 target) {
    // target.z can pass 360 while sector bounds are authored within one turn, so the bounds are
    // shifted by the target's whole turns. From 350 to 365, turns is 360 and a Start of 2 becomes
    // 362, which is passed.
    const float turns = std::trunc(target.z / 360.0f) * 360.0f;
    auto passes = [&](float boundary) {
        return lastRotate.z <= boundary + turns && boundary + turns <= target.z;
    };
    for (const UISpinItem& item : spinItems) {
        if (passes(item.Start)) {
            EnterRewardEvent.Invoke();
            break;
        }
    }
    for (const UISpinItem& item : spinItems) {
        if (passes(item.End)) {
            ExitRewardEvent.Invoke();
            break;
        }
    }
    // The sector events above fire before the transform moves, so their listeners still see the
    // previous angle.
    engine::Transform& root = Root();
    root.SetLocalEulerAngles(target);
    // Reading the angle back brings 365 down to 5, which keeps lastRotate comparable with the
    // sector bounds when the wheel rests.
    lastRotate = root.LocalEulerAngles();
}
