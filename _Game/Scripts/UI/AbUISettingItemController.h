#pragma once
// One settings toggle and its two looks, and the sound and vibration toggles built on it.
//
// Rules:
// - Authored: "_on" and "_off" (the two looks' objects). When enabled, and after every press, UpdateUI
//   shows "_on" exactly while GetCurrentState() holds and "_off" exactly while it does not (plain
//   activation, no spawn hooks).
// - ButtonTrigger() (bound to the toggle's button): InverstCurrentState(), then UpdateUI().
// - UISoundSettingItemController: on while the record's Sound > 50; a press is
//   GameSettingManager::Ins->SoundTrigger(). UIVibSettingItemController: on while Vibrate; a press is
//   VibTrigger(). Reading or pressing before the save record is ready (no GameSettingManager::Ins, no
//   record) throws engine::InvalidOperationError.
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class AbUISettingItemController : public engine::Behaviour {
public:
    virtual bool GetCurrentState() = 0;
    virtual void InverstCurrentState() = 0;

    void UpdateUI();
    void ButtonTrigger();

    template <typename T>
    static void AddSettingFields(engine::FieldList<T>& fields) {
        using Look = engine::Handle<engine::GameObject> T::*;
        fields.Add("_on", static_cast<Look>(&T::_on)).Add("_off", static_cast<Look>(&T::_off));
    }

protected:
    void OnEnable() override { UpdateUI(); }

    engine::Handle<engine::GameObject> _on;
    engine::Handle<engine::GameObject> _off;
};

class UISoundSettingItemController final : public AbUISettingItemController {
public:
    bool GetCurrentState() override;
    void InverstCurrentState() override;
    static void AuthoredFields(engine::FieldList<UISoundSettingItemController>& fields) {
        AddSettingFields(fields);
    }
};

class UIVibSettingItemController final : public AbUISettingItemController {
public:
    bool GetCurrentState() override;
    void InverstCurrentState() override;
    static void AuthoredFields(engine::FieldList<UIVibSettingItemController>& fields) {
        AddSettingFields(fields);
    }
};

}  // namespace game
