#pragma once
// The running level: one GamePlayManager object and its children, created by GameManager::ToGamePlay
// and destroyed with everything under it when the next level, a restart or going home replaces it.
//
// What stands so far (the level's own set-up, play, couples, targets and win come later):
// - Ins is the running level, published at the start of its set-up (Awake); it reads as missing once
//   that level is gone. The three process-wide events exist: EmojiChangeEvent (the player selected
//   an emoji), EmojiHitNpcEvent (a projectile hit), NewCoupleEmojiEvent (never raised).
// - SetRuntimeLevelData(emoji) replaces the runtime record by a new one holding that emoji.
// - SelectEmoji(emoji): the runtime record's CurrentEmoji becomes emoji (a record is made first when
//   the level has none yet), EmojiChangeEvent is raised, then the play HUD's tutorial hand is hidden
//   (CanvasGamePlayController::HideHandTut; a missing HUD makes that step do nothing).
// - TempHolder() is the level's own node: pop-ups and couple effects are parented there so they go
//   when the level goes.
// - ToHome() starts a fresh level through GameManager::Ins->ToGamePlay() (nothing without one).
// - Play: IsPlay() holds from StartPlay() on (the start of play once the start button's optional
//   interstitial is done; the HUD's play mode and tutorial hand join it with the HUD). IsTriggerArea()
//   holds while the player presses the aiming area: EnterTriggerArea() sets it only while play is on,
//   ExitTriggerArea() clears it (the aim clears it after every shot).
// - InvokeEmojiHitNpcEvent(info) raises EmojiHitNpcEvent with that record (a projectile's hit).
#include <memory>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace game {

struct EmojiHitNpcEventInfo {
    std::shared_ptr<EmojiDataSO> EmojiType;
    engine::Vector3 Position;
};

class RuntimeLevelData {
public:
    std::shared_ptr<EmojiDataSO> CurrentEmoji;
    void ChangeEmoji(std::shared_ptr<EmojiDataSO> emoji) { CurrentEmoji = std::move(emoji); }
};

class GamePlayManager : public engine::Behaviour {
public:
    static inline engine::Handle<GamePlayManager> Ins;
    static inline velmora::SequeneEventControl<> EmojiChangeEvent;
    static inline velmora::SequeneEventControl<EmojiHitNpcEventInfo> EmojiHitNpcEvent;
    static inline velmora::SequeneEventControl<> NewCoupleEmojiEvent;

    const std::shared_ptr<game::RuntimeLevelData>& RuntimeLevelData() const { return _runtimeLevelData; }
    engine::Handle<engine::Transform> TempHolder() { return engine::Handle<engine::Transform>(&GetTransform()); }

    void SelectEmoji(const std::shared_ptr<EmojiDataSO>& emojiData);
    void SetRuntimeLevelData(const std::shared_ptr<EmojiDataSO>& firstSelectEmoji);
    void ToHome();

    bool IsPlay() const { return _isPlay; }
    bool IsTriggerArea() const { return _isTriggerArea; }
    void StartPlay() { _isPlay = true; }
    void EnterTriggerArea() {
        if (_isPlay) _isTriggerArea = true;
    }
    void ExitTriggerArea() { _isTriggerArea = false; }
    void InvokeEmojiHitNpcEvent(const EmojiHitNpcEventInfo& emojiHitNpcEventInfo) {
        EmojiHitNpcEvent.Invoke(emojiHitNpcEventInfo);
    }

    void Awake() override;

private:
    engine::Routine IeInit();

    std::shared_ptr<game::RuntimeLevelData> _runtimeLevelData;
    bool _isTriggerArea = false;
    bool _isPlay = false;
};

}  // namespace game
