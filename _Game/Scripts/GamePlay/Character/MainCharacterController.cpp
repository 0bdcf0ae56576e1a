/*
 * Turns one touch at a time into a bow shot and keeps the bow in the character's hand in step with
 * the selected one. A single endless routine alternates between waiting for CanStartAim and
 * following the touch whose id it stored. Update runs beside it and may replace the bow at any
 * moment, even during a drag, so the routine reaches the bow through _weaponController each time.
 * Setup must run first, because it places the character and creates the first bow.
 */
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"

#include <cmath>
#include <string>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/Core/Input/TouchEvent.h"
#include "velmora/Core/Input/TouchExtensions.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace game {

void MainCharacterController::AuthoredFields(engine::FieldList<MainCharacterController>& fields) {
    fields.Add("_mainCharacterSettingSo", &MainCharacterController::_mainCharacterSettingSo)
        .Add("_rotateXTransform", &MainCharacterController::_rotateXTransform)
        .Add("_rotateYTransform", &MainCharacterController::_rotateYTransform)
        .Add("_virtualCamera", &MainCharacterController::_virtualCamera)
        .Add("_virtualCameraAim", &MainCharacterController::_virtualCameraAim)
        .Add("_weaponHolder", &MainCharacterController::_weaponHolder);
}

void MainCharacterController::Awake() {
    StartRoutine(IeHandleAnimAndShotLogic());
}

void MainCharacterController::Setup(MainCharacterSpawnPointController& mainCharacterSpawnPoint) {
    const engine::Transform& spawn = mainCharacterSpawnPoint.MoveTransform();
    GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    SetupWeapon();
}

void MainCharacterController::SetupWeapon() {
    WeaponManager* weapons = WeaponManager::Ins.Get();
    if (!weapons)
        throw engine::InvalidOperationError(
            "The player's bow needs the bow catalogue, and no WeaponManager is live.");
    engine::Transform* holder = _weaponHolder.Get();
    if (!holder) throw engine::InvalidOperationError("The player's character has no weapon holder.");
    velmora::MonoExtension::DestroyAllChild(_weaponHolder);
    // Emptied before anything below can throw, so after a failure Weapon() gives null and not the
    // bow just destroyed.
    _weaponController = {};
    // Stored before the template checks. If they throw, Update still finds this bow selected and
    // does not repeat the failing setup every frame.
    _weaponDataSo = weapons->GetCurrentWeapon();
    const auto prefab = _weaponDataSo->WeaponPrefab();
    if (!prefab)
        throw engine::InvalidOperationError("The bow '" + _weaponDataSo->Name() +
                                            "' names no loaded template ('" +
                                            _weaponDataSo->WeaponPrefabName() + "').");
    engine::GameObject& bow = engine::Instantiate(prefab, &holder->GetGameObject());
    WeaponController* weapon = bow.GetComponent<WeaponController>();
    if (!weapon) {
        // Removes the useless copy, so a failed setup leaves nothing new under the holder.
        engine::Destroy(&bow);
        throw engine::InvalidOperationError("The bow template '" + prefab->Name() +
                                            "' carries no WeaponController on its root.");
    }
    _weaponController = engine::Handle<WeaponController>(weapon);
    weapon->StartRefill(0);
}

void MainCharacterController::Update() {
    // Empty data means SetupWeapon has not yet got as far as choosing a bow; the first one is left
    // to Setup.
    if (_weaponDataSo && !_weaponDataSo->IsSelected()) SetupWeapon();
}

// Asked only while idle. A gate request raised during a drag, or a finger sliding off the aiming
// area, therefore does not end the aim.
bool MainCharacterController::CanStartAim() const {
    if (velmora::Game::MainLogicRequestControl().IsHasRequest()) return false;
    if (velmora::Game::UserInputRequestControl().IsHasRequest()) return false;
    const GamePlayManager* level = GamePlayManager::Ins.Get();
    if (!level || !level->IsTriggerArea() || !level->IsPlay()) return false;
    return velmora::TouchEvent::JustClicked();
}

void MainCharacterController::SetAimView(bool aiming) {
    if (engine::VirtualCamera* normal = _virtualCamera.Get()) normal->SetPriority(aiming ? 0 : 1);
    if (engine::VirtualCamera* aim = _virtualCameraAim.Get()) aim->SetPriority(aiming ? 1 : 0);
}

// Without a setting the factors are 0 and the pivots do not turn, though the pitch is still
// clamped. With m 2, dt 0.01 and a yaw speed of 100, a move of 0.5 inch to the right turns the yaw
// by 1 degree.
void MainCharacterController::Aim(engine::Vector2 position) {
    const float dx = velmora::ScreenExtensions::PixelToInch(position.x - _lastPosition.x);
    const float dy = velmora::ScreenExtensions::PixelToInch(position.y - _lastPosition.y);
    const float m = _mainCharacterSettingSo ? _mainCharacterSettingSo->GetMulSensorBaseOnScreenWidth() : 0.0f;
    const float xSpeed = _mainCharacterSettingSo ? _mainCharacterSettingSo->RotateXSpeed() : 0.0f;
    const float ySpeed = _mainCharacterSettingSo ? _mainCharacterSettingSo->RotateYSpeed() : 0.0f;
    const float dt = engine::Time::DeltaTime();
    if (engine::Transform* yaw = _rotateYTransform.Get()) yaw->Rotate({0, dx * m * dt * xSpeed, 0});
    if (engine::Transform* pitch = _rotateXTransform.Get()) {
        pitch->Rotate({-(dy * m) * dt * ySpeed, 0, 0});
        // Euler angles may come back as 0 to 360, so the pitch is brought into -180 to 180 before
        // the clamp. An upward pitch read as 340 becomes -20 and is kept; unconverted, it would be
        // clamped to 27 and the view would jump down.
        float x = std::fmod(pitch->LocalEulerAngles().x, 360.0f);
        if (x < -180.0f) x += 360.0f;
        if (x > 180.0f) x -= 360.0f;
        pitch->SetLocalEulerAngles({engine::Mathf::Clamp(x, MinPitch, MaxPitch), 0, 0});
    }
    _lastPosition = position;
}

engine::Routine MainCharacterController::IeHandleAnimAndShotLogic() {
    for (;;) {
        while (!CanStartAim()) co_await engine::NextFrame{};
        engine::Touch touch;
        if (!velmora::TouchEvent::TryGetNewestTouch(touch)) {
            // CanStartAim can stay true for the rest of this frame, so without this wait the loop
            // would spin without ever yielding.
            co_await engine::NextFrame{};
            continue;
        }
        _aiming = true;
        _touchId = touch.FingerId;
        // Starts from the new touch's own position; otherwise the distance from the end of the
        // previous drag would count as a move and swing the view.
        _lastPosition = touch.Position;
        SetAimView(true);
        if (WeaponController* weapon = _weaponController.Get()) weapon->StartAim();

        for (;;) {
            // A touch that is no longer listed ends the drag just like one that reports it is not
            // touching, and both lead to the shot.
            if (!velmora::TouchEvent::TryGetTouchById(touch, _touchId) ||
                !velmora::TouchExtensions::IsTouching(touch))
                break;
            Aim(touch.Position);
            co_await engine::NextFrame{};
        }

        SetAimView(false);
        // Looked up again because Update may have swapped the bow since StartAim; the shot then
        // goes to the new bow.
        if (WeaponController* weapon = _weaponController.Get()) weapon->Fire();
        if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ExitTriggerArea();
        _aiming = false;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
