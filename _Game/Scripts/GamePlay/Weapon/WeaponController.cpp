/*
 * Runs a bow's cycle of loading, shooting and reloading. Setup loads the first projectile, Fire
 * launches it and starts the next refill, and the refill routine puts a new one in _curBullet.
 * Fire and the refill share that handle, and a projectile's IsFlied tells them whether it still
 * counts as loaded.
 */
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "velmora/Common/Yield/YieldManager.h"
#include "velmora/Core/Animation/AnimationExtension.h"
#include "velmora/Core/Audio/AudioManager.h"

namespace game {

void WeaponController::AuthoredFields(engine::FieldList<WeaponController>& fields) {
    fields.Add("_bulletHolder", &WeaponController::_bulletHolder)
        .Add("_bulletPrefab", &WeaponController::_bulletPrefab)
        .Add("_fireRate", &WeaponController::_fireRate)
        .Add("_fillBulletRate", &WeaponController::_fillBulletRate)
        .Add("_animator", &WeaponController::_animator)
        .Add("_releaseSound", &WeaponController::_releaseSound);
}

void WeaponController::StartAim() {
    if (engine::Animator* animator = _animator.Get())
        velmora::AnimationExtension::ForceSetTrigger(*animator, "aim");
}

void WeaponController::Fire() {
    const float now = engine::Time::GetTime();
    // With a rate of 0.2 and a shot at 10.0, a call at 10.1 is refused and one at 10.3 passes. The
    // initial time is the lowest float, so the first shot is not held back.
    if (!(now - _lastFireTime > _fireRate)) return;
    BulletController* bullet = _curBullet.Get();
    // The loaded reference keeps naming a launched projectile until the refill replaces it: such a
    // projectile is in flight and is never shot again.
    if (!bullet || bullet->IsFlied()) return;
    if (_releaseSound)
        if (velmora::AudioManager* audio = velmora::AudioManager::Ins.Get()) audio->PlayAudio(_releaseSound);
    bullet->Fly();
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("release");
    // Noted only once a shot has really happened, so refused calls do not lengthen the wait.
    _lastFireTime = now;
    StartRefill(_fillBulletRate);
}

void WeaponController::Setup() {
    StartRefill(0);
}

// Each call starts its own routine and cancels no earlier one, so overlaps are settled inside the
// refill.
engine::RoutineHandle WeaponController::StartRefill(float delay) {
    return StartRoutine(IeReFillBullet(delay));
}

engine::Routine WeaponController::IeReFillBullet(float delay) {
    co_await YieldManager::WaitForSeconds(delay);
    if (!_bulletPrefab)
        throw engine::InvalidOperationError("The bow '" + GetGameObject().Name() +
                                            "' has no projectile template.");
    engine::Transform* holder = _bulletHolder.Get();
    if (!holder)
        throw engine::InvalidOperationError("The bow '" + GetGameObject().Name() +
                                            "' has no projectile holder.");
    // Template and holder are checked before this, so a refill failing on either keeps the loaded
    // projectile. A launched one is left alone, since it ends its own flight.
    if (BulletController* loaded = _curBullet.Get(); loaded && !loaded->IsFlied())
        engine::Destroy(&loaded->GetGameObject());
    engine::GameObject& made = engine::Instantiate(_bulletPrefab, &holder->GetGameObject());
    BulletController* bullet = made.GetComponent<BulletController>();
    if (!bullet) {
        // The object just made is removed before the error is raised, so it does not stay under
        // the holder.
        engine::Destroy(&made);
        throw engine::InvalidOperationError("The projectile template '" + _bulletPrefab->Name() +
                                            "' carries no BulletController on its root.");
    }
    _curBullet = engine::Handle<BulletController>(bullet);
}

}  // namespace game
