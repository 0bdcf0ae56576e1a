#pragma once
// The projectile: sits loaded on a bow showing the selected emoji, flies as a physics body with a
// lift, turns its nose along its flight, and reports an emoji hit where it first touches something.
//
// Rules:
// - Authored: "_initVelocity" (launch speed, m/s along its own forward axis), "_trailRenderer" (the
//   trail), "_hitParticlePrefab" (the hit effect's template), "_emojiBulletHolder" (parent of the
//   emoji model), "_clipOnHit" (the hit sound).
// - At creation (Awake) it sits exactly on its parent (local position 0, rotation identity, scale 1),
//   shows its trail and takes the running level's selected emoji: the children of the emoji holder
//   are destroyed and the emoji's projectile model is created there. While enabled and not launched
//   it follows every EmojiChangeEvent (priority 0) the same way.
// - Fly() launches it once (a second call does nothing): it leaves its parent keeping its world
//   pose, gets a physics body (mass 1, centre of mass at its origin, gravity, no damping, rotation
//   frozen, dynamic), takes a velocity change of forward x _initVelocity, clears and shows its trail,
//   turns its nose along the velocity from 0.1 s on, and is destroyed 7 s (scaled) after launch.
// - In every fixed step after launch, while its body is dynamic and faster than 1 m/s, a world-up
//   force of LiftForce newtons acts on it (with mass 1, LiftForce m/s² against gravity).
// - Nose: each frame, with d the unit velocity (zero when the speed is at most 1e-5) and dt the
//   frame's scaled delta, the forward axis becomes forward + (d - forward) * dt * 20, and only the
//   pitch of the new rotation is kept (yaw and roll stay as they were). Nothing turns at 1 m/s or less.
// - Hit: only trigger contacts that begin after launch count, and only the first of them, however
//   many are delivered before the destroy takes effect. A loaded projectile touching something on
//   the bow reports nothing and stays loaded. The hit creates the hit effect at its position (no
//   rotation, at the scene's root) and destroys that effect 2.5 s later (scaled, on the scheduler),
//   plays a medium haptic, raises the running level's emoji-hit event with its emoji and position,
//   plays the hit sound, and destroys the projectile.
// - Missing pieces (no trail, no emoji holder, no effect template, no sound or sound player, no
//   running level) make their step do nothing.
#include <memory>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace game {

class BulletController : public engine::Behaviour, public engine::ContactReceiver {
public:
    static constexpr float LiftForce = 7.5f;
    static constexpr float LifeTime = 7.0f;
    static constexpr float HitEffectLifeTime = 2.5f;
    static constexpr float LookDelay = 0.1f;
    static constexpr float LookSpeed = 20.0f;
    // The speed at or below which neither the lift nor the nose acts.
    static constexpr float MinSpeed = 1.0f;

    void Fly();
    void SetEmoji();

    bool IsFlied() const { return _flied; }
    const std::shared_ptr<EmojiDataSO>& Emoji() const { return _emoji; }
    float InitVelocity() const { return _initVelocity; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    engine::Transform* EmojiBulletHolder() const { return _emojiBulletHolder.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void AuthoredFields(engine::FieldList<BulletController>& fields);

private:
    void Init();
    void OnEmojiChange();
    void Hit();
    engine::Routine IeLookVelocity();
    engine::Routine IeDestroyAfter(float seconds);

    engine::Handle<engine::Transform> _moveTransform;
    float _initVelocity = 0;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::TrailRenderer> _trailRenderer;
    std::shared_ptr<const engine::Template> _hitParticlePrefab;
    engine::Handle<engine::Transform> _emojiBulletHolder;
    std::shared_ptr<velmora::AudioClipInfoSO> _clipOnHit;
    std::shared_ptr<EmojiDataSO> _emoji;
    bool _flied = false;
    bool _hit = false;
};

}  // namespace game
