#pragma once
// The player's character: stands at the level's spawn point holding the selected bow, aims while the
// player drags on the aiming area and shoots on release.
//
// Rules:
// - Authored: "_mainCharacterSettingSo" (the aim's tuning), "_rotateXTransform" (pitch pivot, turned
//   about its own right axis), "_rotateYTransform" (yaw pivot, turned about its own up axis),
//   "_virtualCamera" (the normal view), "_virtualCameraAim" (the aiming view), "_weaponHolder"
//   (parent of the bow).
// - Setup(spawnPoint) copies the spawn point's world position and rotation, then SetupWeapon().
//   SetupWeapon() destroys every child of the weapon holder, takes the selected bow of the catalogue
//   (WeaponManager::Ins->GetCurrentWeapon()), creates its template under the holder and starts that
//   bow's refill with delay 0 (on the bow). Each frame, once a bow is held, a bow that is no longer
//   the selected one is replaced the same way, so choosing a bow in the shop swaps it at once.
//   Without a catalogue, or with a bow whose template is missing or carries no WeaponController,
//   SetupWeapon fails with InvalidOperationError.
// - The aim runs as a routine for the character's whole life, started when it wakes:
//   1. Idle: it waits for a frame in which neither the "main_logic" nor the "user_input" gate is
//      held, the running level has play on and the aiming area pressed, and a touch began
//      (TouchEvent::JustClicked). It then follows the newest touch, switches to the aiming view
//      (normal priority 0, aiming 1) and calls StartAim() on the bow, and aims in that same frame.
//   2. Aiming, each frame while that touch is down: the touch's move since the last frame, in inches
//      (dx, dy), turns the yaw pivot by dx * m * dt * RotateXSpeed degrees and the pitch pivot by
//      -(dy * m) * dt * RotateYSpeed degrees (dragging up aims up), m the sensitivity for the
//      screen's width and dt the frame's scaled delta; the pitch is then held within
//      [MinPitch, MaxPitch] degrees (negative is up) with no yaw or roll on the pitch pivot.
//      Yaw has no limit.
//   3. Release (the touch is no longer down): back to the normal view, Fire() on the bow, the
//      level's aiming-area flag cleared; idle again from the next frame.
#include <memory>

#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"
#include "engine/core/Object.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace game {

class MainCharacterController : public engine::Behaviour {
public:
    static constexpr float MinPitch = -60.0f;
    static constexpr float MaxPitch = 27.0f;

    void Setup(MainCharacterSpawnPointController& mainCharacterSpawnPoint);
    void SetupWeapon();

    WeaponController* Weapon() const { return _weaponController.Get(); }
    const std::shared_ptr<MainCharacterSettingSO>& MainCharacterSettingSo() const {
        return _mainCharacterSettingSo;
    }
    const std::shared_ptr<WeaponDataSO>& WeaponData() const { return _weaponDataSo; }
    bool IsAiming() const { return _aiming; }

    void Awake() override;
    void Update() override;

    static void AuthoredFields(engine::FieldList<MainCharacterController>& fields);

private:
    engine::Routine IeHandleAnimAndShotLogic();
    bool CanStartAim() const;
    void SetAimView(bool aiming);
    void Aim(engine::Vector2 position);

    std::shared_ptr<MainCharacterSettingSO> _mainCharacterSettingSo;
    engine::Handle<engine::Transform> _rotateXTransform;
    engine::Handle<engine::Transform> _rotateYTransform;
    engine::Handle<engine::VirtualCamera> _virtualCamera;
    engine::Handle<engine::VirtualCamera> _virtualCameraAim;
    engine::Handle<WeaponController> _weaponController;
    engine::Handle<engine::Transform> _weaponHolder;
    std::shared_ptr<WeaponDataSO> _weaponDataSo;

    bool _aiming = false;
    int _touchId = 0;
    engine::Vector2 _lastPosition;
};

}  // namespace game
