#pragma once
// The game's main routine: fixes the frame rate, fetches internet time, waits for the start-up gate,
// starts the trusted clock, creates the running level and plays the background music. It owns the
// running level: every level start goes through ToGamePlay.
//
// Rules:
// - Authored: "_gamePlayManagerPrefab" (the running level's template), "_holder" (the node the level
//   is created under), "_bgMusic" (the background music clip).
// - Start-up routine (IeInit), started at creation (Awake):
//   1. inside Awake: the target frame rate becomes 120; the object is kept across scene loads (the
//      engine keeps its root); Ins = this; internet time is fetched (blocking, see
//      DateTimeExtensions::GetInternetDateTime: a failure gives the device time). Then one frame.
//   2. once a frame, until the start-up gate holds at least one entry, then until it reports IsOk;
//   3. the fetched time is logged as JSON (a trace: not written) and the trusted clock is
//      initialised with it (DateTimeExtensions::Init, not cheat time); a clock initialised already
//      keeps its first time (Init only warns);
//   4. the two waits of step 2 again (both hold at once in practice);
//   5. ToGamePlay(); then the music plays through AudioManager::Ins (none: no music) and its
//      instance is kept.
//   So the first level never starts before the gate's required entries (the save record) hold and
//   the clock runs. Init failing (no scheduler) ends the routine, logged, with no level.
// - ToGamePlay(): every child of the holder is first deactivated, then destroyed (deferred,
//   MonoExtension::DestroyAllChild, not forced), and a new copy of the level template is created
//   under the holder. Deactivating first means the old level's updates and routines never run again,
//   not even in the frame whose end its destroy waits for, and scene searches no longer find it.
//   Exactly one running level exists under the holder afterwards. A missing holder or template
//   throws engine::InvalidOperationError and changes nothing.
// - ToHome() calls ToGamePlay(). DoOk() plays the plain handheld vibration once.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioInstanceController.h"

namespace game {

class GameManager : public engine::Behaviour {
public:
    static constexpr int TargetFrameRate = 120;
    static inline engine::WorldHandle<GameManager> Ins;

    const engine::Handle<velmora::AudioInstanceController>& BackgroundMusicAudioInstance() const {
        return _bgMusicAudioInstance;
    }
    const engine::Handle<engine::Transform>& Holder() const { return _holder; }

    void ToGamePlay();
    void ToHome() { ToGamePlay(); }
    void DoOk();

    static void AuthoredFields(engine::FieldList<GameManager>& fields);

protected:
    void Awake() override;

private:
    engine::Routine IeInit();

    std::shared_ptr<const engine::Template> _gamePlayManagerPrefab;
    engine::Handle<engine::Transform> _holder;
    std::shared_ptr<velmora::AudioClipInfoSO> _bgMusic;
    engine::Handle<velmora::AudioInstanceController> _bgMusicAudioInstance;
};

}  // namespace game
