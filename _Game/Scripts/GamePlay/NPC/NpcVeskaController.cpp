#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace game {

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.3f;
constexpr float FarApproach = 5.0f;
constexpr float FarBulge = 2.5f;
constexpr float SideEpsilon = 0.00001f;
constexpr float HomeLookAhead = 3.0f;
}  // namespace

NpcVeskaController::NpcVeskaController() {
    lastStopTime = std::numeric_limits<float>::lowest();
    _approach.reserve(3);
}

void NpcVeskaController::AuthoredFields(engine::FieldList<NpcVeskaController>& fields) {
    AddBaseFields(fields);
    fields.Add("_boxingAnimator", &NpcVeskaController::_boxingAnimator)
        .Add("_evilTransformAniamtor", &NpcVeskaController::_evilTransformAniamtor)
        .Add("_evilWeaponAnimator", &NpcVeskaController::_evilWeaponAnimator)
        .Add("_faceAnimController", &NpcVeskaController::_faceAnimController);
}

void NpcVeskaController::Start() {
    Init();
}

void NpcVeskaController::Init() {
    engine::Transform& own = GetTransform();
    _moveTransform = engine::Handle<engine::Transform>(own);
    originPosition = own.Position();
    originForward = own.Forward();
    _lastPosition = originPosition;
    WalkAround();
}

void NpcVeskaController::KillTween() {
    _tween.Kill();
    _tween = {};
}

void NpcVeskaController::WalkAround() {
    _shouldWalk = false;
    velmora::MonoExtension::Stop(_walkCoroutine, engine::Handle<engine::Behaviour>(this));
    KillTween();  // a walk that starts never shares the node with an earlier movement
    StopAudios();
    if (NPCFaceAnimController* face = _faceAnimController.Get()) face->StopParticles();
    _isLookAtPosition = false;
    _shouldWalk = true;
    _walkCoroutine = StartRoutine(IeWalkAround());
}

void NpcVeskaController::StopWalk() {
    _shouldWalk = false;
    velmora::MonoExtension::Stop(_walkCoroutine, engine::Handle<engine::Behaviour>(this));
}

void NpcVeskaController::ToCouple(engine::Vector3 /*toPosition*/, engine::Vector3 lookAtPosition,
                                  engine::Handle<NpcController> /*otherNPC*/, bool /*triggerEventWhenMeet*/) {
    _isLookAtPosition = true;
    _lookAtPosition = lookAtPosition;
    velmora::MonoExtension::Stop(_coupleCoroutine, engine::Handle<engine::Behaviour>(this));
}

NpcPathController* NpcVeskaController::UsablePath() const {
    NpcPathController* path = _npcPathController.Get();
    if (!path || !path->Spline()) return nullptr;
    return path->Length() >= NpcPathController::LapStep ? path : nullptr;
}

engine::TweenHandle NpcVeskaController::StartPathTween(engine::Transform& node, const std::vector<engine::Vector3>& waypoints) {
    KillTween();
    return engine::Tween::Path(node, waypoints, _npcData->MoveSpeed(), {PathSubdivisions, engine::PathMode::Horizontal})
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

engine::Transform* NpcVeskaController::NearestStopPoint(const NpcPathController& path, engine::Vector3 position) const {
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : path.StopPoints()) {
        engine::Transform* point = handle.Get();
        if (!point) continue;
        const float d = engine::Vector3::Distance(point->Position(), position);
        if (d < best) {
            best = d;
            nearest = point;
        }
    }
    return nearest;
}

engine::Routine NpcVeskaController::IeWalkAround() {
    co_await engine::NextFrame{};
    lastStopTime = engine::Time::GetTime();
    if (NPCAnimController* anim = _npcAnimController.Get()) anim->Walk();
    if (!_shouldWalk) co_return;
    if (!_npcData) {
        velmora::DebugExtensions::LogError("The character '" + GetGameObject().Name() + "' has no kind, so it cannot walk.");
        co_return;
    }
    engine::Transform* node = _moveTransform.Get();
    if (!node) co_return;
    NpcPathController* path = UsablePath();
    if (!path) {
        KillTween();
        _tween = engine::Tween::Move(*node, originPosition, _npcData->MoveSpeed()).SetSpeedBased().SetEase(engine::Ease::Linear);
        _isLookAtPosition = true;
        _lookAtPosition = originPosition;
        engine::Handle<NpcVeskaController> self(this);
        _tween.OnComplete([self] {
            if (NpcVeskaController* c = self.Get()) c->_lookAtPosition = c->originPosition + c->originForward * HomeLookAhead;
        });
        for (;;) co_await engine::NextFrame{};
    }

    const engine::Vector3 position = node->Position();
    engine::Vector3 nearest;
    float t = 0;
    const bool onPath = path->IsOnPath(position, nearest, t);
    const engine::Vector3 toPath = nearest - position;
    const float distance = toPath.Magnitude();
    const float flat = std::sqrt(toPath.x * toPath.x + toPath.z * toPath.z);
    const engine::Vector3 side = flat > SideEpsilon ? engine::Vector3(toPath.z / flat, 0, -toPath.x / flat) : engine::Vector3::Zero();
    const float sign = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    const engine::Vector3 offset = side * (distance > FarApproach ? FarBulge : distance * 0.5f) * sign;
    float lapT = 0;
    const engine::Vector3 next = path->GetNextPointPnPathByT(t, lapT);

    if (!onPath) {
        _approach.clear();
        _approach.push_back((position + nearest) * 0.5f + offset);
        _approach.push_back(nearest);
        _approach.push_back(next);
        _tween = StartPathTween(*node, _approach);
        co_await engine::WaitForSeconds(_tween.Duration());
    }

    for (;;) {
        if (!_shouldWalk) co_return;
        path = UsablePath();
        node = _moveTransform.Get();
        if (!path || !node) co_return;
        _usedStopPoints.clear();
        _usedStopPoints.reserve(path->StopPoints().size());
        _tween = StartPathTween(*node, path->GenerateLoopPathByT(lapT));
        const double lapStart = engine::Time::TimeAsDouble();
        double lapDuration = _tween.Duration();
        for (;;) {
            path = _npcPathController.Get();
            node = _moveTransform.Get();
            if (!path || !node) co_return;
            engine::Transform* stop = NearestStopPoint(*path, node->Position());
            const bool used = std::find(_usedStopPoints.begin(), _usedStopPoints.end(), stop) != _usedStopPoints.end();
            const float now = engine::Time::GetTime();
            if (stop && !used && now - lastStopTime > StopInterval &&
                engine::Vector3::Distance(node->Position(), stop->Position()) < StopPointReach) {
                lastStopTime = now;
                _usedStopPoints.push_back(stop);
                const float mean = _npcData->StopDuration();
                const float wait = engine::Random::Range(mean - StopSpread, mean + StopSpread);
                _tween.SetTimeScale(0);
                if (NPCAnimController* anim = _npcAnimController.Get()) anim->Stop();
                co_await engine::WaitForSeconds(wait);
                if (NPCAnimController* anim = _npcAnimController.Get()) anim->Walk();
                lapDuration += wait;
                _tween.SetTimeScale(1);
            }
            if (engine::Time::TimeAsDouble() - lapStart > lapDuration) break;
            co_await engine::NextFrame{};
        }
    }
}

void NpcVeskaController::LateUpdate() {
    engine::Transform* node = _moveTransform.Get();
    if (!node) return;
    const engine::Vector3 position = node->Position();
    engine::Vector3 direction;
    bool turns = false;
    if (_isLookAtPosition) {
        engine::Vector3 toTarget = _lookAtPosition - position;
        toTarget.y = 0;
        direction = toTarget.Normalized();
        turns = true;
    } else if ((_shouldWalk || _isInCouple) && engine::Vector3::Distance(position, _lastPosition) > engine::Mathf::Epsilon) {
        direction = (position - _lastPosition).Normalized();
        turns = true;
    }
    if (turns && direction != engine::Vector3::Zero()) {
        const float angular = _npcData ? _npcData->AngularSpeed() : 0.0f;
        const float factor = engine::Mathf::Clamp01(engine::Time::DeltaTime() * angular);
        node->SetRotation(engine::Quaternion::Lerp(node->Rotation(), engine::Quaternion::LookRotation(direction), factor));
    }
    _lastPosition = position;
}

void NpcVeskaController::FaceMainCamera() {
    engine::Camera* main = engine::Camera::Main();
    _isLookAtPosition = main != nullptr;
    if (main) _lookAtPosition = main->GetTransform().Position();
}

void NpcVeskaController::FadeInAudio(engine::Handle<velmora::AudioInstanceController> audioInstanceController) {
    velmora::AudioInstanceController* instance = audioInstanceController.Get();
    if (!instance) return;
    instance->FadeScaleFromTo(0, 1, FadeInSeconds);
    _audioInstances.push_back(audioInstanceController);
}

void NpcVeskaController::FadeOutAudio(engine::Handle<velmora::AudioInstanceController> audioInstanceController) {
    velmora::AudioInstanceController* instance = audioInstanceController.Get();
    engine::GameObject* self = &GetGameObject();
    if (!instance || instance->BelongToOwner().Get() != self) return;
    engine::Handle<engine::GameObject> owner(self);
    instance->FadeScaleTo(0, FadeOutSeconds).OnComplete([audioInstanceController, owner] {
        velmora::AudioInstanceController* still = audioInstanceController.Get();
        // The pool may have handed the instance to another sound while it faded.
        if (still && owner && still->BelongToOwner().Get() == owner.Get()) still->Stop();
    });
}

void NpcVeskaController::StopAudios() {
    for (const auto& instance : _audioInstances) FadeOutAudio(instance);
    _audioInstances.clear();
}

engine::Handle<velmora::AudioInstanceController> NpcVeskaController::PlayKindSound(
    const std::shared_ptr<velmora::AudioClipInfoSO>& sound) {
    velmora::AudioManager* manager = velmora::AudioManager::Ins.Get();
    if (!sound || !manager) return {};
    if (!sound->Settings || !sound->GroupDataSo) {
        velmora::DebugExtensions::LogWarming("The sound '" + sound->Name() + "' has no setting or group; it stays silent.");
        return {};
    }
    engine::Handle<velmora::AudioInstanceController> instance;
    try {
        instance = manager->PlayAudio(sound, engine::Handle<engine::GameObject>(&GetGameObject()));
    } catch (const engine::ArgumentError& e) {
        // A setting that no pool of the scene serves: an authoring slip that must not stop the character.
        velmora::DebugExtensions::LogWarming("The sound '" + sound->Name() + "' cannot play, so it stays silent: " + e.what());
        return {};
    }
    FadeInAudio(instance);
    return instance;
}

}  // namespace game
