/*
 * Runs the start of a session as one routine and swaps the running level on demand. Awake starts
 * the routine, which carries the fetched time in a local across its waits, hands it to the clock
 * once the gate reports ok, and then calls ToGamePlay. ToGamePlay is public and asks neither the
 * gate nor the clock, so a caller from outside must come after start-up.
 */
#include "_Game/Scripts/GameManager.h"

#include "engine/core/Errors.h"
#include "engine/data/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace game {

namespace {
// Asked apart from GateIsOk, so a gate that nothing has registered with yet keeps the routine
// waiting.
bool GateHoldsAnEntry() {
    return !velmora::App::AppDependencyController().AppDependencyInfos.empty();
}
bool GateIsOk() {
    return velmora::App::AppDependencyController().IsOk();
}
}  // namespace

void GameManager::AuthoredFields(engine::FieldList<GameManager>& fields) {
    fields.Add("_gamePlayManagerPrefab", &GameManager::_gamePlayManagerPrefab)
        .Add("_holder", &GameManager::_holder)
        .Add("_bgMusic", &GameManager::_bgMusic);
}

void GameManager::Awake() {
    StartRoutine(IeInit());
}

engine::Routine GameManager::IeInit() {
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::DontDestroyOnLoad(GetGameObject());
    Ins = this;
    const engine::DateTime fetched = velmora::DateTimeExtensions::GetInternetDateTime();
    co_await engine::NextFrame{};
    co_await engine::WaitUntil(GateHoldsAnEntry);
    co_await engine::WaitUntil(GateIsOk);
    velmora::DebugExtensions::Log(engine::Json::ToText(fetched), false);
    velmora::DateTimeExtensions::Init(fetched, false);
    // The gate is read afresh here, so an entry that stopped being ok since the first waits still
    // holds the level back.
    co_await engine::WaitUntil(GateHoldsAnEntry);
    co_await engine::WaitUntil(GateIsOk);
    ToGamePlay();
    // The level already runs at this point, so a missing audio manager costs only the music and
    // leaves the instance handle empty.
    if (velmora::AudioManager* audio = velmora::AudioManager::Ins.Get())
        _bgMusicAudioInstance = audio->PlayAudio(_bgMusic, {});
}

void GameManager::ToGamePlay() {
    engine::Transform* holder = _holder.Get();
    if (!holder) throw engine::InvalidOperationError("GameManager has no holder for the running level.");
    if (!_gamePlayManagerPrefab)
        throw engine::InvalidOperationError("GameManager has no running level template.");
    for (engine::GameObject* old : holder->GetGameObject().Children()) old->SetActive(false);
    velmora::MonoExtension::DestroyAllChild(_holder, false);
    engine::Instantiate(_gamePlayManagerPrefab, &holder->GetGameObject());
}

void GameManager::DoOk() {
    engine::Haptics::Current().Vibrate();
}

}  // namespace game
