/*
 * Carries a projectile from sitting on the bow, through its flight, to its hit. _flied and _hit
 * only ever go from false to true, and they gate the stages: emoji changes are followed before
 * launch, contacts count after it, and one contact is reported. Fly supplies the body that
 * FixedUpdate and the nose routine work on, so both stay idle until then. The flight ends either
 * in Hit or when the lifetime routine runs out.
 */
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/core/Delegate.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Common/Yield/YieldManager.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace game {

namespace {
void Play(const std::shared_ptr<velmora::AudioClipInfoSO>& clip) {
    if (!clip) return;
    if (velmora::AudioManager* audio = velmora::AudioManager::Ins.Get()) audio->PlayAudio(clip);
}
}  // namespace

void BulletController::AuthoredFields(engine::FieldList<BulletController>& fields) {
    fields.Add("_initVelocity", &BulletController::_initVelocity)
        .Add("_trailRenderer", &BulletController::_trailRenderer)
        .Add("_hitParticlePrefab", &BulletController::_hitParticlePrefab)
        .Add("_emojiBulletHolder", &BulletController::_emojiBulletHolder)
        .Add("_clipOnHit", &BulletController::_clipOnHit);
}

void BulletController::Awake() {
    Init();
}

void BulletController::Init() {
    engine::Transform& self = GetTransform();
    _moveTransform = engine::Handle<engine::Transform>(&self);
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(true);
    self.SetLocalScale(engine::Vector3::One());
    self.SetLocalPosition(engine::Vector3::Zero());
    self.SetLocalRotation(engine::Quaternion::Identity());
    SetEmoji();
}

void BulletController::SetEmoji() {
    GamePlayManager* level = GamePlayManager::Ins.Get();
    // _emoji is replaced even when there is no holder to show a model, because Hit reports it. It
    // becomes null when no level is running.
    _emoji = level && level->RuntimeLevelData() ? level->RuntimeLevelData()->CurrentEmoji : nullptr;
    engine::Transform* holder = _emojiBulletHolder.Get();
    if (!holder) return;
    // The old model goes before the new one is created, so the clearing cannot take the new one.
    // With no emoji selected the holder is left empty.
    velmora::MonoExtension::DestroyAllChild(_emojiBulletHolder);
    if (_emoji)
        if (auto model = _emoji->EmojiBulletControllerPrefab())
            engine::Instantiate(model, &holder->GetGameObject());
}

void BulletController::OnEnable() {
    GamePlayManager::EmojiChangeEvent.AddEvent(engine::Action<>::Bind<&BulletController::OnEmojiChange>(this),
                                               0);
}

void BulletController::OnDisable() {
    // The event is static and can outlive this projectile, so the binding must be withdrawn here.
    // It has to name the same object and method as the one added in OnEnable.
    GamePlayManager::EmojiChangeEvent.RemoveEvent(
        engine::Action<>::Bind<&BulletController::OnEmojiChange>(this));
}

void BulletController::OnEmojiChange() {
    // A launched projectile keeps its emoji, so changing the selection in mid-flight does not
    // alter what the hit reports.
    if (!_flied) SetEmoji();
}

void BulletController::Fly() {
    if (_flied) return;
    _flied = true;
    // Leaving the parent first keeps later movement of the bow from carrying the projectile along.
    GetGameObject().SetParent(nullptr, true);

    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // A body already on the template is reused, and the settings below overwrite its own, so both
    // cases fly alike.
    if (!body) body = &GetGameObject().AddComponent<engine::Rigidbody>();
    _rigidbody = engine::Handle<engine::Rigidbody>(body);
    body->SetMass(1);
    body->SetAutomaticCenterOfMass(false);
    body->SetCenterOfMass(engine::Vector3::Zero());
    body->SetUseGravity(true);
    body->SetLinearDamping(0);
    body->SetAngularDamping(0);
    body->SetFreezeRotation(true);
    // The body is made dynamic before the launch push, and FixedUpdate also gives no lift to a
    // kinematic one.
    body->SetIsKinematic(false);
    body->AddForce(GetTransform().Forward() * _initVelocity, engine::ForceMode::VelocityChange);

    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        // The trail has been enabled since Init, so points gathered while riding on the bow are
        // dropped before the flight is drawn.
        trail->Clear();
        trail->SetEnabled(true);
    }
    StartRoutine(IeLookVelocity());
    StartRoutine(IeDestroyAfter(LifeTime));
}

void BulletController::FixedUpdate() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body || body->IsKinematic() || body->Speed() <= MinSpeed) return;
    // With mass 1 the lift is 7.5 m/s² upward. Under a gravity of 9.81, for instance, the
    // projectile would fall at only 2.31 m/s², giving a flatter arc.
    body->AddForce(engine::Vector3::Up() * LiftForce, engine::ForceMode::Force);
}

// The loop has no exit of its own and runs until the projectile goes away. The body is fetched
// again each frame because the handle may have emptied since the last one.
engine::Routine BulletController::IeLookVelocity() {
    co_await YieldManager::WaitForSeconds(LookDelay);
    for (;;) {
        engine::Rigidbody* body = _rigidbody.Get();
        if (body && body->Speed() > MinSpeed) {
            engine::Transform& self = GetTransform();
            const engine::Vector3 d = body->Velocity().Normalized();
            // Read before SetForward, which rewrites the whole rotation; yaw and roll are put back
            // from this copy afterwards.
            const engine::Vector3 before = self.EulerAngles();
            const engine::Vector3 forward = self.Forward();
            // The blend depends on frame time: a 0.02 s frame moves the axis 0.4 of the way to the
            // flight direction, and a 0.05 s frame the whole way.
            self.SetForward(forward + (d - forward) * (engine::Time::DeltaTime() * LookSpeed));
            self.SetEulerAngles({self.EulerAngles().x, before.y, before.z});
        }
        co_await engine::NextFrame{};
    }
}

// Removes projectiles that touch nothing. After a hit the projectile is destroyed earlier and this
// wait has nothing left to do.
engine::Routine BulletController::IeDestroyAfter(float seconds) {
    co_await YieldManager::WaitForSeconds(seconds);
    engine::Destroy(&GetGameObject());
}

void BulletController::OnTriggerEnter(engine::Collider& /*other*/) {
    // A loaded projectile may touch the bow or the character: that is no hit. Several contacts can
    // arrive in one delivery before the destroy takes effect: only the first one is the hit.
    if (!_flied || _hit) return;
    // Set before Hit runs, so a contact arriving while the hit is being handled is already turned
    // away.
    _hit = true;
    Hit();
}

void BulletController::Hit() {
    const engine::Vector3 position = GetTransform().Position();
    if (_hitParticlePrefab) {
        engine::GameObject& effect =
            engine::Instantiate(_hitParticlePrefab, position, engine::Quaternion::Identity());
        // The scheduler does the timing because this projectile is about to be destroyed and could
        // not run a 2.5 s wait itself.
        if (ScheduleManager* scheduler = ScheduleManager::Ins.Get()) {
            // A handle is captured instead of a pointer, so an effect that has already gone by
            // then is skipped.
            const engine::Handle<engine::GameObject> handle(&effect);
            scheduler->Schedule(HitEffectLifeTime, engine::Action<>([handle] {
                                    if (engine::GameObject* g = handle.Get()) engine::Destroy(g);
                                }));
        }
    }
    engine::Haptics::Current().PlayMedium();
    if (GamePlayManager* level = GamePlayManager::Ins.Get())
        level->InvokeEmojiHitNpcEvent(EmojiHitNpcEventInfo{_emoji, position});
    Play(_clipOnHit);
    engine::Destroy(&GetGameObject());
}

}  // namespace game
