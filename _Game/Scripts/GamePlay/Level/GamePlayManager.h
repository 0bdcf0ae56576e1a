#pragma once
// The running level: one GamePlayManager object and its children, created by GameManager::ToGamePlay
// and destroyed with everything under it when the next level, a restart or going home replaces it.
//
// Rules:
// - Authored: "_levelListDataSO" (the level templates), "_levelHolder" (parent of the level copy and
//   of the player's character), "_mainCharacterPrefab" (the player's character template; see step 4).
// - Ins is the running level, published at the start of its set-up (Awake); it reads as missing once
//   that level is gone. The three static events, whose handlers belong to the live World (each World
//   starts with none, see engine/scene/WorldLocal.h): EmojiChangeEvent (the player selected an
//   emoji), EmojiHitNpcEvent (a projectile hit), NewCoupleEmojiEvent (never raised).
// - Set-up (IeInit, started at creation; one frame):
//   1. Ins = this; every playing sound but the background music stops.
//   2. WeaponManager::Ins->TryReset() (a full bow-progress bar starts again).
//   3. The template for the level slot's current level (GameLevelData id 0, LevelListDataSO::
//      GetLevelPrefab) is copied under the holder; its LevelController runs Setup().
//   4. The player's character is made from its template under the holder and set up at the first
//      MainCharacterSpawnPointController on an active object below the running level (the level
//      copy's); a level without one is refused (InvalidOperationError).
//   5. Every NpcController on an active object below the running level, in find order, is listed.
//   6. Every UI-layer panel is hidden; the floating panel and the play HUD are enabled.
//   7. Coins still in flight (UICoinController::CurrencyCount > 0): the floating panel's coin flight.
//   8. "checkpoint_level" with the save record's CurrentLevel; one frame.
//   A missing service, panel or record makes its step do nothing; without a level list or holder no
//   level copy is made.
// - ToPlay(): nothing once playing. Sends "g_game_start" (the slot's level), then, when
//   AdsManager::INTER_DRAG_TO_MOVE_ENABLED holds and an ad policy exists, asks for the "drag_to_move"
//   interstitial with StartPlay as its completion; otherwise StartPlay at once. Play starts only in
//   StartPlay, so a second press while the interstitial is pending asks again.
// - StartPlay (the completion): the completion is bound to this level weakly, and a level that has
//   been left (destroyed, or deactivated by ToGamePlay and waiting for its destroy) ignores it. Sets
//   IsPlay, switches the HUD to play mode, and on level 3 (the record's CurrentLevel), the first
//   time on this installation ("select_emoji_tut" not triggered), triggers the flag and shows the
//   tutorial hand.
// - SelectEmoji(emoji): the runtime record's CurrentEmoji becomes emoji (a record is made first when
//   there is none), EmojiChangeEvent is raised, then the HUD's tutorial hand is hidden.
// - EnterTriggerArea() sets IsTriggerArea only while playing; ExitTriggerArea() clears it.
// - InvokeEmojiHitNpcEvent(info): the hit goes to the event log ("emoji_hit"), then EmojiHitNpcEvent.
// - The running level is the characters' NpcLevel (NpcLevel.h): the operations they call on it are
//   these, by handle or by reference alike.
// - MakeCouple(npc1, npc2): logged as "couple_made", then the meeting points, ToCouple on both and
//   the couple watch on this level as NpcCouple::MakeCouple gives them (NpcCouple.h).
// - TriggerEmoji(npc, emoji): nothing once won. The first unticked target in list order with one
//   kind, that emoji and npc's kind is ticked. TriggerCoupleSuccess(npc1, npc2, emoji): nothing once
//   won; every NpcVeskaController listed is asked to react to the couple (with npc1's emoji); then
//   the first unticked target with two kinds, that emoji, and kinds (npc1, npc2) or (npc2, npc1) is
//   ticked. A tick sets IsOk, ticks the HUD row, logs "target_ticked" and runs CheckEnd. At most one
//   target per call.
// - CheckEnd(): once every target is ticked (and not won yet): IsWin; "g_game_end" (win) with the
//   slot's level before the raise, then the event log's own "level_won" {"level"}; bow progress + 20 when
//   below 100; 100 coins in flight and 100 on the record; the record's CurrentLevel + 1, saturating at the
//   largest int (its events are not raised); WinPanelDelay (1.5 s) of scaled time later, on this level as
//   host, the victory panel opens (not when the level is gone by then). Nothing is saved here.
// - SetRuntimeLevelData(emoji) replaces the runtime record by a new one holding that emoji.
// - TempHolder() is the level's own node: pop-ups and couple effects are parented there.
// - ToHome() starts a fresh level through GameManager::Ins->ToGamePlay() (nothing without one).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Level/LevelController.h"
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/SequeneAction/WorldSequeneEvent.h"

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

class GamePlayManager : public engine::Behaviour, public NpcLevel {
public:
    static constexpr float WinPanelDelay = 1.5f;
    static constexpr std::int32_t WinCoins = 100;
    static constexpr std::int32_t WinBowProgress = 20;
    static constexpr const char* TutorialFlag = "select_emoji_tut";
    static constexpr std::int32_t TutorialLevel = 3;

    static inline engine::WorldHandle<GamePlayManager> Ins;
    static inline velmora::WorldSequeneEvent<> EmojiChangeEvent;
    static inline velmora::WorldSequeneEvent<EmojiHitNpcEventInfo> EmojiHitNpcEvent;
    static inline velmora::WorldSequeneEvent<> NewCoupleEmojiEvent;

    const std::shared_ptr<game::RuntimeLevelData>& RuntimeLevelData() const { return _runtimeLevelData; }
    bool IsTriggerArea() const { return _isTriggerArea; }
    bool IsPlay() const { return _isPlay; }
    bool IsWin() const { return _isWin; }
    const std::vector<engine::Handle<NpcController>>& NpcControllers() const override {
        return _npcControllers;
    }
    engine::Handle<engine::Transform> TempHolder() {
        return engine::Handle<engine::Transform>(&GetTransform());
    }
    // The level copy (none before the set-up made one, or once it is gone).
    LevelController* CurLevel() const { return _curLevel.Get(); }

    void SelectEmoji(const std::shared_ptr<EmojiDataSO>& emojiData);
    void EnterTriggerArea();
    void ExitTriggerArea() { _isTriggerArea = false; }
    void InvokeEmojiHitNpcEvent(const EmojiHitNpcEventInfo& emojiHitNpcEventInfo);
    void MakeCouple(engine::Handle<NpcController> npc1, engine::Handle<NpcController> npc2);
    void TriggerEmoji(engine::Handle<NpcController> npc, const std::shared_ptr<EmojiDataSO>& emojiData);
    void TriggerCoupleSuccess(engine::Handle<NpcController> npc1, engine::Handle<NpcController> npc2,
                              const std::shared_ptr<EmojiDataSO>& emojiData);
    void MakeCouple(NpcController& npc1, NpcController& npc2) override {
        MakeCouple(Handle(npc1), Handle(npc2));
    }
    void TriggerEmoji(NpcController& npc, const std::shared_ptr<EmojiDataSO>& emojiData) override {
        TriggerEmoji(Handle(npc), emojiData);
    }
    void TriggerCoupleSuccess(NpcController& npc1, NpcController& npc2,
                              const std::shared_ptr<EmojiDataSO>& emojiData) override {
        TriggerCoupleSuccess(Handle(npc1), Handle(npc2), emojiData);
    }
    void CheckEnd();
    void ToPlay();
    // The start of play itself: ToPlay's completion, after the optional interstitial.
    void StartPlay();
    void ToHome();
    void SetRuntimeLevelData(const std::shared_ptr<EmojiDataSO>& firstSelectEmoji);

    static void AuthoredFields(engine::FieldList<GamePlayManager>& fields);

    void Awake() override;

private:
    engine::Routine IeInit();
    static engine::Handle<NpcController> Handle(NpcController& npc) {
        return engine::Handle<NpcController>(&npc);
    }
    void Tick(LevelTargetData& target, std::size_t index);
    void OpenVictoryPanel();

    std::shared_ptr<LevelListDataSO> _levelListDataSO;
    engine::Handle<engine::Transform> _levelHolder;
    std::shared_ptr<const engine::Template> _mainCharacterPrefab;
    std::shared_ptr<game::RuntimeLevelData> _runtimeLevelData;
    bool _isTriggerArea = false;
    std::vector<engine::Handle<NpcController>> _npcControllers;
    engine::Handle<LevelController> _curLevel;
    bool _isPlay = false;
    bool _isWin = false;
};

}  // namespace game
