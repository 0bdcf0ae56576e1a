/*
 * Runs one level from set-up to victory. IeInit builds the level copy, the player's character and
 * the HUD, and StartPlay opens play. Emoji hits and couples arrive through TriggerEmoji and
 * TriggerCoupleSuccess, which look for one open target in the level's own list and pass it to
 * Tick. Tick marks it done and calls CheckEnd, which on the last open target sets _isWin, pays the
 * reward and schedules the victory panel. The level and the characters are held through handles,
 * so a call that finds one gone stops early; no target can be ticked before IeInit has set
 * _curLevel.
 */
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcCouple.h"

#include <cmath>
#include <limits>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/Anal/UVOAnalManager.h"
#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/Core/ObjectLayer/ObjectLayer.h"
#include "velmora/Core/ObjectLayer/UILayer.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace game {

namespace {

// Points into the UserManager's own data, so writes through it change the live record. It is null
// without a UserManager, and callers have to test it.
UserData* Record() {
    UserManager* user = UserManager::Ins.Get();
    return user ? &user->UserData() : nullptr;
}

// The level slot's current level as decimal text (the slot is required: a missing one throws).
std::string SlotLevelText() {
    return std::to_string(velmora::leveldata::GameLevelData::Driver().Get(0)->GetCurrentLevel());
}

// A character without a kind gives empty text, so the log entry is still written.
std::string KindName(const NpcController& npc) {
    return npc.NpcDataSo() ? npc.NpcDataSo()->Name() : std::string();
}

std::string EmojiName(const std::shared_ptr<EmojiDataSO>& emoji) {
    return emoji ? emoji->Name() : std::string();
}

}  // namespace

void GamePlayManager::AuthoredFields(engine::FieldList<GamePlayManager>& fields) {
    fields.Add("_levelListDataSO", &GamePlayManager::_levelListDataSO)
        .Add("_levelHolder", &GamePlayManager::_levelHolder)
        .Add("_mainCharacterPrefab", &GamePlayManager::_mainCharacterPrefab);
}

void GamePlayManager::Awake() {
    StartRoutine(IeInit());
}

// Order matters here: the level copy comes before the character, which needs the level's spawn
// point, and the character list is gathered once the level's objects exist.
engine::Routine GamePlayManager::IeInit() {
    // Set first, so that code run while the level and the character are built can find this
    // manager.
    Ins = this;
    if (velmora::AudioManager* audio = velmora::AudioManager::Ins.Get()) {
        engine::Handle<velmora::AudioInstanceController> music;
        // Without a GameManager the handle stays empty, and the filter below then spares no
        // instance.
        if (GameManager* boot = GameManager::Ins.Get()) music = boot->BackgroundMusicAudioInstance();
        audio->Stops(engine::Func<bool, velmora::AudioInstanceController*>(
            [music](velmora::AudioInstanceController* instance) { return instance != music.Get(); }));
    }
    if (WeaponManager* weapons = WeaponManager::Ins.Get()) weapons->TryReset();

    if (_levelListDataSO && _levelHolder) {
        const std::int32_t level = velmora::leveldata::GameLevelData::Driver().Get(0)->GetCurrentLevel();
        engine::GameObject& copy =
            engine::Instantiate(_levelListDataSO->GetLevelPrefab(level), &_levelHolder->GetGameObject());
        LevelController* controller = copy.GetComponent<LevelController>();
        if (!controller)
            throw engine::InvalidOperationError("The level template '" + copy.Name() +
                                                "' has no LevelController.");
        // Stored before Setup runs, so a call back into this manager during Setup already finds
        // the level.
        _curLevel = controller;
        controller->Setup();
    }
    if (_mainCharacterPrefab && _levelHolder) {
        engine::GameObject& made = engine::Instantiate(_mainCharacterPrefab, &_levelHolder->GetGameObject());
        MainCharacterController* character = made.GetComponent<MainCharacterController>();
        if (!character)
            throw engine::InvalidOperationError("The player's character template '" + made.Name() +
                                                "' has no MainCharacterController.");
        // The search covers this object's children and leaves out inactive ones, so a marker that
        // is switched off counts as missing.
        auto* spawn = GetGameObject().GetComponentInChildren<MainCharacterSpawnPointController>(false);
        if (!spawn)
            throw engine::InvalidOperationError(
                "The running level has no active MainCharacterSpawnPointController.");
        character->Setup(*spawn);
    }

    // A snapshot of the active characters at set-up, which TriggerCoupleSuccess later walks to
    // find bystanders. A character that ends afterwards leaves an empty handle in it.
    _npcControllers.clear();
    for (NpcController* npc : GetGameObject().GetComponentsInChildren<NpcController>(false))
        _npcControllers.emplace_back(npc);

    // The layers go off before the two canvases come on; in the other order this call could switch
    // them off again.
    velmora::ObjectLayer::Disablelayers<velmora::UILayer>();
    velmora::Obj::EnableSingle<CanvasFloatingController>();
    velmora::Obj::EnableSingle<CanvasGamePlayController>();
    if (UICoinController::CurrencyCount > 0)
        if (auto* floating = velmora::Obj::GetSingle<CanvasFloatingController>(true))
            floating->PlayMoneyParticle();
    if (UserData* record = Record())
        UVOAnalManager::Ins()->checkpoint_level(std::to_string(record->LevelData.CurrentLevel));
    // The only suspension comes last, so the whole set-up runs without a break between its steps.
    co_await engine::NextFrame{};
}

// Starts with a fresh data object and raises no event, unlike SelectEmoji, which keeps the object
// and tells the listeners.
void GamePlayManager::SetRuntimeLevelData(const std::shared_ptr<EmojiDataSO>& firstSelectEmoji) {
    _runtimeLevelData = std::make_shared<game::RuntimeLevelData>();
    _runtimeLevelData->CurrentEmoji = firstSelectEmoji;
}

void GamePlayManager::SelectEmoji(const std::shared_ptr<EmojiDataSO>& emojiData) {
    if (!_runtimeLevelData) _runtimeLevelData = std::make_shared<game::RuntimeLevelData>();
    // Stored before the event, so listeners that read the current emoji get the new one. The event
    // is also raised when the same emoji is picked again.
    _runtimeLevelData->CurrentEmoji = emojiData;
    EmojiChangeEvent.Invoke();
    if (auto* hud = velmora::Obj::GetSingle<CanvasGamePlayController>(true)) hud->HideHandTut();
}

// Entering the area before play has started is ignored and not remembered.
void GamePlayManager::EnterTriggerArea() {
    if (_isPlay) _isTriggerArea = true;
}

void GamePlayManager::InvokeEmojiHitNpcEvent(const EmojiHitNpcEventInfo& info) {
    // Logged before the listeners run, so the hit stands ahead of any entry they cause, such as a
    // ticked target.
    GameEventLog::Add("emoji_hit", {{"emoji", EmojiName(info.EmojiType)},
                                    {"x", std::to_string(info.Position.x)},
                                    {"y", std::to_string(info.Position.y)},
                                    {"z", std::to_string(info.Position.z)}});
    EmojiHitNpcEvent.Invoke(info);
}

void GamePlayManager::ToPlay() {
    if (_isPlay) return;
    UVOAnalManager::Ins()->g_game_start(SlotLevelText());
    AdsManager* ads = AdsManager::Ins.Get();
    // With the ad enabled and an AdsManager live, StartPlay is handed over as the ad's callback;
    // otherwise play starts at once.
    if (AdsManager::INTER_DRAG_TO_MOVE_ENABLED && ads)
        ads->ShowInter("drag_to_move", engine::Action<>::Bind<&GamePlayManager::StartPlay>(this));
    else
        StartPlay();
}

void GamePlayManager::StartPlay() {
    // As an ad's callback this can run late, when the level's object is no longer active; play
    // then does not start.
    if (!GetGameObject().ActiveInHierarchy()) return;
    _isPlay = true;
    CanvasGamePlayController* hud = velmora::Obj::GetSingle<CanvasGamePlayController>(true);
    if (hud) hud->ToPlayMode();
    UserData* record = Record();
    // The flag limits the hand to one showing for as long as App::LifeTime keeps it. It is set on
    // the tutorial level only, and even when there is no HUD to show the hand.
    if (!velmora::App::LifeTime::IsTriggered(TutorialFlag) && record &&
        record->LevelData.CurrentLevel == TutorialLevel) {
        velmora::App::LifeTime::Trigger(TutorialFlag);
        if (hud) hud->ShowTutHand();
    }
}

void GamePlayManager::MakeCouple(engine::Handle<NpcController> npc1, engine::Handle<NpcController> npc2) {
    NpcController* a = npc1.Get();
    NpcController* b = npc2.Get();
    // If either character has gone, no couple is made and nothing is logged.
    if (!a || !b) return;
    GameEventLog::Add(
        "couple_made",
        {{"npc1", KindName(*a)}, {"npc2", KindName(*b)}, {"emoji", EmojiName(a->CurrentEmoji())}});
    NpcCouple::MakeCouple(*a, *b, *this);
}

// Ticks at most one target per call: the first open one with exactly one kind that matches both
// the emoji and the character. Kinds and emojis are compared as the same asset. If two equal
// targets are listed, the first hit ticks the first and a second hit ticks the other.
void GamePlayManager::TriggerEmoji(engine::Handle<NpcController> npc,
                                   const std::shared_ptr<EmojiDataSO>& emojiData) {
    if (_isWin) return;
    NpcController* hit = npc.Get();
    LevelController* level = _curLevel.Get();
    if (!hit || !level) return;
    // Taken by reference, because Tick has to mark the entry in the level's own list and not in a
    // copy.
    auto& targets = level->LevelTargetInfo().LevelTargetDatas;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        LevelTargetData& target = targets[i];
        if (target.IsOk || target.NpcDataSos.size() != 1 || target.EmojiDataSo != emojiData) continue;
        if (target.NpcDataSos[0] != hit->NpcDataSo()) continue;
        Tick(target, i);
        return;
    }
}

void GamePlayManager::TriggerCoupleSuccess(engine::Handle<NpcController> npc1,
                                           engine::Handle<NpcController> npc2,
                                           const std::shared_ptr<EmojiDataSO>& emojiData) {
    if (_isWin) return;
    NpcController* a = npc1.Get();
    NpcController* b = npc2.Get();
    if (!a || !b) return;
    // Copied before the reactions, so each bystander is given the same emoji even if a reaction
    // changes the first character's.
    const std::shared_ptr<EmojiDataSO> coupleEmoji = a->CurrentEmoji();
    for (const auto& listed : _npcControllers)
        if (NpcController* npc = listed.Get())
            if (auto* bystander = dynamic_cast<NpcVeskaController*>(npc)) {
                // A reaction may end a character; the couple itself must still be there to go on.
                if (!npc1 || !npc2) return;
                bystander->ReactToCouple(*npc1, *npc2, coupleEmoji);
            }
    LevelController* level = _curLevel.Get();
    // The handles are tested again because the last reaction may have ended one of the two; a and
    // b are plain pointers and may be used below only while both handles still hold.
    if (!level || !npc1 || !npc2) return;
    const auto kind1 = a->NpcDataSo();
    const auto kind2 = b->NpcDataSo();
    auto& targets = level->LevelTargetInfo().LevelTargetDatas;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        LevelTargetData& target = targets[i];
        if (target.IsOk || target.NpcDataSos.size() < 2 || target.EmojiDataSo != emojiData) continue;
        const auto& k = target.NpcDataSos;
        // The order within the couple does not matter: a target listing A and B is met by A with B
        // and by B with A. A target listing A twice needs two characters of kind A. Kinds after
        // the second are not looked at.
        if ((k[0] == kind1 && k[1] == kind2) || (k[0] == kind2 && k[1] == kind1)) {
            Tick(target, i);
            return;
        }
    }
}

// Expects an open target; both callers skip those already done. The index serves the log only.
void GamePlayManager::Tick(LevelTargetData& target, std::size_t index) {
    target.IsOk = true;
    if (UILevelTargetController* row = target.UILevelTargetController.Get()) row->ToComplete();
    // Joins the kinds with commas, so A and B are logged as "A,B".
    std::string kinds;
    for (const auto& kind : target.NpcDataSos)
        kinds += (kinds.empty() ? "" : ",") + (kind ? kind->Name() : std::string());
    GameEventLog::Add(
        "target_ticked",
        {{"target", std::to_string(index)}, {"emoji", EmojiName(target.EmojiDataSo)}, {"kinds", kinds}});
    CheckEnd();
}

void GamePlayManager::CheckEnd() {
    LevelController* level = _curLevel.Get();
    if (_isWin || !level) return;
    // One open target is enough to go on playing.
    for (const auto& target : level->LevelTargetInfo().LevelTargetDatas)
        if (!target.IsOk) return;
    // Set before the rewards, so a further call returns above and the win is paid only once.
    _isWin = true;
    // Read before the record's level is raised below, and used for both the analytics event and
    // the log, so the two agree.
    const std::string levelText = SlotLevelText();
    UVOAnalManager::Ins()->g_game_end(levelText, true);
    // The game's own record of the win, whatever becomes of the analytics event on its way.
    GameEventLog::Add("level_won", {{"level", levelText}});
    if (UserData* record = Record()) {
        // The test comes before the addition: at 99 the full step is still added, at 100 nothing
        // more is.
        if (record->WeaponStorageData.CurrentPercent < 100)
            record->WeaponStorageData.CurrentPercent += WinBowProgress;
        UICoinController::Add(WinCoins);
        record->CurrencyData.Add(WinCoins, "win");
        std::int32_t& current = record->LevelData.CurrentLevel;
        // Stops at the largest value, since going past it would overflow a signed integer.
        if (current < std::numeric_limits<std::int32_t>::max()) ++current;
    } else {
        UICoinController::Add(WinCoins);
    }
    // The rewards are already paid here, so without a scheduler only the panel stays away.
    if (ScheduleManager* schedule = ScheduleManager::Ins.Get())
        schedule->Schedule(this, WinPanelDelay,
                           engine::Action<>::Bind<&GamePlayManager::OpenVictoryPanel>(this));
}

void GamePlayManager::OpenVictoryPanel() {
    velmora::Obj::EnableSingle<CanvasVictoryController>(true);
}

// Goes through GameManager::ToGamePlay; without a GameManager nothing happens.
void GamePlayManager::ToHome() {
    if (GameManager* game = GameManager::Ins.Get()) game->ToGamePlay();
}

}  // namespace game
