#pragma once
// A bow: holds at most one loaded projectile, shoots it, and loads the next one after a delay.
//
// Rules:
// - Authored: "_bulletHolder" (where the loaded projectile sits), "_bulletPrefab" (the projectile's
//   template; its root carries a BulletController), "_fireRate" (seconds, 0.2: the least time
//   between shots, the test strictly greater), "_fillBulletRate" (seconds, 0.1: the delay before the
//   next projectile is loaded), "_animator" (the bow's animator, triggers "aim" and "release"),
//   "_releaseSound" (the sound of a shot).
// - StartRefill(delay) waits delay seconds of scaled time (a delay of 0 ends in the next frame) on
//   the bow, so it stops with the bow, then creates the projectile under the holder and makes it the
//   loaded one. A projectile still loaded then (two refills overlapping) is destroyed first, so the
//   bow never holds two. Setup() is StartRefill(0).
// - Fire() shoots only when more than _fireRate seconds of scaled game time have passed since the
//   last shot (none at first) and the loaded projectile is live and not launched yet; otherwise
//   nothing happens. A shot plays the release sound, launches the projectile, sets the "release"
//   trigger, notes the time and starts a refill of _fillBulletRate. Until the refill replaces it,
//   CurBullet() still names the launched projectile, which is never launched again: whatever the
//   authored rates, a shot allowed before the refill has loaded finds nothing to shoot.
// - StartAim() sets the "aim" trigger as the only one set (AnimationExtension::ForceSetTrigger).
// - A missing animator, sound or sound player makes that step do nothing; a projectile template
//   without a BulletController is an error of the refill (logged by the routine).
#include <limits>
#include <memory>

#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace game {

class WeaponController : public engine::Behaviour {
public:
    void StartAim();
    void Fire();
    void Setup();
    engine::RoutineHandle StartRefill(float delay);

    BulletController* CurBullet() const { return _curBullet.Get(); }
    engine::Transform* BulletHolder() const { return _bulletHolder.Get(); }
    float FireRate() const { return _fireRate; }
    float FillBulletRate() const { return _fillBulletRate; }
    float LastFireTime() const { return _lastFireTime; }

    static void AuthoredFields(engine::FieldList<WeaponController>& fields);

private:
    engine::Routine IeReFillBullet(float delay);

    engine::Handle<engine::Transform> _bulletHolder;
    std::shared_ptr<const engine::Template> _bulletPrefab;
    float _lastFireTime = std::numeric_limits<float>::lowest();
    float _fireRate = 0.2f;
    float _fillBulletRate = 0.1f;
    engine::Handle<BulletController> _curBullet;
    engine::Handle<engine::Animator> _animator;
    std::shared_ptr<velmora::AudioClipInfoSO> _releaseSound;
};

}  // namespace game
