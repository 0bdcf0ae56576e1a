#include "velmora/Core/UI/Spin/UISpinController.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "velmora/Core/Extensions/MonoExtension.h"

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
    velmora::MonoExtension::Stop(spinCoroutine, engine::Handle<engine::Behaviour>(this));
    _stopCoroutine = StartRoutine(IEStop());
}

engine::Routine UISpinController::IESpin() {
    lastRotate = Root().LocalEulerAngles();
    currentSpped = initSpeed;
    float t = 0;
    while (true) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        const float a = engine::Mathf::Clamp01(speedCurveStart.Evaluate(t));
        currentSpped = initSpeed + (rotateSpeed - initSpeed) * a;
        RotateTo(lastRotate + rotateDirec * (currentSpped * dt));
        co_await engine::NextFrame{};
    }
}

engine::Routine UISpinController::IEStop() {
    lastRotate = Root().LocalEulerAngles();
    float t = 0;
    const float s0 = currentSpped;
    while (currentSpped > engine::Mathf::Epsilon) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        currentSpped = s0 * speedCurveEnd.Evaluate(t);
        RotateTo(lastRotate + rotateDirec * (currentSpped * dt));
        co_await engine::NextFrame{};
    }
    IsSpinning = false;
    for (std::size_t i = 0; i < spinItems.size(); ++i) {
        if (spinItems[i].Start <= lastRotate.z && lastRotate.z <= spinItems[i].End) {
            SpinRewardIndex = static_cast<int>(i);
            ReceiveRewardEvent.Invoke();
            break;
        }
    }
}

void UISpinController::RotateTo(engine::Vector3 target) {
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
    engine::Transform& root = Root();
    root.SetLocalEulerAngles(target);
    lastRotate = root.LocalEulerAngles();
}
